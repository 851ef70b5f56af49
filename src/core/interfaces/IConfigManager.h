#pragma once
// Configurations by type. No module ships for it: a game may add one; until then
// GetModule answers nullptr.

#include <memory>
#include <string_view>
#include <typeindex>
#include <typeinfo>

#include "core/IModule.h"
#include "core/TypeNames.h"
#include "platform/assets/ScriptableAsset.h"
#include "platform/reflect/FieldVisitor.h"

namespace Brevanto::Core {

class IConfigManager : public virtual IModule {
public:
    // Reads the plain configuration stored under `key` into the record.
    virtual void ReadPureConfig(std::string_view key, const Engine::Reflect::RecordRef& config) = 0;
    // The configuration asset of the type, or null.
    virtual std::shared_ptr<Engine::Assets::ScriptableAsset> GetConfigAsset(std::type_index type) = 0;

    template <class T>
    T GetPureConfig() {
        T config{};
        ReadPureConfig(ShortTypeName<T>(), Engine::Reflect::RecordOf(config));
        return config;
    }
    template <class T>
    std::shared_ptr<T> GetConfig() {
        return std::dynamic_pointer_cast<T>(GetConfigAsset(std::type_index(typeid(T))));
    }
};

}  // namespace Brevanto::Core
