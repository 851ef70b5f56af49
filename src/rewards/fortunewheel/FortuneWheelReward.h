#pragma once
// One segment of the fortune wheel: the Glimmet amount it shows, with the icon that matches it
// (the first icon of the map unless one names this amount), and a pulse when it wins.

#include <string>
#include <vector>

#include "platform/assets/Resources.h"
#include "platform/engine/WeakHandle.h"
#include "platform/ui/AnimationCurve.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/elements/ElementFor.h"

namespace QuarvexSDK::FortuneWheel {

class FortuneWheelReward : public Brevanto::Utils::UI::ElementFor<int> {
public:
    // The text of a segment that pays nothing.
    static constexpr const char* NO_PRIZE_TEXT = "No prize";

    struct GlimmetIcon {
        int amount = 0;
        Engine::UI::SpritePtr icon;
        // A generated picture (WheelSprites) standing in when no icon asset is given.
        std::string generated;

        void VisitFields(Engine::Reflect::FieldVisitor& v) {
            v.Field("amount", amount);
            v.Field("icon", icon);
            v.Field("generated", generated);
        }
    };

    // Starts the pulse: the icon's scale follows the victory curve for half a second.
    void SetVictorious();
    bool Pulsing() const { return pulsing_; }

    // Template settings and parts, for segments built in code and for the window.
    Engine::UI::Image* Icon() const { return rewardIcon_.Get(); }
    Engine::UI::Text* AmountText() const { return rewardAmount_.Get(); }
    // The slice of the wheel under the segment, when the template has one.
    Engine::UI::Image* Slice() const { return slice_.Get(); }

    void Update() override;
    void VisitFields(Engine::Reflect::FieldVisitor& visitor) override;

protected:
    void OnClicked() override {}
    void OnSetUp(const int& reward) override;

private:
    Engine::WeakHandle<Engine::UI::Image> rewardIcon_;
    Engine::WeakHandle<Engine::UI::Text> rewardAmount_;
    Engine::WeakHandle<Engine::UI::Image> slice_;
    Engine::UI::AnimationCurve victoryCurve_;
    std::vector<GlimmetIcon> iconsMap_;
    bool pulsing_ = false;
    float pulseTime_ = 0.0f;
};

}  // namespace QuarvexSDK::FortuneWheel
