#include "platform/engine/Application.h"

#include "platform/engine/WorldState.h"
#include "platform/log/Log.h"

namespace Engine {

using Detail::W;

Event<bool>& Application::PauseChanged() {
    return W().pauseChanged;
}
Event<bool>& Application::FocusChanged() {
    return W().focusChanged;
}
Event<>& Application::Quitting() {
    return W().quitting;
}

void Application::SimulatePause(bool paused) {
    auto& w = W();
    Detail::World::Scope scope;
    w.paused = paused;
    w.DeliverToBehaviours([&](Behaviour* b) { w.CallHook(b, &Behaviour::OnApplicationPause, paused); });
    try {
        w.pauseChanged.Raise(paused);
    } catch (...) {
        Log::Exception(std::current_exception());
    }
}

void Application::SimulateFocus(bool focused) {
    auto& w = W();
    Detail::World::Scope scope;
    w.focused = focused;
    w.DeliverToBehaviours([&](Behaviour* b) { w.CallHook(b, &Behaviour::OnApplicationFocus, focused); });
    try {
        w.focusChanged.Raise(focused);
    } catch (...) {
        Log::Exception(std::current_exception());
    }
}

void Application::Quit() {
    W().quitRequested = true;
}
bool Application::IsQuitting() {
    return W().quitRequested;
}
bool Application::IsPaused() {
    return W().paused;
}
bool Application::IsFocused() {
    return W().focused;
}

}  // namespace Engine
