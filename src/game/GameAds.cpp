/*
 * Forwards each request to the reward programme, or to a hook when one is set, and keeps the count
 * of ads still unanswered that AdShowing reads. ShowRewarded wraps the caller's answer so that it
 * lowers the count, steps the quest and runs once, whichever route replies. The hooks and the
 * count are function statics shared by all callers.
 */
#include "game/GameAds.h"

#include <memory>

#include "rewards/sdk/Quarvex.h"

namespace {
GameAds::Hooks& TheHooks() {
    static GameAds::Hooks hooks;
    return hooks;
}
int& Unanswered() {
    static int count = 0;
    return count;
}
void IncrementQuest(const std::string& id, int amount) {
    if (TheHooks().quest)
        TheHooks().quest(id, amount);
    else
        QuarvexSDK::Quarvex::IncrementQuest(id, amount);
}
}  // namespace

void GameAds::ShowRewarded(Answer answer) {
    // Shared, because copies of the wrapper must all see that the answer has been used.
    auto once = std::make_shared<Answer>(std::move(answer));
    ++Unanswered();
    Answer watched = [once](bool ok) {
        if (!*once) return;
        // Taken out and cleared before it is called, so a second reply, even one made from inside
        // the call, finds nothing to run.
        Answer call = std::move(*once);
        *once = nullptr;
        // SetHooks may have zeroed the count while this ad was open; the test keeps it from going
        // below zero.
        if (Unanswered() > 0) --Unanswered();
        if (ok) IncrementQuest("grab_reward", 1);
        call(ok);
    };
    if (TheHooks().rewarded) {
        // The hook gets the wrapper, so the quest step and the run-once rule hold for it too.
        TheHooks().rewarded(std::move(watched));
        return;
    }
    auto holder = std::make_shared<Answer>(std::move(watched));
    auto shown = QuarvexSDK::Quarvex::ShowRewardedAd(std::string(REWARDED_PLACEMENT), false);
    shown->Done([holder](const bool& ok) { (*holder)(ok); });
    // A refused request is an ad not watched, so the control that asked is free again.
    shown->Catch([holder](const std::exception_ptr&) { (*holder)(false); });
}

void GameAds::ShowInterstitial() {
    if (TheHooks().interstitial)
        TheHooks().interstitial();
    else {
        ++Unanswered();
        // Always runs on success and on failure, so a refused interstitial doesn't hold the back
        // key.
        QuarvexSDK::Quarvex::ShowInterstitial()->Always([] {
            if (Unanswered() > 0) --Unanswered();
        });
    }
}

bool GameAds::AdShowing() {
    return Unanswered() > 0;
}

void GameAds::IncrementAchievement(const std::string& id, int amount) {
    if (TheHooks().achievement)
        TheHooks().achievement(id, amount);
    else
        QuarvexSDK::Quarvex::IncrementAchievement(id, amount);
}

void GameAds::SetHooks(Hooks hooks) {
    TheHooks() = std::move(hooks);
    Unanswered() = 0;
}
