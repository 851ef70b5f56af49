#include "core/BaseModuleManifest.h"

#include "platform/log/Log.h"

namespace Brevanto::Core {

std::vector<BaseModuleManifest::ModuleField> BaseModuleManifest::DeclaredFields() {
    ModuleFields fields;
    DeclareModuleFields(fields);
    return fields.Fields();
}

std::vector<std::pair<const ModuleLink*, BaseModuleManifest::ModuleField>>
BaseModuleManifest::GetModuleFields() {
    std::vector<std::pair<const ModuleLink*, ModuleField>> found;
    for (const ModuleField& field : DeclaredFields()) {
        const ModuleLink* link = field.link;
        if (link != nullptr && !link->IsNull() && link->ImplementationType() != nullptr)
            found.emplace_back(link, field);
    }
    return found;
}

std::vector<const ModuleLink*> BaseModuleManifest::GetModuleLinks() {
    std::vector<const ModuleLink*> links;
    for (const auto& [link, field] : GetModuleFields()) links.push_back(link);
    return links;
}

ModulePtr BaseModuleManifest::CreateModule(const ModuleLink* moduleLink) {
    if (moduleLink != nullptr && !moduleLink->IsNull()) {
        if (ModulePtr module = moduleLink->CreateModule(moduleLink->InterfaceType())) return module;
    }
    if (ModulePtr module = runtimeModuleFactory_.CreateModule(moduleLink)) return module;
    Engine::Log::Error("Cannot find any implementation of type <b>" +
                       (moduleLink != nullptr ? moduleLink->ToString() : std::string()) + "</b>!");
    return nullptr;
}

ModulePtr BaseModuleManifest::CreateModuleFor(const Engine::Reflect::TypeInfo* interfaceType) {
    if (interfaceType != nullptr) {
        for (const auto& [link, field] : GetModuleFields()) {
            if (field.interfaceFilter == interfaceType->CppType()) return CreateModule(link);
        }
    }
    return CreateModule(nullptr);
}

void BaseModuleManifest::VisitFields(Engine::Reflect::FieldVisitor& visitor) {
    for (const ModuleField& field : DeclaredFields()) visitor.Field(field.name, *field.link);
}

}  // namespace Brevanto::Core
