#pragma once
// DownloadabeRawImage: a raw image whose picture arrives from a promise of a texture (a web
// download, or a promise already resolved with a packaged picture). While the promise runs the
// image is hidden and the loading icon turns once a second. A later SetUp wins: the answer of an
// earlier promise no longer changes the picture, so a reused list row never shows a stale one. A
// rejected promise ends the loading look and shows the fallback texture. Main thread only.

#include <cstdint>
#include <memory>

#include "platform/assets/Texture2D.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WeakHandle.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/UIBehaviour.h"
#include "promise/IPromise.h"

namespace Engine::Reflect {
class FieldVisitor;
template <class T>
class TypeBuilder;
}  // namespace Engine::Reflect

namespace Brevanto::Utils::UI {

class DownloadabeRawImage : public Engine::UI::UIBehaviour {
public:
    using TexturePtr = std::shared_ptr<Engine::Assets::Texture2D>;

    void Update() override;

    // The raw image on the same object unless one was set; looked up once.
    Engine::UI::RawImage* Image();
    void SetTexture(TexturePtr texture);
    // Shows the picture of `promise`, or the fallback when there is none.
    void SetUp(Promises::IPromisePtr<TexturePtr> promise);

    void SetParts(Engine::Transform* loadingIcon, TexturePtr fallbackTexture) {
        loadingIcon_ = loadingIcon;
        fallbackTexture_ = std::move(fallbackTexture);
    }

    void VisitFields(Engine::Reflect::FieldVisitor& visitor) override;
    static void DeclareType(Engine::Reflect::TypeBuilder<DownloadabeRawImage>& type);

private:
    void Show(const TexturePtr& texture);

    Engine::WeakHandle<Engine::Transform> loadingIcon_;
    TexturePtr fallbackTexture_;
    Engine::WeakHandle<Engine::UI::RawImage> image_;
    // Counts SetUp calls: an answer for an older call finds another number.
    std::uint64_t request_ = 0;
};

}  // namespace Brevanto::Utils::UI
