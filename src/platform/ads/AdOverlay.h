#pragma once
// AdOverlay: a full-screen test ad drawn on its own top-most canvas: the generated creative, a
// countdown ring and a close button. A rewarded ad earns its reward when the countdown has run;
// closing it before earns nothing. An interstitial may be closed at any time. The overlay blocks
// every touch to the game below it.
//
// Without a player (autoplay), the ad closes itself: at the countdown's end ("watch") or after
// a share of it ("skip"). Played in real (unscaled) time.

#include <functional>
#include <string>

#include "platform/ads/DesktopAdSettings.h"
#include "platform/engine/Behaviour.h"

namespace Engine::UI {
class Image;
class Text;
class Button;
}  // namespace Engine::UI

namespace Engine::Ads {

class AdOverlay : public Behaviour {
public:
    enum class Kind { Rewarded, Interstitial };

    struct Events {
        std::function<void()> rewardEarned;
        // Runs once, when the ad leaves the screen; the overlay is destroyed right after.
        std::function<void()> closed;
    };

    // Builds the overlay in the active scene (kept across scene loads) and starts it.
    static AdOverlay* Show(Kind kind, const std::string& adUnitId, const DesktopAdSettings& settings,
                           bool interactive, Events events);

    Kind AdKind() const { return kind_; }
    // Seconds of the countdown still to run (0 once it has run).
    float Remaining() const;
    bool RewardEarned() const { return rewardEarned_; }
    // The player's close: ends the ad now.
    void Close();
    UI::Button* CloseButton() const { return closeButton_; }

    void Update() override;

private:
    void Tick(float seconds);
    void Refresh();

    Kind kind_ = Kind::Rewarded;
    float length_ = 5.0f;
    float elapsed_ = 0.0f;
    Autoplay autoplay_ = Autoplay::Watch;
    float skipAfter_ = 2.0f;
    bool rewardEarned_ = false;
    bool closed_ = false;
    Events events_;

    UI::Image* ring_ = nullptr;
    UI::Text* countdown_ = nullptr;
    UI::Text* status_ = nullptr;
    UI::Image* progress_ = nullptr;
    UI::Button* closeButton_ = nullptr;
    UI::Text* closeLabel_ = nullptr;
};

// A banner: a strip across the top or bottom of the screen, above the game and below a
// full-screen ad. A click on it opens its "ad".
class BannerStrip : public Behaviour {
public:
    static BannerStrip* Create(bool top, const std::string& adUnitId, std::function<void()> opened);
    bool Top() const { return top_; }
    void SetVisible(bool visible);
    bool Visible() const;

private:
    bool top_ = false;
};

}  // namespace Engine::Ads
