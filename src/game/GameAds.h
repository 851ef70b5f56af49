#pragma once
// What the game asks of the reward programme, in one place: rewarded ads, interstitials and
// the quest and achievement increments, all through the facade. Tests put their own answers
// in place of the facade's.

#include <functional>
#include <string>

class GameAds {
public:
    static constexpr const char* REWARDED_PLACEMENT = "my_rewarded_placement";
    using Answer = std::function<void(bool watched)>;
    // Shows the rewarded ad; `answer` runs once with whether it was watched. A watched ad also
    // counts one step of the "grab_reward" quest.
    static void ShowRewarded(Answer answer);
    static void ShowInterstitial();
    static void IncrementAchievement(const std::string& id, int amount);
    // Whether an ad the game asked for has not answered yet (it is loading or on screen, and owns
    // the back key meanwhile).
    static bool AdShowing();

    struct Hooks {
        std::function<void(Answer)> rewarded;
        std::function<void()> interstitial;
        std::function<void(const std::string&, int)> quest, achievement;
    };
    // Replaces the facade (empty hooks: the facade again) and forgets unanswered ads.
    static void SetHooks(Hooks hooks);
};
