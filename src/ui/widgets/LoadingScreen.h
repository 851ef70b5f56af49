#pragma once
// LoadingScreen: the progress bar and version label a boot shows while the application starts
// and its main scene loads. The bar does not jump to a new progress: each frame it closes the
// gap by (scaled frame time x 5), at most all of it, so it fills smoothly and never overshoots.
// Both parts are optional; a missing one ignores its calls. Main thread only.

#include <string>

#include "core/interfaces/ILoadingScreen.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/WeakHandle.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Engine::Reflect {
class FieldVisitor;
template <class T>
class TypeBuilder;
}  // namespace Engine::Reflect

namespace Brevanto::Utils::UI {

class LoadingScreen : public Engine::Behaviour, public Core::ILoadingScreen {
public:
    // How fast the bar closes the gap to its target, per second of scaled time.
    static constexpr float FILL_SPEED = 5.0f;

    Promises::IPromisePtr<> Show() override;
    Promises::IPromisePtr<> Hide() override;
    void SetLoadProgress(float progress) override;
    void SetVersion(std::string version) override;

    void Update() override;

    float CurrentLoadingProgress() const { return currentLoadingProgress_; }
    void SetParts(Engine::UI::Image* loadingBar, Engine::UI::Text* versionText) {
        loadingBar_ = loadingBar;
        versionText_ = versionText;
    }

    void VisitFields(Engine::Reflect::FieldVisitor& visitor) override;
    static void DeclareType(Engine::Reflect::TypeBuilder<LoadingScreen>& type);

private:
    Engine::WeakHandle<Engine::UI::Image> loadingBar_;
    Engine::WeakHandle<Engine::UI::Text> versionText_;
    float currentLoadingProgress_ = 0.0f;
};

}  // namespace Brevanto::Utils::UI
