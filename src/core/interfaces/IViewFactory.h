#pragma once
// Pooled views by class. No module ships for it: a game may add one; until then
// GetModule answers nullptr.

#include <typeindex>
#include <typeinfo>

#include "core/IModule.h"
#include "core/interfaces/IView.h"

namespace Brevanto::Core {

class IViewFactory : public virtual IModule {
public:
    virtual IView<>* CreateViewOf(std::type_index type) = 0;
    virtual IView<>* CreateViewFrom(IView<>* source) = 0;
    virtual IView<>* GetOrCreateViewOf(std::type_index type) = 0;
    virtual void ReturnEverythingToPool() = 0;

    template <class T>
    T* CreateView() {
        return dynamic_cast<T*>(CreateViewOf(std::type_index(typeid(T))));
    }
    template <class T>
    T* CreateView(T* source) {
        return dynamic_cast<T*>(CreateViewFrom(source));
    }
    template <class T>
    T* GetOrCreateView() {
        return dynamic_cast<T*>(GetOrCreateViewOf(std::type_index(typeid(T))));
    }
};

}  // namespace Brevanto::Core
