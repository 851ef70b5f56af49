#pragma once
// What every module offers. A module implements one module interface (which extends this one);
// the application creates it from a manifest link, hands it the application (SetUp), creates and
// starts what it depends on, and then starts it (Init).
//
// Module interfaces derive from IModule virtually, so that the module bases can serve these
// operations for every interface a class declares.

#include <vector>

#include "promise/IPromise.h"

namespace Brevanto::Core {

class IApp;
class ModuleLink;

class IModule {
public:
    virtual ~IModule() = default;

    // Starts the module; the promise is its start-up. Every call answers the same promise.
    virtual Promises::IPromisePtr<> Init() = 0;
    // Releases the module when the application is torn down.
    virtual void Unload() = 0;
    // The manifest links of the modules to start before this one; null entries stand for an
    // interface the manifest has no link for.
    virtual std::vector<const ModuleLink*> GetDependencies() = 0;
    // The first call a new module receives.
    virtual void SetUp(IApp* app) = 0;
};

}  // namespace Brevanto::Core
