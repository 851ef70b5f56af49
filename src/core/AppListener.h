#pragma once
// A component whose hook runs once the application has started: at its own start when start-up
// has finished, else when ModulesInitialized is entered.

#include "platform/engine/Behaviour.h"

namespace Brevanto::Core {

class AppListener : public Engine::Behaviour {
public:
    void Start() override;

protected:
    virtual void OnAppInitialized() {}
};

}  // namespace Brevanto::Core
