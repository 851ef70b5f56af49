// Quest and achievement entries bound to tracker entries, with a test sheet and a server clock
// the test moves.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/App.h"
#include "core/CoreTypes.h"
#include "core/EngineLogger.h"
#include "core/Module.h"
#include "core/ModuleLink.h"
#include "core/interfaces/ILocalizationManager.h"
#include "core/interfaces/IServerTime.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestSupport.h"
#include "promise/Promise.h"
#include "promise/StatefulEvent.h"
#include "rewards/progresswindow/AchievementView.h"
#include "rewards/progresswindow/ProgressWindowTypes.h"
#include "rewards/progresswindow/QuestView.h"
#include "tests/support/LogCapture.h"
#include "tests/support/stubs/SheetLocalization.h"
#include "tests/support/stubs/StubModules.h"
#include "ui/elements/ElementSet.h"
#include "ui/utils/UIExtentions.h"
#include "ui/widgets/StarElement.h"

namespace Brevanto::ProgressTracker::UI::Testing {
namespace {

using SharedData::ProgressItemStatus;

using Sheet = ::Test::Stubs::SheetLocalization;

// Stands in for the server's clock with one settable value. Setting `now` changes what the reads
// return and also tells the subscribers before SetValue returns, which is why the tests check
// labels straight after it without stepping a frame. GetNow returns a null promise, so a view that
// starts to wait for the local date needs a real answer here first.
class Clock : public Core::Module, public Core::IServerTime {
public:
    static inline std::int64_t start = 1'000'000;
    Core::StatefulEvent<std::int64_t> now{start};
    Promises::IPromisePtr<std::int64_t> GetUnixNow() override {
        return Promises::Promise<std::int64_t>::Resolved(now.Value());
    }
    Core::IStatefulEvent<std::int64_t>& Now() override { return now; }
    Promises::IPromisePtr<Engine::Device::LocalDateTime> GetNow() override { return nullptr; }
    // Clamps at zero, so a time that has passed never gives a negative count: for an unlock at
    // start + 90 it returns 89 at start + 1, and 0 rather than -1 at start + 91.
    std::int64_t GetSecondsLeft(std::int64_t t) override { return t > now.Value() ? t - now.Value() : 0; }
};

class ProgressApp : public Core::App<ProgressApp> {};

class ProgressViewsTest : public Engine::UI::Testing::UiTest {
protected:
    // The order matters: types are registered before the manifest looks them up, the sheet's rows
    // are set before the application is created, and the clock is fetched after one frame of the
    // running application.
    ProgressViewsTest() {
        Core::RegisterCoreTypes();
        RegisterProgressWindowTypes();
        Sheet::DefaultRows() = {{"#quest_title", "Win {0} levels"}, {"#quest_text", "Play and win"}};
        auto& registry = Engine::Reflect::Registry::Global();
        registry.Register<Sheet>("Test.Progress.Sheet")
            .Base<Core::Module>()
            .Implements<Core::ILocalizationManager>();
        registry.Register<Clock>("Test.Progress.Clock").Base<Core::Module>().Implements<Core::IServerTime>();
        // The results of Find are dereferenced unchecked, so both test modules and both interface
        // names have to be in the registry by now. A new module needs its Register call above and
        // its link here.
        manifest_ = std::make_unique<::Test::Stubs::StubManifest>(std::vector<Core::ModuleLink>{
            Core::ModuleLink::Create(*registry.Find<Sheet>(),
                                     *registry.Find("Brevanto.Core.ILocalizationManager")),
            Core::ModuleLink::Create(*registry.Find<Clock>(), *registry.Find("Brevanto.Core.IServerTime")),
        });
        // The application receives plain pointers to the logger and the manifest. Both are members
        // of the fixture, so they outlive the Unload in the destructor.
        ProgressApp::Create(nullptr, &logger_, manifest_.get(), false);
        driver.Step();
        clock = dynamic_cast<Clock*>(ProgressApp::Main().ServerTime());
        // The time source is static and holds the clock by raw pointer, which ties it to this
        // application's lifetime.
        SharedData::QuestData::SetServerTimeSource([c = clock] { return c->now.Value(); });
        canvas_ = MakeCanvas();
    }
    ~ProgressViewsTest() override {
        // Cleared before the unload, because the source would otherwise still point to a clock
        // that goes away with its application.
        SharedData::QuestData::SetServerTimeSource(nullptr);
        ProgressApp::Unload();
        driver.Step();
    }

    Engine::UI::Text* Label(Engine::GameObject* parent, const std::string& name) {
        return MakeRect(name, parent)->AddComponent<Engine::UI::Text>();
    }
    // An entry with every part, and one status object per status plus one shared by Completed
    // and Rewarded.
    template <class View>
    View* MakeEntry() {
        // The row is switched off while it is assembled, so the view first becomes active with its
        // labels, bar and status objects in place.
        Engine::GameObject* row = MakeRect("Entry", canvas_, {0, 0}, {400, 100});
        row->SetActive(false);
        auto* view = row->AddComponent<View>();
        typename View::Parts parts;
        parts.title = title = Label(row, "Title");
        parts.description = description = Label(row, "Description");
        parts.reward = reward = Label(row, "Reward");
        parts.progressText = progressText = Label(row, "Progress");
        parts.progressBar = bar = MakeRect("Bar", row)->AddComponent<Engine::UI::Image>();
        view->SetParts(parts);
        // The loop index is cast to the status, so statusObjects[s] belongs to the status with the
        // numeric value s. ShownStatuses and the expected digits in the tests rest on this.
        for (int s = 0; s <= 4; ++s) {
            statusObjects[s] = Engine::GameObject::Create("Status" + std::to_string(s), row);
            view->Elements().push_back({static_cast<ProgressItemStatus>(s), {statusObjects[s]}});
        }
        doneMark = Engine::GameObject::Create("Done", row);
        // One object under two statuses checks that the view decides per object and not per list
        // row: the row that does not match must not switch off what the matching one has switched
        // on.
        view->Elements().push_back({ProgressItemStatus::Completed, {doneMark}});
        view->Elements().push_back({ProgressItemStatus::Rewarded, {doneMark}});
        row->SetActive(true);
        return view;
    }
    // Joins the numbers of the active status objects, so "3" means exactly that one is on, and two
    // left on together would read "03". The shared done mark is not part of the string and is
    // checked separately.
    std::string ShownStatuses() const {
        std::string shown;
        for (int s = 0; s <= 4; ++s)
            if (statusObjects[s]->ActiveSelf()) shown += std::to_string(s);
        return shown;
    }
    // Builds new config and data records on each call, though the id is the same every time. An
    // unlockAt of 0 gives a quest without a cooldown, and the claim function resolves at once.
    static Core::QuestEntry Quest(int progress, int target, std::int64_t unlockAt = 0) {
        auto config = std::make_shared<SharedData::QuestConfig>();
        config->id = "win";
        config->titleKey = "#quest_title";
        config->descriptionKey = "#quest_text";
        config->targetAmount = target;
        config->reward = 40;
        config->repeatable = true;
        auto data = std::make_shared<SharedData::QuestData>();
        data->id = "win";
        data->progress = progress;
        data->unlockTimestamp = unlockAt;
        return {config, data, [] { return Promises::Promise<>::Resolved(); }};
    }
    ::Test::LogCapture log;
    Clock* clock = nullptr;
    Engine::UI::Text* title = nullptr;
    Engine::UI::Text* description = nullptr;
    Engine::UI::Text* reward = nullptr;
    Engine::UI::Text* progressText = nullptr;
    Engine::UI::Image* bar = nullptr;
    Engine::GameObject* statusObjects[5] = {};
    Engine::GameObject* doneMark = nullptr;

private:
    Core::EngineLogger logger_;
    std::unique_ptr<::Test::Stubs::StubManifest> manifest_;
    Engine::GameObject* canvas_ = nullptr;
};

TEST_F(ProgressViewsTest, AQuestEntryShowsItsTextsRewardProgressAndStatus) {
    auto* view = MakeEntry<QuestView>();
    std::vector<std::string> setups;
    auto connection =
        view->OnQuestSetup().Subscribe([&](const SharedData::QuestData& d) { setups.push_back(d.id); });
    // The target fills the title's placeholder, so 5 gives "Win 5 levels", and 3 of 5 fills the
    // bar to 0.6.
    view->SetUp(Quest(3, 5));
    EXPECT_EQ(title->GetText(), "Win 5 levels");
    EXPECT_EQ(description->GetText(), "Play and win");
    EXPECT_EQ(reward->GetText(), "40");
    EXPECT_EQ(progressText->GetText(), "3/5");
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0.6f);
    EXPECT_EQ(ShownStatuses(), "0");
    EXPECT_FALSE(doneMark->ActiveSelf());
    EXPECT_EQ(setups, std::vector<std::string>{"win"});
    // Binds the same view a second time, so the object for status 0 has to go off as the one for
    // status 1 comes on.
    view->SetUp(Quest(5, 5));
    EXPECT_EQ(ShownStatuses(), "1");
    EXPECT_TRUE(doneMark->ActiveSelf());  // listed under Completed and Rewarded
}

TEST_F(ProgressViewsTest, ACoolingQuestCountsDownAndShowsItsNextStatusPastTheUnlockTime) {
    auto* view = MakeEntry<QuestView>();
    Engine::UI::Text* cooldown = Label(view->Owner(), "Cooldown");
    // The label is handed over before SetUp, since its first text is checked right after the
    // binding, before the clock has ticked.
    view->SetCooldownText(cooldown);
    view->SetUp(Quest(0, 5, Clock::start + 90));
    EXPECT_EQ(ShownStatuses(), "3");
    EXPECT_EQ(cooldown->GetText(), Utils::UIExtentions::ToTimerString(std::int64_t{90}));
    EXPECT_TRUE(view->ListensToClock());
    clock->now.SetValue(Clock::start + 1);
    EXPECT_EQ(cooldown->GetText(), Utils::UIExtentions::ToTimerString(std::int64_t{89}));
    // One second past the unlock at start + 90. The view has to work out the status again from the
    // moved clock, going from 3 to 0, and drop its subscription in the same tick.
    clock->now.SetValue(Clock::start + 91);  // the first tick past the unlock time
    EXPECT_EQ(ShownStatuses(), "0");
    EXPECT_FALSE(view->ListensToClock());
}

TEST_F(ProgressViewsTest, RebindingAnEntryLeavesAtMostOneClockSubscriptionForItsCurrentQuest) {
    auto* view = MakeEntry<QuestView>();
    Engine::UI::Text* cooldown = Label(view->Owner(), "Cooldown");
    view->SetCooldownText(cooldown);
    // Kept in a variable so that both bindings below get the very same config and data records,
    // which two calls of Quest would not give.
    const Core::QuestEntry cooling = Quest(0, 5, Clock::start + 90);
    view->SetUp(cooling);
    view->SetUp(cooling);  // the same quest again: still one subscription
    clock->now.SetValue(Clock::start + 2);
    EXPECT_EQ(cooldown->GetText(), Utils::UIExtentions::ToTimerString(std::int64_t{88}));
    // Rebound to a quest without cooldown: it stops listening (a second subscription left by the
    // repeated set-up would still rewrite the text below).
    view->SetUp(Quest(1, 5));
    EXPECT_FALSE(view->ListensToClock());
    cooldown->SetText("untouched");
    clock->now.SetValue(Clock::start + 3);
    EXPECT_EQ(cooldown->GetText(), "untouched");
    // The view pointer is dangling from here on. The tick that follows has no expectation of its
    // own: it would call into the destroyed entry if the subscription had outlived it.
    Engine::DestroyImmediate(view->Owner());
    clock->now.SetValue(Clock::start + 4);  // a destroyed entry is not called
}

TEST_F(ProgressViewsTest, AnAchievementShowsItsStepsAsStarsOnlyWithSeveralSteps) {
    auto* view = MakeEntry<AchievementView>();
    Engine::GameObject* starsObject = MakeRect("Stars", view->Owner());
    auto* stars = starsObject->AddComponent<Utils::UI::StarBar>();
    auto* set = starsObject->AddComponent<Utils::UI::ElementSet>();
    Engine::GameObject* star = MakeRect("Star", starsObject, {0, 0}, {10, 10});
    Engine::GameObject* lit = Engine::GameObject::Create("Lit", star);
    auto* element = star->AddComponent<Utils::UI::StarElement>();
    element->SetActiveStar(lit);
    // The set makes its stars from this element, so the template, the set and the bar are wired
    // together before the view is bound.
    set->SetTemplate(element);
    stars->SetStarsSet(set);
    view->SetStarBar(stars);

    auto config = std::make_shared<SharedData::AchievementConfig>();
    config->id = "collector";
    config->titleKey = "#collect";
    config->steps = {{10, 0, 5}, {20, 0, 10}, {30, 0, 20}};
    auto data = std::make_shared<SharedData::AchievementData>(config->CreateAchievement());
    data->id = "collector";
    data->currentStep = 1;
    // Two step records against three configured steps: the expected total of 3 can therefore come
    // only from the config, and the 1 from currentStep.
    data->steps = {{true, 5}, {false, 3}};
    view->SetUp({config, data, [] { return Promises::Promise<>::Resolved(); }});
    EXPECT_TRUE(starsObject->ActiveSelf());
    EXPECT_EQ(stars->Value(), (std::pair<int, int>{1, 3}));
    // An index equal to the number of steps has no step of its own. The view must cope with it and
    // show 3 of 3.
    data->currentStep = 3;  // past the last step: every step rewarded
    view->SetUp({config, data, [] { return Promises::Promise<>::Resolved(); }});
    EXPECT_EQ(stars->Value(), (std::pair<int, int>{3, 3}));
    // The config is shared with the view's entry, so it is shortened in place, and currentStep
    // goes back to 0 to stay inside the one step that is left.
    config->steps.resize(1);
    data->currentStep = 0;
    view->SetUp({config, data, [] { return Promises::Promise<>::Resolved(); }});
    EXPECT_FALSE(starsObject->ActiveSelf());
}

}  // namespace
}  // namespace Brevanto::ProgressTracker::UI::Testing
