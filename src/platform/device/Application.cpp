#include "platform/device/Application.h"

#include <atomic>

#include "platform/device/UrlOpener.h"

namespace Engine::Device {
namespace {

// Atomics: the engine's loop and worker threads read these; setters run on the main thread.
struct State {
    std::atomic<RuntimePlatform> platform{RuntimePlatform::Linux};
    std::atomic<bool> editor{false};
    std::atomic<int> targetFrameRate{-1};
    std::atomic<bool> quitRequested{false};
    std::atomic<int> languageOverride{-1};
};

State& GetState() {
    static State state;
    return state;
}

}  // namespace

RuntimePlatform Application::Platform() {
    return GetState().editor.load() ? RuntimePlatform::Editor : GetState().platform.load();
}

void Application::SetPlatform(RuntimePlatform platform) {
    GetState().platform.store(platform);
}

bool Application::IsEditor() {
    return GetState().editor.load();
}

void Application::SetEditor(bool editor) {
    GetState().editor.store(editor);
}

int Application::TargetFrameRate() {
    return GetState().targetFrameRate.load();
}

void Application::SetTargetFrameRate(int framesPerSecond) {
    GetState().targetFrameRate.store(framesPerSecond);
}

void Application::Quit() {
    GetState().quitRequested.store(true);
}

bool Application::QuitRequested() {
    return GetState().quitRequested.load();
}

SystemLanguage Application::Language() {
    int forced = GetState().languageOverride.load();
    return forced >= 0 ? static_cast<SystemLanguage>(forced) : DetectSystemLanguage();
}

void Application::SetLanguageOverride(std::optional<SystemLanguage> language) {
    GetState().languageOverride.store(language ? static_cast<int>(*language) : -1);
}

bool Application::OpenUrl(const std::string& url) {
    return UrlOpener::Open(url);
}

void Application::Reset() {
    State& state = GetState();
    state.platform.store(RuntimePlatform::Linux);
    state.editor.store(false);
    state.targetFrameRate.store(-1);
    state.quitRequested.store(false);
    state.languageOverride.store(-1);
}

}  // namespace Engine::Device
