#pragma once
// RectMask2D: the graphics of its subtree are drawn, and hit, only inside its rectangle (as
// seen on the screen). Nested masks clip to their common part. A scroll view's viewport
// carries one.

#include "platform/ui/UIBehaviour.h"

namespace Engine::UI {

class RectMask2D : public UIBehaviour {
public:
    ~RectMask2D() override;
    RectMask2D* AsRectMask() override { return this; }
    static void DeclareType(Reflect::TypeBuilder<RectMask2D>& type);
};

}  // namespace Engine::UI
