/*
 * Registers the fortune wheel's reflected types under their string names and links each component
 * to its base type. The window and element types they build on come first, then the icon entry,
 * then the components themselves.
 */
#include "rewards/fortunewheel/FortuneWheelTypes.h"

#include "platform/reflect/TypeBuilder.h"
#include "rewards/fortunewheel/FortuneWheelReward.h"
#include "rewards/fortunewheel/FortuneWheelWindow.h"
#include "rewards/fortunewheel/ShowFortuneWheelButton.h"
#include "rewards/fortunewheel/WheelSprites.h"
#include "ui/elements/ElementTypes.h"
#include "ui/stock/StockTypes.h"
#include "ui/windows/WindowsTypes.h"

namespace QuarvexSDK::FortuneWheel {

void RegisterFortuneWheelTypes(Engine::Reflect::Registry& registry) {
    Brevanto::Windows::RegisterWindowsTypes(registry);
    Brevanto::Utils::UI::RegisterElementFor<int>("Brevanto.Utils.UI.ElementFor<int>", registry);
    // The plus sign marks a nested type: the segment's iconsMap field is a vector of these
    // entries, so the entry needs a registration of its own.
    registry.Register<FortuneWheelReward::GlimmetIcon>(
        "QuarvexSDK.FortuneWheel.FortuneWheelReward+GlimmetIcon");
    registry.Register<FortuneWheelReward>("QuarvexSDK.FortuneWheel.FortuneWheelReward")
        .Base<Brevanto::Utils::UI::ElementFor<int>>();
    registry.Register<FortuneWheelWindow>("QuarvexSDK.FortuneWheel.FortuneWheelWindow")
        .Base<Brevanto::Windows::Window>();
    registry.Register<ShowFortuneWheelButton>("QuarvexSDK.FortuneWheel.ShowFortuneWheelButton")
        .Base<Engine::Behaviour>();
    registry.Register<GeneratedSprite>("QuarvexSDK.FortuneWheel.GeneratedSprite").Base<Engine::Behaviour>();
}

}  // namespace QuarvexSDK::FortuneWheel
