/*
 * Fills one wheel segment from an integer amount and pulses its icon after a win. Set-up chooses
 * the text and the icon and cancels a pulse still running; SetVictorious arms the pulse, and
 * Update advances it until its clock reaches 1 and the icon is back at normal scale.
 */
#include "rewards/fortunewheel/FortuneWheelReward.h"

#include <string>

#include "platform/assets/Resources.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/reflect/HandleTraits.h"
#include "rewards/fortunewheel/WheelSprites.h"

namespace QuarvexSDK::FortuneWheel {

namespace {

Engine::UI::SpritePtr SpriteOf(const FortuneWheelReward::GlimmetIcon& entry) {
    return entry.icon ? entry.icon : WheelSprites::Get(entry.generated);
}

}  // namespace

void FortuneWheelReward::OnSetUp(const int& reward) {
    pulsing_ = false;
    Engine::UI::Image* icon = rewardIcon_.Get();
    if (icon != nullptr) icon->Transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    if (Engine::UI::Text* amount = rewardAmount_.Get())
        amount->SetText(reward == 0 ? std::string(NO_PRIZE_TEXT) : std::to_string(reward));
    if (icon == nullptr) return;
    // Without any icon entry the segment shows no icon rather than a stale or missing picture.
    if (iconsMap_.empty()) {
        icon->SetEnabled(false);
        return;
    }
    Engine::UI::SpritePtr sprite = SpriteOf(iconsMap_.front());
    // The first entry is the fallback for an amount that has none of its own, and among duplicates
    // the first match wins.
    for (const GlimmetIcon& entry : iconsMap_) {
        if (entry.amount == reward) {
            sprite = SpriteOf(entry);
            break;
        }
    }
    icon->SetSprite(sprite);
    // A zero amount is given a sprite too, but it stays hidden behind the no-prize text.
    icon->SetEnabled(sprite != nullptr && reward != 0);
}

void FortuneWheelReward::SetVictorious() {
    pulsing_ = true;
    pulseTime_ = 0.0f;
}

void FortuneWheelReward::Update() {
    if (!pulsing_) return;
    Engine::UI::Image* icon = rewardIcon_.Get();
    // The end is tested before the step, so the curve may be sampled once past 1 before the scale
    // is restored.
    if (pulseTime_ >= 1.0f || icon == nullptr) {
        if (icon != nullptr) icon->Transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
        pulsing_ = false;
        return;
    }
    // A frame of 0.1 s adds 0.2, so five such frames use up the pulse.
    pulseTime_ += 2.0f * Engine::Time::DeltaTime();
    const float scale = victoryCurve_.Evaluate(pulseTime_);
    icon->Transform()->SetLocalScale({scale, scale, 1.0f});
}

void FortuneWheelReward::VisitFields(Engine::Reflect::FieldVisitor& visitor) {
    Brevanto::Utils::UI::ElementFor<int>::VisitFields(visitor);
    visitor.Field("rewardIcon", rewardIcon_);
    visitor.Field("rewardAmount", rewardAmount_);
    visitor.Field("slice", slice_);
    visitor.Field("victoryCurve", victoryCurve_);
    visitor.Field("iconsMap", iconsMap_);
}

}  // namespace QuarvexSDK::FortuneWheel
