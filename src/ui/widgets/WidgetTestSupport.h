#pragma once
// Fixture for the widget tests: the interface test world (manual clock at 60 frames a second)
// plus, on request, an application with the real routine runner and a wallet whose start-up the
// test can hold.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/App.h"
#include "core/CoreTypes.h"
#include "core/EngineLogger.h"
#include "core/Module.h"
#include "core/ModuleLink.h"
#include "core/interfaces/IRoutineManager.h"
#include "core/interfaces/IWalletManager.h"
#include "platform/reflect/Registry.h"
#include "platform/ui/UiTestSupport.h"
#include "promise/Promise.h"
#include "promise/StatefulEvent.h"
#include "services/routines/RoutineTypes.h"
#include "tests/support/stubs/StubModules.h"
#include "ui/widgets/WidgetTypes.h"

namespace Brevanto::Utils::UI::Testing {

// A wallet whose start-up resolves at once or when the test says.
class HeldWallet : public Core::Module, public Core::IWalletManager {
public:
    static inline bool hold = false;
    static inline Promises::PromisePtr<> pending;

    Core::StatefulEvent<int> credits{0};

    Promises::IPromisePtr<> Refresh() override { return Promises::Promise<>::Resolved(); }
    void ForceRefresh(int amount) override { credits.SetValue(amount); }
    Core::IStatefulEvent<int>& Credits() override { return credits; }
    std::string Country() const override { return "US"; }

protected:
    Promises::IPromisePtr<> GetInitPromise() override {
        if (!hold) return Promises::Promise<>::Resolved();
        pending = Promises::Promise<>::Create();
        return pending;
    }
};

class WidgetsApp : public Core::App<WidgetsApp> {};

class WidgetTest : public Engine::UI::Testing::UiTest {
protected:
    WidgetTest() {
        Core::RegisterCoreTypes();
        RoutineManager::RegisterRoutineTypes();
        RegisterWidgetTypes();
        Engine::Reflect::Registry::Global()
            .Register<HeldWallet>("Test.Widgets.HeldWallet")
            .Base<Core::Module>()
            .Implements<Core::IWalletManager>();
        HeldWallet::hold = false;
        HeldWallet::pending = nullptr;
    }
    ~WidgetTest() override {
        WidgetsApp::Unload();
        HeldWallet::pending = nullptr;
        driver.Step();
    }

    // Starts the application with the routine runner and, when asked, the wallet and more modules.
    void StartApp(bool withWallet, std::vector<Core::ModuleLink> extra = {}) {
        auto& registry = Engine::Reflect::Registry::Global();
        std::vector<Core::ModuleLink> links{
            Core::ModuleLink::Create(*registry.Find("Brevanto.RoutineManager.RoutineManager"),
                                     *registry.Find("Brevanto.Core.IRoutineManager"))};
        if (withWallet)
            links.push_back(Core::ModuleLink::Create(*registry.Find<HeldWallet>(),
                                                     *registry.Find("Brevanto.Core.IWalletManager")));
        for (auto& link : extra) links.push_back(std::move(link));
        manifest_ = std::make_unique<::Test::Stubs::StubManifest>(std::move(links));
        WidgetsApp::Create(nullptr, &logger_, manifest_.get(), false);
        driver.Step();
    }

    HeldWallet* Wallet() {
        return dynamic_cast<HeldWallet*>(WidgetsApp::Main().GetModule<Core::IWalletManager>());
    }

    ::Test::LogCapture log;

private:
    Core::EngineLogger logger_;
    std::unique_ptr<::Test::Stubs::StubManifest> manifest_;
};

}  // namespace Brevanto::Utils::UI::Testing
