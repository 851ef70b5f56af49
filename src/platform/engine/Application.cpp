#include "platform/engine/Application.h"

#include "platform/engine/WorldState.h"
#include "platform/log/Log.h"

namespace Engine {

using Detail::TheWorld;

Event<bool>& Application::PauseChanged() {
    return TheWorld().pauseChanged;
}
Event<bool>& Application::FocusChanged() {
    return TheWorld().focusChanged;
}
Event<>& Application::Quitting() {
    return TheWorld().quitting;
}

void Application::SimulatePause(bool paused) {
    auto& w = TheWorld();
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
    auto& w = TheWorld();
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
    TheWorld().quitRequested = true;
}
bool Application::IsQuitting() {
    return TheWorld().quitRequested;
}
bool Application::IsPaused() {
    return TheWorld().paused;
}
bool Application::IsFocused() {
    return TheWorld().focused;
}

}  // namespace Engine
