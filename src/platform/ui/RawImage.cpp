#include "platform/ui/RawImage.h"

#include "platform/assets/Resources.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/Registry.h"
#include "platform/ui/RectTransform.h"

namespace Engine::UI {

RawImage::~RawImage() = default;

void RawImage::SetNativeSize() {
    UI::RectTransform* rt = RectTransform();
    if (rt == nullptr || !texture_) return;
    rt->SetAnchorMax(rt->AnchorMin());
    rt->SetSizeDelta({texture_->Width() * uvRect_.width, texture_->Height() * uvRect_.height});
}

void RawImage::PopulateMesh(UIMesh& mesh) const {
    mesh.Clear();
    const UI::RectTransform* rt = RectTransform();
    if (rt == nullptr) return;
    const UI::Rect r = rt->Rect();
    mesh.AddQuad(r.Min(), r.Max(), uvRect_.Min(), uvRect_.Max(), DrawColor());
}

void RawImage::VisitFields(Reflect::FieldVisitor& v) {
    Graphic::VisitFields(v);
    v.Field("texture", texture_);
    v.Field("uvRect", uvRect_);
}

void RawImage::DeclareType(Reflect::TypeBuilder<RawImage>& type) {
    type.Base<Graphic>();
}

}  // namespace Engine::UI
