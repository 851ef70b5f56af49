#pragma once
// PrivacyPolicyProvider: the player's consent to the privacy policy and the terms of service,
// asked once per device before the first login. Comply shows the consent window until the player
// has accepted, and remembers the acceptance in the preferences ("privacy_policy_accepted" = 1,
// saved at once); a refusal stores nothing, so the window comes back at the next start.
//
// Where nobody can answer a window (UserConsent::Interactive off: a headless run), consent comes
// only from what the person gave knowingly at launch (UserConsent); without it Comply rejects with
// a ConsentUnavailableError that says how to give it, so the caller neither logs in nor quits. A
// missing window rejects the same way. Otherwise the answer is true or false and never a
// rejection. Main thread only.

#include <memory>
#include <stdexcept>

#include "core/Module.h"
#include "core/interfaces/IPrivacyPolicyProvider.h"
#include "integrations/privacy/PrivacyPolicyConfig.h"
#include "promise/Promise.h"

namespace Engine::Reflect {
template <class T>
class TypeBuilder;
}

namespace Brevanto::Privacy {

// Consent could not be asked for in this run.
class ConsentUnavailableError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class PrivacyPolicyProvider : public Core::Module, public Core::IPrivacyPolicyProvider {
public:
    static constexpr const char* PRIVACY_POLICY_ACCEPTED_KEY = "privacy_policy_accepted";
    static constexpr const char* WINDOW_TYPE = "Brevanto.Utils.UI.PrivacyPolicyWindow";

    explicit PrivacyPolicyProvider(Core::ModuleConfigLink configLink = {});
    ~PrivacyPolicyProvider() override;

    bool IsInCompliance() const override;
    Promises::IPromisePtr<bool> Comply() override;

    static void DeclareType(Engine::Reflect::TypeBuilder<PrivacyPolicyProvider>& type);

private:
    Promises::IPromisePtr<bool> AskInWindow(const PrivacyPolicyConfig& config);
    static void StoreAcceptance();
    static Promises::IPromisePtr<bool> Unavailable(const std::string& why);

    // The showing an earlier Comply still waits for; a second Comply shares it.
    Promises::PromisePtr<bool> asking_;
    std::shared_ptr<PrivacyPolicyProvider*> self_;
};

}  // namespace Brevanto::Privacy
