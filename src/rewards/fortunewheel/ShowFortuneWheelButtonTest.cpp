// The scene button's label on a manual clock: "..." until the lottery service has started, empty
// when a spin is ready, else the time left, read a second earlier and refreshed once a second.

#include "rewards/fortunewheel/ShowFortuneWheelButton.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTypes.h"
#include "rewards/fortunewheel/FortuneWheelTypes.h"
#include "tests/support/FrameDriver.h"

namespace {

using Brevanto::Core::TimeSpan;
using QuarvexSDK::FortuneWheel::ShowFortuneWheelButton;

class ShowFortuneWheelButtonTest : public ::testing::Test {
protected:
    ShowFortuneWheelButtonTest() : driver(0.25) {
        Engine::UI::RegisterTypes();
        QuarvexSDK::FortuneWheel::RegisterFortuneWheelTypes();
        ShowFortuneWheelButton::SetCooldownSource([this]() -> std::optional<TimeSpan> {
            if (!started) return std::nullopt;
            // The cooldown runs on the manual clock from `unlockAt`.
            const double left = unlockAt - driver.Now();
            return left > 0 ? std::chrono::duration_cast<TimeSpan>(std::chrono::duration<double>(left))
                            : TimeSpan::zero();
        });
    }
    ~ShowFortuneWheelButtonTest() override { ShowFortuneWheelButton::SetCooldownSource({}); }

    ShowFortuneWheelButton* MakeButton() {
        Engine::GameObject* object = Engine::GameObject::Create("Fortune");
        label = Engine::GameObject::Create("Cooldown", object)->AddComponent<Engine::UI::Text>();
        object->SetActive(false);
        auto* button = object->AddComponent<ShowFortuneWheelButton>();
        button->SetCooldownText(label);
        object->SetActive(true);
        return button;
    }
    // The label once a second of the manual clock, `count` times.
    std::vector<std::string> EverySecond(int count) {
        std::vector<std::string> texts;
        for (int i = 0; i < count; ++i) {
            driver.Step(4);
            texts.push_back(label->GetText());
        }
        return texts;
    }

    ::Test::FrameDriver driver;
    Engine::UI::Text* label = nullptr;
    bool started = false;
    double unlockAt = 0.0;
};

TEST_F(ShowFortuneWheelButtonTest, ItWaitsWithDotsUntilTheLotteryHasStarted) {
    MakeButton();
    EXPECT_EQ(label->GetText(), "...");
    driver.Step(20);
    EXPECT_EQ(label->GetText(), "...");
    started = true;
    driver.Step(1);
    EXPECT_EQ(label->GetText(), "");  // not on cooldown: a spin is ready
}

TEST_F(ShowFortuneWheelButtonTest, ACooldownCountsDownOnceASecondThenTheLabelEmpties) {
    started = true;
    unlockAt = driver.Now() + 3.0;
    MakeButton();
    const std::string first = label->GetText();
    const std::vector<std::string> texts = EverySecond(5);
    EXPECT_EQ(first, "00:03");
    EXPECT_EQ(texts, (std::vector<std::string>{"00:03", "00:02", "00:01", "", ""}));
}

TEST_F(ShowFortuneWheelButtonTest, RestartingShowsDotsAndReadsTheCooldownAnew) {
    started = true;
    ShowFortuneWheelButton* button = MakeButton();
    EXPECT_EQ(label->GetText(), "");
    unlockAt = driver.Now() + 61.25;  // one frame of 0.25 s passes before the read
    started = false;
    button->RestartCountdown();
    EXPECT_EQ(label->GetText(), "...");
    started = true;
    driver.Step(1);
    EXPECT_EQ(label->GetText(), "01:01");
}

}  // namespace
