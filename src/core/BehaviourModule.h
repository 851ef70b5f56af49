#pragma once
// BehaviourModule: the base of modules that are components of a scene object. The same start-up
// rules as Module; the factory adds the component to a new object (or clones a template) and
// assigns its configuration link. Unload destroys the module's object with all it carries.

#include <memory>
#include <vector>

#include "core/IModule.h"
#include "core/ModuleConfigLink.h"
#include "platform/engine/Behaviour.h"
#include "promise/Promise.h"

namespace Brevanto::Core {

class BehaviourModule : public Engine::Behaviour, public virtual IModule {
public:
    ~BehaviourModule() override = default;

    Promises::IPromisePtr<> Init() final;
    void SetUp(IApp* app) final;
    std::vector<const ModuleLink*> GetDependencies() override;
    void Unload() override;

    Promises::IPromisePtr<> InitPromise() const { return initPromise_; }
    void SetConfig(ModuleConfigLink configLink) { configLink_ = std::move(configLink); }
    template <class T>
    std::shared_ptr<T> GetModuleConfig() const {
        return std::dynamic_pointer_cast<T>(configLink_.Value());
    }

protected:
    BehaviourModule() = default;

    IApp* App() const { return app_; }
    virtual void OnSetUp(IApp* /*app*/) {}
    virtual void OnInit() {}
    virtual Promises::IPromisePtr<> GetInitPromise();

    bool Initialized() const;
    const ModuleConfigLink& ConfigLink() const { return configLink_; }

private:
    Promises::IPromisePtr<> initPromise_;
    IApp* app_ = nullptr;
    ModuleConfigLink configLink_;
};

}  // namespace Brevanto::Core
