// The click reminder over restarts (a fixed UTC clock, an in-memory preferences store) and the
// downloadable image's promises.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/device/Calendar.h"
#include "platform/engine/GameObject.h"
#include "platform/prefs/Store.h"
#include "platform/ui/Button.h"
#include "platform/ui/RawImage.h"
#include "promise/Promise.h"
#include "ui/widgets/ClickReminder.h"
#include "ui/widgets/DownloadabeRawImage.h"
#include "ui/widgets/WidgetTestSupport.h"

namespace Brevanto::Utils::UI::Testing {
namespace {

using Engine::Device::Calendar;

constexpr std::int64_t HOUR = 3600;
constexpr std::int64_t NOW = 1'767'000'000;  // a fixed day in 2025

class ClickReminderTest : public WidgetTest {
protected:
    // SetDefault returns the store it replaces, which is kept for the destructor. The in-memory
    // store starts empty, so every test begins without a recorded click.
    ClickReminderTest() : previous_(Engine::Prefs::Store::SetDefault(Engine::Prefs::Store::OpenInMemory())) {
        Calendar::SetFixedUtcSeconds(NOW);
        canvas_ = MakeCanvas();
    }
    // Clock and store are both shared by the process, so they are put back for the tests that
    // follow.
    ~ClickReminderTest() override {
        Calendar::Reset();
        Engine::Prefs::Store::SetDefault(std::move(previous_));
    }

    // A start of the screen: a new button and reminder named "Shop", as after a restart.
    bool StartShowsBadge(int durationHours = 24) {
        // Removed at once rather than at the end of a frame, so that two objects named "Shop" do
        // not exist side by side. The name must stay the same, since the record is stored under
        // it.
        if (object_ != nullptr) Engine::DestroyImmediate(object_);
        object_ = MakeRect("Shop", canvas_);
        // The reminder needs its parts and hours before it wakes. The badge is decided during
        // activation, which is why its state can be read right after SetActive(true) with no frame
        // between.
        object_->SetActive(false);
        button = object_->AddComponent<Engine::UI::Button>();
        badge_ = Engine::GameObject::Create("Badge", object_);
        object_->AddComponent<ClickReminder>()->SetParts(button, badge_, durationHours);
        object_->SetActive(true);
        return badge_->ActiveSelf();
    }

    Engine::UI::Button* button = nullptr;

private:
    std::unique_ptr<Engine::Prefs::Store> previous_;
    Engine::GameObject* canvas_ = nullptr;
    Engine::GameObject* object_ = nullptr;
    Engine::GameObject* badge_ = nullptr;
};

TEST_F(ClickReminderTest, TheBadgeShowsUntilClickedAndReturnsOnlyAfterItsHours) {
    EXPECT_TRUE(StartShowsBadge());  // first run: no record
    button->Press();
    EXPECT_FALSE(StartShowsBadge());
    // The record's key is the object's name followed by "_reminder", and its value is the time of
    // the click as formatted UTC text.
    EXPECT_EQ(Engine::Prefs::Store::Default().GetString("Shop_reminder"), ClickReminder::FormatUtc(NOW));
    struct Case {
        std::int64_t later;
        bool badge;
    };
    // Nobody presses the button again, so every case is measured from the one click at NOW:
    // exactly 24 hours later the badge is still hidden, and one second more brings it back.
    for (const Case& c : std::vector<Case>{
             {23 * HOUR, false}, {24 * HOUR, false}, {24 * HOUR + 1, true}, {25 * HOUR, true}}) {
        SCOPED_TRACE(c.later);
        Calendar::SetFixedUtcSeconds(NOW + c.later);
        EXPECT_EQ(StartShowsBadge(), c.badge);  // the comparison is strict
    }
}

TEST_F(ClickReminderTest, AZeroDurationShowsTheBadgeAfterAnyPastClick) {
    StartShowsBadge(0);
    button->Press();
    // One second is needed even with no hours to wait: the elapsed time must exceed the duration,
    // and at NOW itself 0 > 0 would be false.
    Calendar::SetFixedUtcSeconds(NOW + 1);
    EXPECT_TRUE(StartShowsBadge(0));
}

TEST_F(ClickReminderTest, AStoredTextThatIsNoTimeShowsTheBadge) {
    // The texts fail in different ways: another field order, dots for slashes, a 31st of February,
    // and a valid time with more text after it. An unreadable record has to count as no click, or
    // the badge could stay hidden for good.
    for (const char* stored : {"2025-12-29 10:00:00", "29.12.2025 10:00:00", "02/31/2025 10:00:00",
                               "12/29/2025 10:00:00 extra", "garbage", ""}) {
        SCOPED_TRACE(stored);
        Engine::Prefs::Store::Default().SetString("Shop_reminder", stored);
        EXPECT_TRUE(StartShowsBadge());
    }
}

TEST(ClickReminderFormat, TheStoredFormReadsBackToTheSameSecond) {
    // The samples take in the epoch itself, a time across midnight from NOW, and one beyond what
    // signed 32-bit seconds can hold (2,147,483,647).
    for (std::int64_t t : {std::int64_t{0}, NOW, NOW + 86'399, std::int64_t{4'102'444'799}}) {
        EXPECT_EQ(ClickReminder::ParseUtc(ClickReminder::FormatUtc(t)), t) << ClickReminder::FormatUtc(t);
    }
}

class DownloadableImageTest : public WidgetTest {
protected:
    DownloadableImageTest() {
        Engine::GameObject* canvas = MakeCanvas();
        Engine::GameObject* object = MakeRect("Avatar", canvas);
        raw = object->AddComponent<Engine::UI::RawImage>();
        icon = MakeRect("Spinner", object);
        view = object->AddComponent<DownloadabeRawImage>();
        view->SetParts(icon->Transform(), fallback);
    }
    // A square picture with four bytes a pixel, so size 4 takes 64 bytes. The tests compare
    // pointers, not pixels, so each call gives a picture distinct from all others.
    static std::shared_ptr<Engine::Assets::Texture2D> Picture(int size) {
        return std::make_shared<Engine::Assets::Texture2D>(size, size,
                                                           std::vector<std::uint8_t>(size * size * 4, 200));
    }
    using TexturePtr = DownloadabeRawImage::TexturePtr;

    // Member initialisers run before the constructor's body, so the fallback already exists when
    // SetParts receives it.
    std::shared_ptr<Engine::Assets::Texture2D> fallback = Picture(1);
    Engine::UI::RawImage* raw = nullptr;
    Engine::GameObject* icon = nullptr;
    DownloadabeRawImage* view = nullptr;
};

TEST_F(DownloadableImageTest, ThePictureShowsWhenItsPromiseResolvesAndTheIconTurnsMeanwhile) {
    auto download = Promises::Promise<TexturePtr>::Create();
    view->SetUp(download);
    // While the download is pending the image is switched off and only the icon shows.
    EXPECT_FALSE(raw->Enabled());
    EXPECT_TRUE(icon->ActiveSelf());
    const auto before = icon->Transform()->LocalRotation();
    Frame(15);
    EXPECT_NE(icon->Transform()->LocalRotation(), before);
    auto picture = Picture(4);
    // No frame follows before the checks: the picture has to be in place by the time Resolve
    // returns.
    download->Resolve(picture);
    EXPECT_TRUE(raw->Enabled());
    EXPECT_EQ(raw->Texture(), picture);
    EXPECT_FALSE(icon->ActiveSelf());
}

TEST_F(DownloadableImageTest, AResolvedPromiseOrNoneShowsAtOnce) {
    auto picture = Picture(2);
    view->SetUp(Promises::Promise<TexturePtr>::Resolved(picture));
    EXPECT_EQ(raw->Texture(), picture);
    EXPECT_FALSE(icon->ActiveSelf());
    // Without a promise there is nothing to wait for, so the fallback takes the place of the
    // picture from the call before.
    view->SetUp(nullptr);
    EXPECT_EQ(raw->Texture(), fallback);
    EXPECT_TRUE(raw->Enabled());
}

TEST_F(DownloadableImageTest, AFailedDownloadEndsTheLoadingLookWithTheFallback) {
    auto download = Promises::Promise<TexturePtr>::Create();
    view->SetUp(download);
    // The failure must switch the image back on and stop the icon just as a success does;
    // otherwise the view would go on loading forever.
    download->Reject(std::make_exception_ptr(std::runtime_error("404")));
    EXPECT_TRUE(raw->Enabled());
    EXPECT_EQ(raw->Texture(), fallback);
    EXPECT_FALSE(icon->ActiveSelf());
}

TEST_F(DownloadableImageTest, AnEarlierPromiseAnsweringLastDoesNotReplaceTheNewerPicture) {
    auto first = Promises::Promise<TexturePtr>::Create();
    auto second = Promises::Promise<TexturePtr>::Create();
    view->SetUp(first);
    // From here on the first promise is out of date. It is resolved last because a view that
    // simply shows whatever arrives would then end up with the wrong picture.
    view->SetUp(second);
    auto secondPicture = Picture(3);
    second->Resolve(secondPicture);
    first->Resolve(Picture(5));  // a reused row's stale answer
    EXPECT_EQ(raw->Texture(), secondPicture);
}

}  // namespace
}  // namespace Brevanto::Utils::UI::Testing
