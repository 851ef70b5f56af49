#pragma once
// The class attributes of modules, declared as registry traits next to each class:
//
//     static void DeclareType(Engine::Reflect::TypeBuilder<LocalizationManager>& type) {
//         type.Base<Module>().Implements<ILocalizationManager>()
//             .Trait<INetworkManager, ISerializator>(ModuleTraits::DEPENDS_ON_MODULES)
//             .Trait<LocalizationConfig>(ModuleTraits::CONFIGURABLE)
//             .Trait(ModuleTraits::DEFAULT_MODULE);
//     }
//
// A class without a trait of a kind takes the one of its nearest base class that has it.

namespace Brevanto::Core {

struct ModuleTraits {
    // The module interfaces to create and start before this module, in this order.
    static constexpr const char* DEPENDS_ON_MODULES = "DependsOnModules";
    // The module takes a configuration asset through its manifest link (the listed type is what
    // it reads; only the trait's presence decides).
    static constexpr const char* CONFIGURABLE = "Configurable";
    // A second list of module interfaces, for tools.
    static constexpr const char* USES_MODULE = "UsesModule";
    // The implementation to choose for an interface when nothing else names one.
    static constexpr const char* DEFAULT_MODULE = "DefaultModule";
    static constexpr const char* DISALLOW_CUSTOM_MODULE_BEHAVIOURS = "DisallowCustomModuleBehaviours";
    // On a module interface: its group id (a text trait).
    static constexpr const char* MODULE_GROUP = "ModuleGroup";
};

struct ModuleGroups {
    static constexpr const char* Core = "Core Modules";
    static constexpr const char* Custom = "Custom Modules";
};

}  // namespace Brevanto::Core
