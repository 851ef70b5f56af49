/*
 * Builds the bar's canvas in code and drives it from two sources, scene loads and the
 * application's init promise. Both go through SetProgress, which keeps the highest value reached
 * and passes it to the loading screen. When the promise settles, a routine watches the drawn fill
 * and hides the screen. Build has to run before Start, because it sets the weak handles that Start
 * and the routine read.
 */
#include "StartupLoadingBar.h"

#include <algorithm>
#include <string>

#include "core/AppBase.h"
#include "platform/device/AppInfo.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Paintball {

namespace {

namespace UI = Engine::UI;
using Engine::GameObject;
using Engine::Vector2;

// Above the game's own canvases.
constexpr int SORTING_ORDER = 500;

UI::RectTransform* Rect(const char* name, GameObject* parent, Vector2 anchorMin, Vector2 anchorMax,
                        Vector2 position, Vector2 size) {
    Engine::GameObject* object = GameObject::Create(name, parent);
    auto* rect = object->AddComponent<UI::RectTransform>();
    rect->SetLayout(anchorMin, anchorMax, {0.5f, 0.5f}, position, size);
    return rect;
}

}  // namespace

Brevanto::Utils::UI::LoadingScreen* StartupLoadingBar::Build(Engine::Scene& scene) {
    Engine::GameObject* canvas = scene.CreateObject("Loading Bar");
    canvas->AddComponent<UI::RectTransform>();
    canvas->AddComponent<UI::Canvas>()->SetSortingOrder(SORTING_ORDER);
    auto* scaler = canvas->AddComponent<UI::CanvasScaler>();
    scaler->SetUiScaleMode(UI::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({540.0f, 1110.0f});
    scaler->SetMatchWidthOrHeight(0.5f);

    // Anchored to the bottom edge and stretched across it, so -80 is a width difference: at the
    // 540 reference width the panel is 460 wide with 40 free on each side.
    Engine::GameObject* panel = Rect("Screen", canvas, {0, 0}, {1, 0}, {0, 34}, {-80, 56})->GameObject();
    auto* track =
        Rect("Track", panel, {0, 1}, {1, 1}, {0, -8}, {0, 14})->GameObject()->AddComponent<UI::Image>();
    track->SetColor({0.0f, 0.0f, 0.0f, 0.55f});
    track->SetRaycastTarget(false);
    auto* fill = Rect("Fill", track->GameObject(), {0, 0}, {1, 1}, {0, 0}, {-4, -4})
                     ->GameObject()
                     ->AddComponent<UI::Image>();
    fill->SetColor({1.0f, 0.78f, 0.22f, 1.0f});
    // The fill amount crops a Filled image, so the rect keeps its full size, 2 units inside the
    // track on each side.
    fill->SetType(UI::Image::Type::Filled);
    fill->SetFillMethod(UI::Image::FillMethod::Horizontal);
    fill->SetFillAmount(0.0f);
    fill->SetRaycastTarget(false);
    auto* version =
        Rect("Version", panel, {0, 0}, {1, 0}, {0, 14}, {0, 28})->GameObject()->AddComponent<UI::Text>();
    version->SetFontSize(18);
    version->SetColor({1.0f, 1.0f, 1.0f, 0.8f});
    version->SetAlignment(UI::TextAnchor::MiddleCenter);
    version->SetRaycastTarget(false);

    auto* screen = panel->AddComponent<Brevanto::Utils::UI::LoadingScreen>();
    screen->SetParts(fill, version);
    // The bar sits on the canvas and the screen on the panel below it, so hiding the panel does
    // not deactivate the object that runs the routine.
    auto* bar = canvas->AddComponent<StartupLoadingBar>();
    bar->screen_ = screen;
    bar->fill_ = fill;
    Engine::DontDestroyOnLoad(canvas);
    return screen;
}

void StartupLoadingBar::Start() {
    auto* screen = screen_.Get();
    if (screen == nullptr) return;
    screen->Show();
    screen->SetVersion("v" + Engine::Device::AppInfo::Version());
    sceneLoaded_ = Engine::SceneManager::SceneLoaded().Subscribe(
        [this](Engine::Scene* scene, Engine::LoadSceneMode) { OnSceneLoaded(scene); });
    // The promise can settle after the bar is destroyed, so its callbacks hold a weak handle and
    // do nothing once that is empty. Start-up progress 0.5 becomes 0.1 + 0.9 * 0.5 = 0.55.
    auto self = WeakAs<StartupLoadingBar>();
    Brevanto::Core::App<>::InitPromise()->Progress([self](float progress) {
        if (StartupLoadingBar* bar = self.Get())
            bar->SetProgress(SCENE_SHARE + (1.0f - SCENE_SHARE) * progress);
    });
    Brevanto::Core::App<>::InitPromise()->Always([self] {
        if (StartupLoadingBar* bar = self.Get()) {
            bar->SetProgress(1.0f);
            bar->StartRoutine(bar->HideWhenFull());
        }
    });
}

void StartupLoadingBar::OnSceneLoaded(Engine::Scene* /*scene*/) {
    SetProgress(SCENE_SHARE);
}

void StartupLoadingBar::SetProgress(float progress) {
    // Reports from the two sources interleave: the bar only ever moves forward.
    shown_ = std::max(shown_, progress);
    if (auto* screen = screen_.Get()) screen->SetLoadProgress(shown_);
}

// Waits on the drawn fill, which trails the requested progress. The deadline uses real time from
// the moment the start-up settled, so a slow fill cannot keep the screen up. Both handles are read
// again each frame because their objects may go between frames.
Engine::Routine StartupLoadingBar::HideWhenFull() {
    const float started = Engine::Time::RealtimeSinceStartup();
    for (;;) {
        auto* screen = screen_.Get();
        if (screen == nullptr) co_return;
        UI::Image* fill = fill_.Get();
        if (fill == nullptr || fill->FillAmount() >= FULL_ENOUGH ||
            Engine::Time::RealtimeSinceStartup() - started >= HIDE_AFTER) {
            screen->Hide();
            co_return;
        }
        co_await Engine::NextFrame{};
    }
}

}  // namespace Paintball
