/*
 * Answers the back-end modules' calls with scripted or fixed results, so a test chooses an outcome
 * by setting static fields before the call. Apart from a held consent, every promise returned here
 * is already settled when the caller gets it. The static fields outlive the module instances, so
 * the fixture's constructor sets them back before each test.
 */
#include "services/backend/BackendTestModules.h"

#include <stdexcept>

namespace Brevanto::Playfab::Testing {

using Promises::Promise;

TestPrivacy* TestPrivacy::instance = nullptr;
TestAds* TestAds::instance = nullptr;

// Reject wins over hold, and hold over an immediate answer. With hold set, a second call replaces
// pending_, so Answer() settles only the latest promise.
Promises::IPromisePtr<bool> TestPrivacy::Comply() {
    ++asked;
    if (reject)
        return Promise<bool>::Rejected(std::make_exception_ptr(std::runtime_error("consent window broke")));
    if (!hold) return Promise<bool>::Resolved(answer);
    pending_ = Promise<bool>::Create();
    return pending_;
}

void TestPrivacy::Answer(bool accepted) {
    // Does nothing when no request is held; clearing pending_ makes a second Answer() a no-op.
    if (pending_) pending_->Resolve(accepted);
    pending_ = nullptr;
}

void TestPrivacy::Reset() {
    answer = true;
    hold = false;
    reject = false;
    asked = 0;
}

Promises::IPromisePtr<Core::RewardedShowResult> TestAds::ShowRewarded(std::string) {
    return Promise<Core::RewardedShowResult>::Resolved(Core::RewardedShowResult::NotReady);
}
Promises::IPromisePtr<bool> TestAds::ShowRewardedWithLoadingWindow(std::string) {
    return Promise<bool>::Resolved(false);
}
Promises::IPromisePtr<> TestAds::ShowInterstitial(std::string) {
    return Promise<>::Resolved();
}

Promises::IPromisePtr<Core::InstallReferrer> TestReferrer::GetReferrer() {
    ++asked;
    if (fail)
        return Promise<Core::InstallReferrer>::Rejected(
            std::make_exception_ptr(std::runtime_error("Empty referrer")));
    Core::InstallReferrer answer;
    answer.referrer = referrer;
    return Promise<Core::InstallReferrer>::Resolved(answer);
}

void TestFacebook::Reset() {
    profile = nullptr;
    loginResult = Core::FacebookAuthResult{};
    keepLogin = true;
    rejectLogin = false;
    logins = 0;
    logouts = 0;
}

Promises::IPromisePtr<Core::FacebookAuthResult> TestFacebook::Login() {
    ++logins;
    if (rejectLogin) {
        return Promise<Core::FacebookAuthResult>::Rejected(
            std::make_exception_ptr(std::runtime_error("Facebook said no")));
    }
    // A result without a profile leaves the current one in place even when keepLogin is set.
    // onLogin_ is not raised here.
    if (keepLogin && loginResult.Profile()) profile = loginResult.Profile();
    return Promise<Core::FacebookAuthResult>::Resolved(loginResult);
}

void TestFacebook::Logout() {
    ++logouts;
    profile = nullptr;
}

// The names must match the fixture's constants: Link() looks types up by these strings and throws
// std::logic_error for one it cannot find.
void RegisterTestModules(Engine::Reflect::Registry& registry) {
    registry.Register<TestPrivacy>("Brevanto.Playfab.Testing.TestPrivacy")
        .Base<Core::Module>()
        .Implements<Core::IPrivacyPolicyProvider>();
    registry.Register<TestAds>("Brevanto.Playfab.Testing.TestAds")
        .Base<Core::Module>()
        .Implements<Core::IAdsManager>();
    registry.Register<TestReferrer>("Brevanto.Playfab.Testing.TestReferrer")
        .Base<Core::Module>()
        .Implements<Core::IInstallReferrerProvider>();
    registry.Register<TestFacebook>("Brevanto.Playfab.Testing.TestFacebook")
        .Base<Core::Module>()
        .Implements<Core::IFacebookProfile>();
    registry.Register<TestTuning>("Brevanto.Playfab.Testing.TestTuning")
        .Base<Engine::Assets::ScriptableAsset>();
    registry.Register<TestSave>("Brevanto.Playfab.Testing.TestSave").Implements<Core::ICloudSave>();
    registry.Register<TestRecord>("Brevanto.Playfab.Testing.TestRecord");
    registry.Register<TestScores>("Brevanto.Playfab.Testing.TestScores").Base<ScoresHandler>();
}

}  // namespace Brevanto::Playfab::Testing
