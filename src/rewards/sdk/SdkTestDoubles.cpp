/*
 * Enters the three test doubles in the global type registry and builds the links that pair each
 * one with the interface it implements. The link functions dereference the registry lookup at
 * once, so RegisterSdkTestDoubles() has to run before them.
 */
#include "rewards/sdk/SdkTestDoubles.h"

#include "platform/reflect/Registry.h"

namespace QuarvexSDK::Testing {

// A further double needs an entry here, with its base and interface, as well as a link function
// below.
void RegisterSdkTestDoubles() {
    auto& registry = Engine::Reflect::Registry::Global();
    registry.Register<TestAds>("QuarvexSDK.Testing.TestAds")
        .Base<Brevanto::Core::Module>()
        .Implements<Brevanto::Core::IAdsManager>();
    registry.Register<TestWallet>("QuarvexSDK.Testing.TestWallet")
        .Base<Brevanto::Core::Module>()
        .Implements<Brevanto::Core::IWalletManager>();
    registry.Register<TestProgress>("QuarvexSDK.Testing.TestProgress")
        .Base<Brevanto::Core::Module>()
        .Implements<Brevanto::Core::IProgressTracker>();
}

Brevanto::Core::ModuleLink AdsLink() {
    return Brevanto::Core::ModuleLink::Create<Brevanto::Core::IAdsManager>(
        *Engine::Reflect::Registry::Global().Find<TestAds>());
}
Brevanto::Core::ModuleLink WalletLink() {
    return Brevanto::Core::ModuleLink::Create<Brevanto::Core::IWalletManager>(
        *Engine::Reflect::Registry::Global().Find<TestWallet>());
}
Brevanto::Core::ModuleLink ProgressLink() {
    return Brevanto::Core::ModuleLink::Create<Brevanto::Core::IProgressTracker>(
        *Engine::Reflect::Registry::Global().Find<TestProgress>());
}

}  // namespace QuarvexSDK::Testing
