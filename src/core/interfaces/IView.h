#pragma once
// A pooled view. IView<> is the view; IView<T> marks a view made for values of T (its
// operations are those of IView<>).

#include "core/IPooled.h"

namespace Engine {
class GameObject;
}

namespace Brevanto::Core {

template <class T = void>
class IView;

template <>
class IView<void> : public Pooling::IPooled {
public:
    virtual void Process(float deltaTime) = 0;
    // The view's scene object.
    virtual Engine::GameObject* GetRoot() = 0;
};

template <class T>
class IView : public IView<void> {};

}  // namespace Brevanto::Core
