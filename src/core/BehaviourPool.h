#pragma once
// A pool of scene components. A free component's scene object is inactive, a taken one's
// active. Components belong to their scene objects, so the pool holds weak handles: one whose
// object was destroyed (a scene unload) is dropped instead of being handed out.

#include <algorithm>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/IPool.h"
#include "core/IPooled.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/WeakHandle.h"

namespace Brevanto::Core::Pooling {

template <class P>
class BehaviourPool : public IPool {
    static_assert(std::is_base_of_v<Engine::Component, P>, "BehaviourPool items are components");

public:
    using Factory = std::function<P*()>;

    explicit BehaviourPool(Factory instanceHadnler) : instanceHadnler_(std::move(instanceHadnler)) {}
    BehaviourPool(const BehaviourPool&) = delete;
    BehaviourPool& operator=(const BehaviourPool&) = delete;

    P* Take() {
        std::lock_guard guard(lock_);
        P* item = PopLive();
        if (!item) {
            AddNewItem();
            item = PopLive();
        }
        SetObjectActive(item, true);
        activeObjects_.push_back(Handle(item));
        return item;
    }
    template <class T>
    T* Take() {
        return dynamic_cast<T*>(Take());
    }

    // Deactivates the component's object and puts it back among the free ones; a component
    // that is already free stays there once.
    void Return(P* item) {
        if (!item) return;
        std::lock_guard guard(lock_);
        SetObjectActive(item, false);
        auto taken = Find(activeObjects_, item);
        if (taken != activeObjects_.end()) {
            activeObjects_.erase(taken);
        } else if (Find(instances_, item) != instances_.end()) {
            return;
        }
        instances_.push_back(Handle(item));
    }
    void Return(IPooled& item) override {
        P* component = dynamic_cast<P*>(&item);
        if (!component) throw std::invalid_argument("Item is not of this pool's type");
        Return(component);
    }

    // Every taken component becomes free again, the first taken first.
    void Reset() {
        std::lock_guard guard(lock_);
        for (auto& handle : activeObjects_) {
            if (P* item = handle.Get()) {
                SetObjectActive(item, false);
                instances_.push_back(handle);
            }
        }
        activeObjects_.clear();
    }

    // Makes capacity free components and room to take them. Taken components stay tracked.
    void WarmUp(int capacity) override {
        if (capacity <= 0) return;
        std::lock_guard guard(lock_);
        activeObjects_.reserve(activeObjects_.size() + static_cast<std::size_t>(capacity));
        for (int i = 0; i < capacity; ++i) AddNewItem();
    }

    // Every taken component returns itself, the last taken first (through its own
    // ReturnToPool when it is an IPooled).
    void ReturnAll() override {
        std::lock_guard guard(lock_);
        for (std::size_t i = activeObjects_.size(); i-- > 0;) {
            if (i >= activeObjects_.size()) continue;
            P* item = activeObjects_[i].Get();
            if (!item) {
                activeObjects_.erase(activeObjects_.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
            if (auto* pooled = dynamic_cast<IPooled*>(item)) {
                pooled->ReturnToPool();
            } else {
                Return(item);
            }
        }
    }

    int FreeCount() const {
        std::lock_guard guard(lock_);
        return static_cast<int>(
            std::count_if(instances_.begin(), instances_.end(), [](const auto& h) { return bool(h); }));
    }
    int ActiveCount() const {
        std::lock_guard guard(lock_);
        return static_cast<int>(std::count_if(activeObjects_.begin(), activeObjects_.end(),
                                              [](const auto& h) { return bool(h); }));
    }

protected:
    IPooled* TakePooled() override { return dynamic_cast<IPooled*>(Take()); }

private:
    using HandleList = std::vector<Engine::WeakHandle<P>>;

    static Engine::WeakHandle<P> Handle(P* item) { return item->template WeakAs<P>(); }

    static typename HandleList::iterator Find(HandleList& list, P* item) {
        return std::find_if(list.begin(), list.end(),
                            [item](const auto& handle) { return handle.Get() == item; });
    }

    static void SetObjectActive(P* item, bool active) {
        if (Engine::GameObject* object = item->GameObject()) object->SetActive(active);
    }

    P* PopLive() {
        while (!instances_.empty()) {
            P* item = instances_.back().Get();
            instances_.pop_back();
            if (item) return item;
        }
        return nullptr;
    }

    void AddNewItem() {
        if (!instanceHadnler_) throw std::logic_error("Pool has no factory");
        P* item = instanceHadnler_();
        if (!item) throw std::logic_error("Pool factory made no item");
        // A pooled component learns its pool, so its own ReturnToPool can find the way back.
        if (auto* pooled = dynamic_cast<IPooled*>(item)) pooled->Init(*this);
        SetObjectActive(item, false);
        instances_.push_back(Handle(item));
    }

    mutable std::recursive_mutex lock_;
    Factory instanceHadnler_;
    HandleList instances_;
    HandleList activeObjects_;
};

}  // namespace Brevanto::Core::Pooling
