#pragma once
// The read-only view of an observable value: read Value, follow its changes. Adding a handler
// never delivers the current value; a handler sees only the settings made after it was added.
// Adding and removing are safe from any thread.

#include <string>

#include "promise/BoundHandler.h"

namespace Brevanto::Core {

// Called with the new value.
template <class T>
using ValueHanlder = BoundHandler<void(T)>;
// Called with the old and the new value.
template <class T>
using ValueDeltaHadnler = BoundHandler<void(T, T)>;

template <class T>
class IStatefulEvent {
public:
    virtual ~IStatefulEvent() = default;

    // Appends the handler; adding it twice makes it run twice per change.
    virtual void AddOnValueChanged(ValueHanlder<T> handler) = 0;
    // Takes out the last handler equal to this one; nothing happens when there is none.
    virtual void RemoveOnValueChanged(ValueHanlder<T> handler) = 0;
    virtual void AddOnValueChangedDelta(ValueDeltaHadnler<T> handler) = 0;
    virtual void RemoveOnValueChangedDelta(ValueDeltaHadnler<T> handler) = 0;
    virtual T Value() const = 0;

    // The text of the current value ("True"/"False", decimal digits).
    virtual std::string ToString() const = 0;
};

}  // namespace Brevanto::Core
