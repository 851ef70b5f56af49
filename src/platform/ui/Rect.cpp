#include "platform/ui/Rect.h"

#include "platform/reflect/FieldVisitor.h"

namespace Engine::UI {

void Rect::VisitFields(Reflect::FieldVisitor& v) {
    v.Field("x", x);
    v.Field("y", y);
    v.Field("width", width);
    v.Field("height", height);
}

}  // namespace Engine::UI
