#pragma once
// Builds a module from a link's implementation class, or finds an implementation of an
// interface among the registered types. The list of types is the type registry's, in its one
// registration order, so which implementation the interface search finds follows that order.

#include <vector>

#include "core/IModuleFactory.h"

namespace Brevanto::Core {

class ModuleConfigLink;

class RuntimeModuleFactory : public IModuleFactory {
public:
    // The link's implementation when it resolves (a scene component on a new object named after
    // the class, kept across scene loads; else a plain object), else the interface search.
    // Failures to construct are logged as exceptions and answer null.
    ModulePtr CreateModule(const ModuleLink* moduleLink) override;
    using IModuleFactory::CreateModule;
    // The interface search without a configuration.
    ModulePtr CreateModuleFor(const Engine::Reflect::TypeInfo* interfaceType) override;
    // A runtime factory offers no links.
    std::vector<const ModuleLink*> GetModuleLinks() override { return {}; }

    // The first class implementing the interface that carries "DefaultModule"; null for none.
    static const Engine::Reflect::TypeInfo* FindDefaultModuleImplementation(
        const Engine::Reflect::TypeInfo* moduleInterface);

    // The first scene-component implementation (made and, when configurable, handed the
    // configuration through its "SetConfig"), else the first plain implementation that can be
    // constructed; null when there is none.
    ModulePtr CreateAnyImplementation(const Engine::Reflect::TypeInfo* interfaceType,
                                      const ModuleConfigLink& configLink);
};

}  // namespace Brevanto::Core
