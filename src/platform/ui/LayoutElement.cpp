#include "platform/ui/LayoutElement.h"

#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/Registry.h"
#include "platform/ui/RectOffset.h"

namespace Engine::UI {

LayoutElement::~LayoutElement() = default;

void LayoutElement::VisitFields(Reflect::FieldVisitor& v) {
    v.Field("ignoreLayout", ignoreLayout_);
    v.Field("minWidth", minWidth_);
    v.Field("minHeight", minHeight_);
    v.Field("preferredWidth", preferredWidth_);
    v.Field("preferredHeight", preferredHeight_);
    v.Field("flexibleWidth", flexibleWidth_);
    v.Field("flexibleHeight", flexibleHeight_);
    v.Field("layoutPriority", layoutPriority_);
    SetDirty(CanvasUpdate::Change::Structure);
}

void LayoutElement::DeclareType(Reflect::TypeBuilder<LayoutElement>& type) {
    type.Base<UIBehaviour>();
}

void RectOffset::VisitFields(Reflect::FieldVisitor& v) {
    v.Field("left", left);
    v.Field("right", right);
    v.Field("top", top);
    v.Field("bottom", bottom);
}

}  // namespace Engine::UI
