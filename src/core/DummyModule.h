#pragma once
// A placeholder a link may name for a module that has no real implementation: it starts at once
// with a warning and serves no module interface, so lookups of the link's interface stay empty.

#include <vector>

#include "core/IModule.h"

namespace Brevanto::Core {

class DummyModule : public virtual IModule {
public:
    // Warns "Module <class> not implemented!" on every call and answers a resolved promise.
    Promises::IPromisePtr<> Init() override;
    void Unload() override {}
    std::vector<const ModuleLink*> GetDependencies() override { return {}; }
    void SetUp(IApp* /*app*/) override {}
    // A resolved promise, without the warning.
    Promises::IPromisePtr<> InitModule();
};

}  // namespace Brevanto::Core
