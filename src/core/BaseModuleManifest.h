#pragma once
// The base of a module-manifest asset: a configuration asset whose fields are module links, one
// per module interface, in start-up order. It is also the application's module factory.
//
// A concrete manifest declares its link fields once, each with the interface it serves (the
// link interface filter); that one list is both the stored form and the start-up order:
//
//     void DeclareModuleFields(ModuleFields& fields) override {
//         fields.Add<IProgressTracker>("progress", progress);
//         fields.Add<ICloudAuthentication>("auth", auth);
//     }

#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "core/IModuleFactory.h"
#include "core/ModuleLink.h"
#include "core/RuntimeModuleFactory.h"
#include "platform/assets/ScriptableAsset.h"

namespace Brevanto::Core {

class BaseModuleManifest : public Engine::Assets::ScriptableAsset, public IModuleFactory {
public:
    // One declared link field: its stored name, the link, and the interface its filter names.
    struct ModuleField {
        std::string_view name;
        ModuleLink* link;
        std::type_index interfaceFilter;
    };

    class ModuleFields {
    public:
        template <class I>
        void Add(std::string_view name, ModuleLink& link) {
            Add(name, link, std::type_index(typeid(I)));
        }
        void Add(std::string_view name, ModuleLink& link, std::type_index interfaceFilter) {
            fields_.push_back(ModuleField{name, &link, interfaceFilter});
        }
        const std::vector<ModuleField>& Fields() const { return fields_; }

    private:
        std::vector<ModuleField> fields_;
    };

    // Every declared field, in order.
    std::vector<ModuleField> DeclaredFields();
    // The declared fields, in order, with each link that is not null and names an implementation
    // that resolves; the others are left out.
    std::vector<std::pair<const ModuleLink*, ModuleField>> GetModuleFields();
    std::vector<const ModuleLink*> GetModuleLinks() override;
    // The link's own creation, else the runtime factory; when both make nothing, the error
    // "Cannot find any implementation of type <b>{link}</b>!" goes to the engine's log.
    ModulePtr CreateModule(const ModuleLink* moduleLink) override;
    using IModuleFactory::CreateModule;
    // The link of the first field whose filter is exactly the interface.
    ModulePtr CreateModuleFor(const Engine::Reflect::TypeInfo* interfaceType) override;

    void VisitFields(Engine::Reflect::FieldVisitor& visitor) override;

protected:
    virtual void DeclareModuleFields(ModuleFields& fields) = 0;

private:
    RuntimeModuleFactory runtimeModuleFactory_;
};

}  // namespace Brevanto::Core
