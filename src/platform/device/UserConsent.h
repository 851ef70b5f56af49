#pragma once
// What the person who started the application said about consent outside of it, and whether
// anybody can answer the application's windows.
//
// On a phone somebody always holds the screen. A desktop run may have nobody at all (a headless
// run, a benchmark, a test's child process): a window that asks for consent would wait for ever.
// There, consent counts only when given knowingly before the start: the application's own flag or
// settings (SetPrivacyPolicyAcceptedAtLaunch), or the environment variable
// BREVANTO_ACCEPT_PRIVACY_POLICY=1. Safe from any thread.

#include <string>

namespace Engine::Device {

class UserConsent {
public:
    static constexpr const char* ACCEPT_PRIVACY_POLICY_VARIABLE = "BREVANTO_ACCEPT_PRIVACY_POLICY";

    // Whether a person sees the window and can click in it. Off until the application says so.
    static bool Interactive();
    static void SetInteractive(bool interactive);

    // Whether the privacy policy and terms were accepted before the start: set by the
    // application, or the variable set to exactly "1".
    static bool PrivacyPolicyAcceptedAtLaunch();
    static void SetPrivacyPolicyAcceptedAtLaunch(bool accepted);

    // How to give that consent, in the application's own words (its flag and settings), for the
    // log of a run that cannot ask. Names the variable unless the application set a text.
    static std::string HowToAccept();
    static void SetHowToAccept(std::string text);

    // Back to start-up values (tests).
    static void Reset();
};

}  // namespace Engine::Device
