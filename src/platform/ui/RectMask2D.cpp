#include "platform/ui/RectMask2D.h"

#include "platform/reflect/Registry.h"

namespace Engine::UI {

RectMask2D::~RectMask2D() = default;

void RectMask2D::DeclareType(Reflect::TypeBuilder<RectMask2D>& type) {
    type.Base<UIBehaviour>();
}

}  // namespace Engine::UI
