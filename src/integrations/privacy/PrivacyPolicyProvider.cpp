/*
 * Decides whether the player's consent is in place and asks for it when it is not. Comply() tries
 * the cheap answers first: consent switched off, an acceptance already stored, or one given at
 * launch. Only then does it open the consent window, through AskInWindow(). The promise gives true
 * or false for an answer and is rejected when nobody could be asked. An acceptance lives in the
 * preference store, so later runs are not asked again.
 */
#include "integrations/privacy/PrivacyPolicyProvider.h"

#include <string>
#include <utility>
#include <vector>

#include "core/IApp.h"
#include "core/ModuleConfigLink.h"
#include "core/ModuleTraits.h"
#include "core/interfaces/ILocalizationManager.h"
#include "core/interfaces/IWindowWithArgsAndResult.h"
#include "core/interfaces/IWindowsManager.h"
#include "core/interfaces/PrivacyPolicyWindowArgs.h"
#include "platform/device/UserConsent.h"
#include "platform/log/Log.h"
#include "platform/prefs/Store.h"
#include "platform/reflect/Registry.h"
#include "platform/reflect/TypeBuilder.h"

namespace Brevanto::Privacy {

using Promises::Promise;
using ConsentWindow = Core::IWindowWithArgsAndResult<Core::PrivacyPolicyWindowArgs, bool>;

PrivacyPolicyProvider::PrivacyPolicyProvider(Core::ModuleConfigLink configLink)
    : Module(std::move(configLink)), self_(std::make_shared<PrivacyPolicyProvider*>(this)) {}

PrivacyPolicyProvider::~PrivacyPolicyProvider() {
    *self_ = nullptr;
}

void PrivacyPolicyProvider::DeclareType(Engine::Reflect::TypeBuilder<PrivacyPolicyProvider>& type) {
    type.Base<Core::Module>()
        .Implements<Core::IPrivacyPolicyProvider>()
        .Constructor<Core::ModuleConfigLink>()
        .Trait<PrivacyPolicyConfig>(Core::ModuleTraits::CONFIGURABLE)
        .Trait<Core::IWindowsManager, Core::ILocalizationManager>(Core::ModuleTraits::DEPENDS_ON_MODULES);
}

bool PrivacyPolicyProvider::IsInCompliance() const {
    // Any value counts: the key's presence is the acceptance.
    return Engine::Prefs::Store::Default().HasKey(PRIVACY_POLICY_ACCEPTED_KEY);
}

// Saves at once, so the acceptance does not depend on some later save.
void PrivacyPolicyProvider::StoreAcceptance() {
    Engine::Prefs::Store& store = Engine::Prefs::Store::Default();
    store.SetInt(PRIVACY_POLICY_ACCEPTED_KEY, 1);
    store.Save();
}

// Rejects instead of resolving false, so callers can tell "could not ask" from "declined". The log
// and the error carry the same text.
Promises::IPromisePtr<bool> PrivacyPolicyProvider::Unavailable(const std::string& why) {
    const std::string message =
        why + " The privacy policy is not accepted, so nothing is sent to the back-end. To accept it, " +
        Engine::Device::UserConsent::HowToAccept() + ".";
    Engine::Log::Warning("PRIVACY: " + message);
    return Promise<bool>::Rejected(std::make_exception_ptr(ConsentUnavailableError(message)));
}

Promises::IPromisePtr<bool> PrivacyPolicyProvider::Comply() {
    std::shared_ptr<PrivacyPolicyConfig> config = GetModuleConfig<PrivacyPolicyConfig>();
    // Without a configuration asset the defaults apply, and `showOnLoad` defaults to true, so
    // consent is still required.
    if (!config) config = std::make_shared<PrivacyPolicyConfig>();
    // Resolves true without storing anything: IsInCompliance() can stay false, and switching the
    // option on later still leads to the question.
    if (!config->showOnLoad) return Promise<bool>::Resolved(true);
    if (IsInCompliance()) return Promise<bool>::Resolved(true);
    // Comes before the Interactive() check so that a run with nobody to answer can still pass with
    // an acceptance given at launch.
    if (Engine::Device::UserConsent::PrivacyPolicyAcceptedAtLaunch()) {
        Engine::Log::Message("PRIVACY: The privacy policy and the terms of service were accepted at launch.");
        StoreAcceptance();
        return Promise<bool>::Resolved(true);
    }
    if (!Engine::Device::UserConsent::Interactive())
        return Unavailable("Nobody can answer the consent window in this run.");
    // Calls made while the window is open share its promise, so a second window is not opened.
    // Once answered, the promise is no longer pending, and a call after a refusal asks again.
    if (asking_ && asking_->CurrentState() == Promises::PromiseState::Pending) return asking_;
    return AskInWindow(*config);
}

Promises::IPromisePtr<bool> PrivacyPolicyProvider::AskInWindow(const PrivacyPolicyConfig& config) {
    Core::IWindowsManager* windows = App() != nullptr ? App()->GetModule<Core::IWindowsManager>() : nullptr;
    ConsentWindow* window = nullptr;
    if (windows != nullptr) {
        // An unregistered type, a window that is not found and one of another type all leave
        // `window` null and end in the same rejection below.
        if (const auto* type = Engine::Reflect::Registry::Global().FindByFullName(WINDOW_TYPE))
            window = dynamic_cast<ConsentWindow*>(windows->FindWindow(type->CppType()));
    }
    if (window == nullptr) return Unavailable("The consent window is not available.");

    // A text that cannot be formatted falls back as the localization does; the window shows anyway.
    Core::PrivacyPolicyWindowArgs args;
    args.acceptedByDefault = config.enableToggleByDefault;
    // App() needs no check here: a non-null `window` could only come from the app's windows
    // manager.
    auto* localization = App()->GetModule<Core::ILocalizationManager>();
    args.messageBody =
        localization != nullptr
            ? localization->GetText(config.localizationKey, {Core::TextArg(config.privacyLink),
                                                             Core::TextArg(config.termsOfServiceLink)})
            : config.localizationKey;

    auto answer = Promise<bool>::Create();
    // Set only once a window is certain, so a failed attempt leaves no pending promise behind for
    // later calls to wait on.
    asking_ = answer;
    // The new result promise must come before Result() is read, so the handlers below belong to
    // this showing and not to an earlier one.
    window->CreateNewResultPromise();
    window->SetArgs(std::move(args));
    Promises::IPromisePtr<bool> result = window->Result();
    windows->ShowWindow(window);
    // Stores before resolving, so code that continues on `answer` already finds IsInCompliance()
    // true. A refusal stores nothing. The handler captures only `answer`, so it does not need the
    // provider to be alive.
    result->Done([answer](const bool& accepted) {
        if (accepted) StoreAcceptance();
        answer->Resolve(accepted);
    });
    // The window answers false for any end without an answer; a rejection is no consent either.
    result->Catch([answer](const std::exception_ptr&) { answer->Resolve(false); });
    return answer;
}

}  // namespace Brevanto::Privacy
