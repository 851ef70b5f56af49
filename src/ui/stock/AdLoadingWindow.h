#pragma once
// AdLoadingWindow: stands in front of the game while a rewarded ad is asked for, and asks again
// until the ad is shown, the player gives up, or the attempts run out. Its result is true exactly
// when the ad was watched to its reward.
//
// The first attempt starts on the frame after the show animation; each answer NotReady or Error
// is retried after delayBetweenAttempts seconds of real time, attemptsCount times; after the
// last the window hides, shows the "generic_error" message box and answers false. Canceled ends
// the showing at once (false). While an ad plays the window cannot be closed; otherwise its
// close button or the back key ends the wait and answers false.

#include <cstdint>
#include <string>

#include "core/interfaces/AdLoadingWindowArgs.h"
#include "core/interfaces/RewardedShowResult.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WeakHandle.h"
#include "platform/ui/Button.h"
#include "ui/windows/WindowWithArgsAndResult.h"

namespace Brevanto::Utils::UI {

class AdLoadingWindow : public Windows::WindowWithArgsAndResult<Core::AdLoadingWindowArgs, bool> {
public:
    using Args = Core::AdLoadingWindowArgs;
    using Base = Windows::WindowWithArgsAndResult<Core::AdLoadingWindowArgs, bool>;
    static constexpr const char* GENERIC_ERROR_KEY = "generic_error";

    void Init(Windows::WindowsManager* manager) override;
    void OnShown() override;
    void Update() override;

    // Repeated attempts still allowed in this showing.
    int AttemptsCounter() const { return attemptsCounter_; }
    // Whether an ad provider's answer is awaited.
    bool Asking() const { return asking_; }

    void VisitFields(Engine::Reflect::FieldVisitor& visitor) override;

protected:
    void CloseOpenResult(bool destroyed) override;

private:
    Engine::Routine ShowingRewardedRoutine(std::string placementId, float delay, std::uint64_t showing);
    void OnAttemptAnswered(Core::RewardedShowResult result, std::uint64_t showing);
    void SetClosable(bool closable);
    void EndShowing();

    int attemptsCounter_ = 0;
    bool asking_ = false;
    std::uint64_t showing_ = 0;
    Engine::RoutineHandle routine_;
    Engine::WeakHandle<Engine::UI::Button> closeButton_;
    Engine::WeakHandle<Engine::UI::RectTransform> progressIcon_;
};

}  // namespace Brevanto::Utils::UI
