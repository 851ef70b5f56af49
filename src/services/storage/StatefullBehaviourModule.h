#pragma once
// StatefullBehaviourModule<T>: a scene-component module that keeps a state record of type T in
// the local record store (under T's short name). The record is read on first use; when none
// is stored, or the stored one cannot be read, the default state is stored in its place.

#include <memory>

#include "core/BehaviourModule.h"
#include "core/IApp.h"
#include "core/interfaces/ISerializator.h"

namespace Brevanto::Core {

template <class T>
class StatefullBehaviourModule : public BehaviourModule {
public:
    // The state record, read from the store on first use.
    T& State() {
        if (state_ != nullptr) return *state_;
        ISerializator* store = Store();
        if (store != nullptr && store->Exists<T>()) {
            auto read = std::make_unique<T>();
            if (store->ReadRecord(ISerializator::KeyOf<T>(), Engine::Reflect::RecordOf(*read))) {
                state_ = std::move(read);
                return *state_;
            }
        }
        state_ = GetDefaultState();
        SaveState();
        return *state_;
    }

    // Writes the state to the store, overwriting the stored one.
    void SaveState() {
        T& state = State();
        if (ISerializator* store = Store()) store->Serialize<T>(state, true);
    }

protected:
    // The record used when none is stored; never null.
    virtual std::unique_ptr<T> GetDefaultState() { return std::make_unique<T>(); }

private:
    ISerializator* Store() const { return App() != nullptr ? App()->Serializator() : nullptr; }

    std::unique_ptr<T> state_;
};

}  // namespace Brevanto::Core
