#pragma once
// The reward-programme window's own pictures, drawn in code once and shared: a five-pointed
// "star", a "check" mark, a "card" (rounded panel with a soft edge), a "pill" (a fully rounded
// bar for progress tracks and fills) and a "ring" (a spinner's broken circle). All are white
// shapes with their own shading, for the templates to tint. ProgressSprite puts one on its
// object's image by name when it wakes.

#include <string>
#include <string_view>

#include "platform/engine/Behaviour.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/Sprite.h"

namespace Brevanto::ProgressTracker::UI {

class ProgressSprites {
public:
    ProgressSprites() = delete;
    // Null for a name it does not draw.
    static Engine::UI::SpritePtr Get(std::string_view name);
};

class ProgressSprite : public Engine::Behaviour {
public:
    void Awake() override;
    void VisitFields(Engine::Reflect::FieldVisitor& visitor) override;
    static void DeclareType(Engine::Reflect::TypeBuilder<ProgressSprite>& type);

private:
    std::string shape_;
};

}  // namespace Brevanto::ProgressTracker::UI
