#pragma once
// Remote configurations: a configuration record overwritten (or made) from the back-end's
// title-data entry named after its type, with a local copy kept for the next start. No load
// ever rejects.

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>

#include "core/IModule.h"
#include "core/TypeNames.h"
#include "platform/json/Json.h"
#include "platform/reflect/FieldVisitor.h"
#include "promise/Promise.h"

namespace Brevanto::Core {

class ICloudConfigManager : public virtual IModule {
public:
    // Makes a new record from JSON text (null when the text gives none; throws when unreadable).
    using RecordMaker = std::function<std::shared_ptr<void>(std::string_view json)>;

    // Overwrites the record in place from the local copy, then from the back-end entry `key`.
    // The record must outlive the promise.
    virtual Promises::IPromisePtr<> LoadConfigInto(std::string key,
                                                   Engine::Reflect::RecordRef configToOverride) = 0;
    // A new record from the back-end entry `key`, else from the local copy, else null.
    virtual Promises::IPromisePtr<std::shared_ptr<void>> LoadNewConfig(std::string key, RecordMaker make) = 0;

    // Key: the run-time type of the record handed in.
    template <class T>
    Promises::IPromisePtr<> LoadConfig(T& configToOverride) {
        std::string key;
        if constexpr (std::is_polymorphic_v<T>) {
            key = ShortTypeName(std::type_index(typeid(configToOverride)));
        } else {
            key = ShortTypeName<T>();
        }
        return LoadConfigInto(std::move(key), Engine::Reflect::RecordOf(configToOverride));
    }
    template <class T>
    Promises::IPromisePtr<std::shared_ptr<T>> LoadConfig() {
        auto typed = Promises::Promise<std::shared_ptr<T>>::Create();
        auto loaded = LoadNewConfig(ShortTypeName<T>(), [](std::string_view json) -> std::shared_ptr<void> {
            auto record = std::make_shared<T>();
            Engine::Json::Overwrite(json, *record);
            return record;
        });
        loaded->Done([typed](const std::shared_ptr<void>& record) {
            typed->Resolve(std::static_pointer_cast<T>(record));
        });
        loaded->Catch([typed](const std::exception_ptr&) { typed->Resolve(nullptr); });
        return typed;
    }
};

}  // namespace Brevanto::Core
