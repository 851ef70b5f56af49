#pragma once
// Sending one event to the handlers of an object, or of the nearest object up the hierarchy
// that has one. A handler that throws is logged and the others still run; handlers may
// destroy objects, including the one being handled.

#include <exception>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/WeakHandle.h"
#include "platform/log/Log.h"

namespace Engine::UI::ExecuteEvents {

// Counts handler calls, so the event system knows when handlers may have changed the canvases.
inline unsigned long& CallCount() {
    static unsigned long count = 0;
    return count;
}

// Components of `object` that take events of type H now (enabled, on an active object).
template <class H>
std::vector<WeakHandle<Component>> HandlersOn(const GameObject* object) {
    std::vector<WeakHandle<Component>> found;
    if (object == nullptr || object->IsDestroyed() || !object->ActiveInHierarchy()) return found;
    for (Component* c : object->Components()) {
        if (dynamic_cast<H*>(c) == nullptr) continue;
        if (auto* b = dynamic_cast<Behaviour*>(c); b != nullptr && !b->IsActiveAndEnabled()) continue;
        found.push_back(c->Weak());
    }
    return found;
}

template <class H>
bool CanHandle(const GameObject* object) {
    return !HandlersOn<H>(object).empty();
}

// Calls `call(H&)` on each handler of `object`; answers whether there was one.
template <class H, class F>
bool Execute(GameObject* object, F&& call) {
    const auto handlers = HandlersOn<H>(object);
    for (const auto& handle : handlers) {
        Component* c = handle.Get();
        if (c == nullptr) continue;
        auto* b = dynamic_cast<Behaviour*>(c);
        if (b != nullptr && !b->IsActiveAndEnabled()) continue;
        ++CallCount();
        try {
            call(*dynamic_cast<H*>(c));
        } catch (...) {
            Log::Exception(std::current_exception());
        }
    }
    return !handlers.empty();
}

// The nearest object from `object` up the hierarchy with a handler H, or nullptr.
template <class H>
GameObject* GetEventHandler(GameObject* object) {
    for (GameObject* o = object; o != nullptr; o = o->Parent())
        if (CanHandle<H>(o)) return o;
    return nullptr;
}

// Sends to the nearest handling object up from `object`; answers that object or nullptr.
template <class H, class F>
GameObject* ExecuteHierarchy(GameObject* object, F&& call) {
    GameObject* target = GetEventHandler<H>(object);
    if (target != nullptr) Execute<H>(target, call);
    return target;
}

}  // namespace Engine::UI::ExecuteEvents
