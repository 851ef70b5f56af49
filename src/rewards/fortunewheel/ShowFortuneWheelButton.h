#pragma once
// The scene's fortune-wheel button: a tap opens the wheel's window, and the label counts down to
// the next spin ("..." until the lottery service has started, empty when a spin is ready). The
// countdown restarts when the object becomes active and whenever the window hides again.

#include <functional>
#include <optional>

#include "core/interfaces/TimeTypes.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/WeakHandle.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Text.h"

namespace QuarvexSDK::FortuneWheel {

class ShowFortuneWheelButton : public Engine::Behaviour, public Engine::UI::IPointerClickHandler {
public:
    // The wheel's cooldown: none until the lottery service has started, zero when a spin is
    // ready. The default reads the lottery service.
    using CooldownSource = std::function<std::optional<Brevanto::Core::TimeSpan>()>;
    static void SetCooldownSource(CooldownSource source);

    void OnEnable() override;
    void Update() override;
    void OnPointerClick(Engine::UI::PointerEventData& eventData) override;

    // Stops the countdown, shows "..." and starts it again.
    void RestartCountdown();
    void SetCooldownText(Engine::UI::Text* text) { cooldownText_ = text; }

    void VisitFields(Engine::Reflect::FieldVisitor& visitor) override;

private:
    enum class Stage { Stopped, WaitingForLottery, Counting };

    void SetText(const std::string& text);

    Engine::WeakHandle<Engine::UI::Text> cooldownText_;
    Stage stage_ = Stage::Stopped;
    Brevanto::Core::TimeSpan timeLeft_{};
    double secondLeft_ = 0.0;
};

}  // namespace QuarvexSDK::FortuneWheel
