// The outside offer wall's scene button: hidden once the modules have started when there is no
// offer-wall module (as in this system), else its two states follow the offer's availability and
// a click opens the wall only when an offer is ready.

#include "rewards/offerwall/OpenOfferWallButton.h"

#include <gtest/gtest.h>

#include "core/interfaces/IOfferWall.h"
#include "platform/ui/UiTypes.h"
#include "rewards/offerwall/OfferWallFixture.h"

namespace Brevanto::Quarvex::Testing {
namespace {

using FyberManager::OpenOfferWallButton;

// Plays the outside wall: availability is a value the test sets, and Show only counts its calls.
// The application creates the module itself, so the test reaches it through the static instance,
// which is null once the module is destroyed.
class TestOfferWall : public Core::Module, public Core::IOfferWall {
public:
    static inline int shows = 0;
    static inline TestOfferWall* instance = nullptr;
    Core::StatefulEvent<bool> available{false};

    TestOfferWall() { instance = this; }
    ~TestOfferWall() override { instance = nullptr; }
    Engine::Event<>& OnWallClosed() override { return plain_; }
    Engine::Event<>& OnWallOpened() override { return plain_; }
    bool Show() override {
        ++shows;
        return true;
    }
    Core::IStatefulEvent<bool>& IsOfferAvailable() override { return available; }

private:
    Engine::Event<> plain_;
};

class OpenOfferWallButtonTest : public OfferWallFixture {
protected:
    // Registration comes before StartWith, which is given the module by its text name. The counter
    // is static and outlives a test, so it is reset here.
    OpenOfferWallButtonTest() {
        Engine::UI::RegisterTypes();
        Engine::Reflect::Registry::Global()
            .Register<TestOfferWall>("Brevanto.Quarvex.Testing.TestOfferWall")
            .Base<Core::Module>()
            .Implements<Core::IOfferWall>();
        TestOfferWall::shows = 0;
    }

    // The button as a scene holds it, started before the application.
    void MakeButton() {
        object = Engine::GameObject::Create("OfferWallButton");
        loading = Engine::GameObject::Create("Loading", object);
        ready = Engine::GameObject::Create("Ready", object);
        button = object->AddComponent<Engine::UI::Button>();
        object->AddComponent<OpenOfferWallButton>()->SetParts(loading, ready, button);
        // Lets the button start now, so that its wait for the modules is in place before
        // StartWith.
        driver.Step();
    }

    Engine::GameObject* object = nullptr;
    Engine::GameObject* loading = nullptr;
    Engine::GameObject* ready = nullptr;
    Engine::UI::Button* button = nullptr;
};

// The object stays active until the application has started: it is the callback for
// ModulesInitialized that finds no IOfferWall and switches it off.
TEST_F(OpenOfferWallButtonTest, WithoutAnOfferWallModuleTheButtonHidesOnceTheModulesStarted) {
    MakeButton();
    EXPECT_TRUE(object->ActiveSelf());
    StartWith({});
    EXPECT_FALSE(object->ActiveSelf());
}

TEST_F(OpenOfferWallButtonTest, ItsStatesFollowTheOfferAndAClickOpensOnlyAReadyWall) {
    MakeButton();
    StartWith({{"Brevanto.Quarvex.Testing.TestOfferWall", "Brevanto.Core.IOfferWall"}});
    ASSERT_NE(TestOfferWall::instance, nullptr);
    EXPECT_TRUE(object->ActiveSelf());
    EXPECT_TRUE(loading->ActiveSelf());
    EXPECT_FALSE(ready->ActiveSelf());
    // The click is raised directly, although the ready object is hidden, so OnClick itself has to
    // refuse it.
    button->OnClick().Invoke();
    EXPECT_EQ(TestOfferWall::shows, 0);

    TestOfferWall::instance->available.SetValue(true);
    EXPECT_FALSE(loading->ActiveSelf());
    EXPECT_TRUE(ready->ActiveSelf());
    button->OnClick().Invoke();
    EXPECT_EQ(TestOfferWall::shows, 1);

    // Withdrawing the offer runs Apply with false, which swaps the two objects back; the click is
    // then ignored and the count stays at 1.
    TestOfferWall::instance->available.SetValue(false);
    button->OnClick().Invoke();
    EXPECT_EQ(TestOfferWall::shows, 1);
    EXPECT_TRUE(loading->ActiveSelf());
}

}  // namespace
}  // namespace Brevanto::Quarvex::Testing
