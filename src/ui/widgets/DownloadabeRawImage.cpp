/*
 * SetUp puts the view into its loading look and subscribes to the promise; Show ends that look
 * with the texture or the fallback. Update turns the icon in between. request_ ties each callback
 * to the SetUp call that made it, so only the newest call's answer reaches Show.
 */
#include "ui/widgets/DownloadabeRawImage.h"

#include <exception>

#include "platform/assets/Resources.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Time.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/Registry.h"
#include "platform/reflect/TypeBuilder.h"

namespace Brevanto::Utils::UI {

void DownloadabeRawImage::Update() {
    Engine::Transform* icon = loadingIcon_.Get();
    if (icon == nullptr || !icon->GameObject()->ActiveInHierarchy()) return;
    icon->Rotate(Engine::Vector3(0.0f, 0.0f, 1.0f), 360.0f * Engine::Time::UnscaledDeltaTime());
}

Engine::UI::RawImage* DownloadabeRawImage::Image() {
    // A failed lookup is not remembered: image_ stays empty and the next call searches again.
    if (Engine::UI::RawImage* cached = image_.Get()) return cached;
    Engine::UI::RawImage* found = GetComponent<Engine::UI::RawImage>();
    image_ = found;
    return found;
}

// Changes the texture alone. request_ stays as it is, so a promise still running replaces this
// texture when it answers.
void DownloadabeRawImage::SetTexture(TexturePtr texture) {
    if (Engine::UI::RawImage* image = Image()) image->SetTexture(std::move(texture));
}

void DownloadabeRawImage::SetUp(Promises::IPromisePtr<TexturePtr> promise) {
    // Raised before the null check, so a SetUp without a promise also cuts off earlier answers. If
    // the first call got 1 and this one gets 2, a late answer for 1 finds 2 in request_ and is
    // dropped.
    const std::uint64_t request = ++request_;
    if (!promise) {
        Show(fallbackTexture_);
        return;
    }
    // The loading look is set before subscribing. A callback that ran at once inside Done would
    // otherwise have its picture hidden again by these lines.
    if (Engine::Transform* icon = loadingIcon_.Get()) icon->GameObject()->SetActive(true);
    if (Engine::UI::RawImage* image = Image()) image->SetEnabled(false);
    auto self = WeakAs<DownloadabeRawImage>();
    promise->Done([self, request](TexturePtr texture) {
        DownloadabeRawImage* view = self.Get();
        if (view != nullptr && view->request_ == request) view->Show(texture);
    });
    promise->Catch([self, request](std::exception_ptr) {
        DownloadabeRawImage* view = self.Get();
        if (view != nullptr && view->request_ == request) view->Show(view->fallbackTexture_);
    });
}

void DownloadabeRawImage::Show(const TexturePtr& texture) {
    if (Engine::UI::RawImage* image = Image()) {
        image->SetEnabled(true);
        image->SetTexture(texture);
    }
    if (Engine::Transform* icon = loadingIcon_.Get()) icon->GameObject()->SetActive(false);
}

void DownloadabeRawImage::VisitFields(Engine::Reflect::FieldVisitor& visitor) {
    Engine::UI::UIBehaviour::VisitFields(visitor);
    visitor.Field("loadingIcon", loadingIcon_);
    visitor.Field("fallbackTexture", fallbackTexture_);
    visitor.Field("image", image_);
}

void DownloadabeRawImage::DeclareType(Engine::Reflect::TypeBuilder<DownloadabeRawImage>& type) {
    type.template Base<Engine::UI::UIBehaviour>();
}

}  // namespace Brevanto::Utils::UI
