#include "core/ModuleLink.h"

#include "core/App.h"
#include "core/ModuleTraits.h"
#include "core/RuntimeModuleFactory.h"
#include "platform/engine/GameObject.h"
#include "platform/reflect/Instantiate.h"

namespace Brevanto::Core {

namespace {

using Engine::Reflect::Registry;
using Engine::Reflect::TypeInfo;

std::int32_t TextHash(const std::string& text) {
    if (text.empty()) return 0;
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 16777619u;
    }
    return static_cast<std::int32_t>(hash);
}

const TypeInfo* Resolve(const std::string& name, const TypeInfo*& cache) {
    if (cache != nullptr) return cache;
    if (name.empty()) return nullptr;
    // Only a found type is kept: a name may resolve once its library has registered its types.
    cache = Registry::Global().Find(name);
    return cache;
}

Engine::Component* ComponentOf(const Engine::GameObject& object, const TypeInfo& interfaceType) {
    for (Engine::Component* component : object.Components()) {
        if (Registry::Global().IsInstance(*component, interfaceType)) return component;
    }
    return nullptr;
}

bool SameTemplate(const BehaviourModuleLink& a, const BehaviourModuleLink& b) {
    if (a.IsEmpty() || b.IsEmpty()) return a.IsEmpty() && b.IsEmpty();
    return a.Equals(b);
}

}  // namespace

ModuleLink ModuleLink::Create(const TypeInfo& interfaceType) {
    ModuleLink link;
    link.interfaceType_ = interfaceType.FullName();
    return link;
}

ModuleLink ModuleLink::Create(const TypeInfo& implementationType, const TypeInfo& interfaceType,
                              BehaviourModuleLink behaviourLink, ModuleConfigLink configLink) {
    return FromNames(implementationType.FullName(), interfaceType.FullName(), std::move(behaviourLink),
                     std::move(configLink));
}

ModuleLink ModuleLink::FromNames(std::string implementationType, std::string interfaceType,
                                 BehaviourModuleLink behaviourLink, ModuleConfigLink configLink) {
    ModuleLink link;
    link.implementationType_ = std::move(implementationType);
    link.interfaceType_ = std::move(interfaceType);
    link.behaviourLink_ = std::move(behaviourLink);
    link.configLink_ = std::move(configLink);
    return link;
}

const TypeInfo* ModuleLink::ImplementationType() const {
    return Resolve(implementationType_, implementationResolved_);
}

const TypeInfo* ModuleLink::InterfaceType() const {
    return Resolve(interfaceType_, interfaceResolved_);
}

ModulePtr ModuleLink::CreateModule(const TypeInfo* interfaceType) const {
    const TypeInfo* implementation = ImplementationType();
    const bool configurable = implementation != nullptr && !configLink_.IsEmpty() && configLink_.HasValue() &&
                              implementation->HasTrait(ModuleTraits::CONFIGURABLE);
    if (!behaviourLink_.IsEmpty() && interfaceType != nullptr) {
        Engine::GameObject* original = behaviourLink_.TemplateObject();
        if (original != nullptr && ComponentOf(*original, *interfaceType) != nullptr) {
            Engine::GameObject* clone = Engine::Instantiate(original);
            if (clone != nullptr) {
                Engine::DontDestroyOnLoad(clone);
                clone->SetName(original->Name());
                if (configurable) {
                    if (auto* module = clone->GetComponent<BehaviourModule>()) module->SetConfig(configLink_);
                }
                Engine::Component* component = ComponentOf(*clone, *interfaceType);
                return ModulePtr(dynamic_cast<IModule*>(component), ModuleDeleter{false});
            }
        }
    }
    return SharedFactory().CreateModule(this);
}

IModule* ModuleLink::FindRegisteredModule() const {
    IApp* core = App<>::Core();
    if (core == nullptr) return nullptr;
    const std::uint64_t generation = App<>::Generation();
    if (module_ != nullptr && moduleGeneration_ == generation) return module_;
    module_ = core->GetModule(this);
    moduleGeneration_ = generation;
    return module_;
}

bool ModuleLink::IsNull() const {
    return behaviourLink_.IsEmpty() && interfaceType_.empty() && implementationType_.empty();
}

bool ModuleLink::operator==(const ModuleLink& other) const {
    return SameTemplate(behaviourLink_, other.behaviourLink_) && interfaceType_ == other.interfaceType_ &&
           implementationType_ == other.implementationType_;
}

bool ModuleLink::Equal(const ModuleLink* a, const ModuleLink* b) {
    if (a == nullptr) return b == nullptr || b->IsNull();
    if (b == nullptr) return a->IsNull();
    return *a == *b;
}

std::int32_t ModuleLink::GetHashCode() const {
    const std::uint32_t implementation = static_cast<std::uint32_t>(TextHash(implementationType_));
    const std::uint32_t interface = static_cast<std::uint32_t>(TextHash(interfaceType_));
    const std::uint32_t behaviour =
        behaviourLink_.IsEmpty() ? 0u : static_cast<std::uint32_t>(behaviourLink_.GetHashCode());
    const std::uint32_t hash = implementation * static_cast<std::uint32_t>(-2087829359) +
                               interface * static_cast<std::uint32_t>(-1521134295) + behaviour + 1102684339u;
    return static_cast<std::int32_t>(hash);
}

std::string ModuleLink::ToString() const {
    std::string text;
    if (const TypeInfo* interface = InterfaceType()) text += "Interface: " + interface->ShortName();
    if (const TypeInfo* implementation = ImplementationType())
        text += ", Implementation: " + implementation->ShortName();
    if (!configLink_.IsEmpty()) {
        if (auto config = configLink_.Value()) text += ", Config: " + config->Name();
    }
    if (!behaviourLink_.IsEmpty()) {
        if (Engine::GameObject* object = behaviourLink_.TemplateObject())
            text += ", Behaviour: " + object->Name();
    }
    return text.empty() ? std::string("empty") : text;
}

void ModuleLink::VisitFields(Engine::Reflect::FieldVisitor& visitor) {
    visitor.Field("implementationType", implementationType_);
    visitor.Field("interfaceType", interfaceType_);
    visitor.Field("behaviourLink", behaviourLink_);
    visitor.Field("configLink", configLink_);
    implementationResolved_ = nullptr;
    interfaceResolved_ = nullptr;
    module_ = nullptr;
}

RuntimeModuleFactory& ModuleLink::SharedFactory() {
    static RuntimeModuleFactory factory;
    return factory;
}

}  // namespace Brevanto::Core
