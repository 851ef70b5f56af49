// The Facebook login and account-link buttons over test doubles of the Facebook modules.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/Text.h"
#include "ui/cloud/CloudTestSupport.h"
#include "ui/cloud/FacebookButtons.h"
#include "ui/stock/PopUpWindow.h"

namespace Brevanto::Utils::UI::Testing {
namespace {

using FacebookPtr = std::shared_ptr<Core::FacebookProfile>;

// Fixture for both buttons: Start registers the Facebook doubles a test asks for, the Make methods
// build a button with its parts, and the Looks methods compare the parts on screen with one named
// state. The part pointers are shared by both Make methods, so after a second button is made they
// point at that one's parts.
class FacebookButtonsTest : public CloudTest {
protected:
    // Either double can be left out, which is how a test gets a button whose module is absent.
    // Some tests make the button before this call and others after it, so both orders are
    // exercised.
    void Start(bool withProfileModule, bool withCloudModule) {
        std::vector<Core::ModuleLink> extra;
        if (withProfileModule)
            extra.push_back(Link("Test.Cloud.ScriptedFacebookProfile", "Brevanto.Core.IFacebookProfile"));
        if (withCloudModule)
            extra.push_back(
                Link("Test.Cloud.ScriptedFacebookCloud", "Brevanto.Core.IFacebookCloudAuthentication"));
        StartApp(true, std::move(extra));
    }
    ScriptedFacebookProfile& Sdk() { return Module<ScriptedFacebookProfile, Core::IFacebookProfile>(); }
    ScriptedFacebookCloud& Cloud() {
        return Module<ScriptedFacebookCloud, Core::IFacebookCloudAuthentication>();
    }

    // The object is inactive while the button is added and handed its parts, so the button is not
    // activated before SetParts has run. The "template" text marks a label that the button has not
    // written to.
    FacebookLoginButton* MakeLoginButton() {
        Engine::GameObject* object = MakeRect("Facebook", MakeCanvas());
        status = MakeRect("Status", object)->AddComponent<Engine::UI::Text>();
        status->SetText("template");
        checkmark = MakeRect("Check", object);
        name = MakeRect("Name", object)->AddComponent<Engine::UI::Text>();
        object->SetActive(false);
        auto* button = object->AddComponent<FacebookLoginButton>();
        button->SetParts(status, checkmark, name);
        object->SetActive(true);
        return button;
    }
    // Status, checkmark and name sit under the content object and the indicator beside it, so
    // hiding the content hides all three at once while the indicator stays visible.
    LinkFacebookButton* MakeLinkButton() {
        Engine::GameObject* object = MakeRect("Link", MakeCanvas("Other"));
        loading = MakeRect("Loading", object);
        content = MakeRect("Content", object);
        status = MakeRect("Status", content)->AddComponent<Engine::UI::Text>();
        checkmark = MakeRect("Check", content);
        name = MakeRect("Name", content)->AddComponent<Engine::UI::Text>();
        object->SetActive(false);
        auto* button = object->AddComponent<LinkFacebookButton>();
        button->SetParts({status, loading, checkmark, content, name});
        object->SetActive(true);
        return button;
    }
    // Calls the pointer handler directly with default event data, so no raycast or event system
    // takes part in the click.
    template <class B>
    static void Click(B* button) {
        Engine::UI::PointerEventData data;
        button->OnPointerClick(data);
    }
    // Status, checkmark and name must all agree, which catches a button that updates only some of
    // its parts. Tests pass "..." as the name while the profile's name promise is still open.
    bool LooksLoggedIn(const std::string& shownName) const {
        return status->GetText() == "#logout" && checkmark->ActiveSelf() && name->GetText() == shownName;
    }
    bool LooksLoggedOut() const {
        return status->GetText() == "#login" && !checkmark->ActiveSelf() && name->GetText().empty();
    }
    // Besides the three parts, the loading look must be over: the indicator hidden and the content
    // back.
    bool LooksLinked(const std::string& shownName) const {
        return status->GetText() == "#unlink_account" && checkmark->ActiveSelf() &&
               name->GetText() == shownName && !loading->ActiveSelf() && content->ActiveSelf();
    }
    bool LooksUnlinked() const {
        return status->GetText() == "#link_account" && !checkmark->ActiveSelf() && name->GetText().empty() &&
               !loading->ActiveSelf() && content->ActiveSelf();
    }
    bool LooksLoading() const { return loading->ActiveSelf() && !content->ActiveSelf(); }

    Engine::UI::Text* status = nullptr;
    Engine::GameObject* checkmark = nullptr;
    Engine::UI::Text* name = nullptr;
    Engine::GameObject* loading = nullptr;
    Engine::GameObject* content = nullptr;
    // MakeFacebookProfile puts a fresh promise here on each call, so resolving it afterwards
    // decides when that profile's name arrives.
    PromisePtr<std::string> facebookName;
};

TEST_F(FacebookButtonsTest, WithoutTheModulesTheLoginButtonKeepsItsLookAndTheLinkButtonHides) {
    FacebookLoginButton* login = MakeLoginButton();
    Start(false, false);
    Click(login);
    // Checked before the link button is made, because MakeLinkButton points status at its own
    // label.
    EXPECT_EQ(status->GetText(), "template");
    LinkFacebookButton* link = MakeLinkButton();
    Frame();
    EXPECT_FALSE(link->GameObject()->ActiveSelf());
}

TEST_F(FacebookButtonsTest, LoginShowsTheNameOnceItResolvesAndAFailedLoginStaysLoggedOut) {
    FacebookLoginButton* button = MakeLoginButton();
    Start(true, false);
    EXPECT_TRUE(LooksLoggedOut());
    Click(button);
    ASSERT_EQ(Sdk().logins, 1);
    // A result on which SetSuccess was never called counts as a refused login.
    Core::FacebookAuthResult refused;
    Sdk().pendingLogin->Resolve(refused);
    EXPECT_TRUE(LooksLoggedOut());

    Click(button);
    Core::FacebookAuthResult ok;
    ok.SetSuccess(true);
    ok.SetProfile(MakeFacebookProfile(facebookName));
    // The double gets the profile before the promise resolves, so it already agrees with the
    // answer when the button's callbacks run.
    Sdk().profile = ok.Profile();
    Sdk().pendingLogin->Resolve(ok);
    // The login has been answered but the name has not, so the placeholder stands in until the
    // second promise resolves.
    EXPECT_TRUE(LooksLoggedIn("..."));
    facebookName->Resolve("Ada");
    EXPECT_TRUE(LooksLoggedIn("Ada"));
    // Logged in: the click logs out.
    Click(button);
    EXPECT_EQ(Sdk().logouts, 1);
    EXPECT_TRUE(LooksLoggedOut());
}

TEST_F(FacebookButtonsTest, ANameThatResolvesAfterALogoutLeavesTheLabelEmpty) {
    Start(true, false);
    // Set before the button exists, so the button has to pick up an existing login by itself,
    // without a login event.
    Sdk().profile = MakeFacebookProfile(facebookName);
    FacebookLoginButton* button = MakeLoginButton();
    Frame();
    EXPECT_TRUE(LooksLoggedIn("..."));
    Click(button);  // logs out while the name is still on its way
    // The answer belongs to a profile that is no longer logged in. Writing it would put "Ada"
    // beside a "#login" status.
    facebookName->Resolve("Ada");
    EXPECT_TRUE(LooksLoggedOut());
}

TEST_F(FacebookButtonsTest, TheLoginButtonFollowsLoginsElsewhereUntilDestroyed) {
    FacebookLoginButton* button = MakeLoginButton();
    Start(true, false);
    PromisePtr<std::string> other;
    // Raised on the module without a click, as when some other part of the program logs in.
    Sdk().onLogin.Raise(MakeFacebookProfile(other));
    other->Resolve("Grace");
    EXPECT_TRUE(LooksLoggedIn("Grace"));
    Engine::Destroy(button->GameObject());
    Frame();
    // A count of zero shows that the destroyed button took its handler off the event, so a later
    // login cannot reach it.
    EXPECT_EQ(Sdk().onLogin.Count(), 0);
}

TEST_F(FacebookButtonsTest, LinkingAndUnlinkingGoThroughTheLoadingLook) {
    Start(false, true);
    LinkFacebookButton* button = MakeLinkButton();
    Frame();
    EXPECT_TRUE(LooksUnlinked());
    Click(button);
    EXPECT_TRUE(LooksLoading());
    ASSERT_TRUE(Cloud().pendingLink);
    // The test changes the linked flag by hand, and does so before resolving, so that a state read
    // during the answer already finds the new value.
    Cloud().linked = true;
    Cloud().pendingLink->Resolve(MakeFacebookProfile(facebookName));
    EXPECT_TRUE(LooksLinked("..."));
    facebookName->Resolve("Ada");
    EXPECT_TRUE(LooksLinked("Ada"));

    Click(button);
    EXPECT_TRUE(LooksLoading());
    ASSERT_TRUE(Cloud().pendingUnlink);
    Cloud().linked = false;
    Cloud().pendingUnlink->Resolve();
    EXPECT_TRUE(LooksUnlinked());
    // Every back-end login through Facebook reads the linked state again.
    Cloud().linked = true;
    // This replaces the promise that was resolved with "Ada", which is why the placeholder is
    // expected again below.
    Cloud().profile = MakeFacebookProfile(facebookName);
    Cloud().onLogin.Raise();
    EXPECT_TRUE(LooksLinked("..."));
}

TEST_F(FacebookButtonsTest, ASecondClickOnlyHidesTheIndicatorAndTheAnswerStillLands) {
    Start(false, true);
    LinkFacebookButton* button = MakeLinkButton();
    Frame();
    Click(button);
    // Kept so that the pointer can be compared after the second click; an unchanged pointer means
    // that no new link promise took its place.
    auto link = Cloud().pendingLink;
    Click(button);
    EXPECT_FALSE(loading->ActiveSelf());
    EXPECT_EQ(Cloud().pendingLink, link);  // no second operation
    link->Resolve(MakeFacebookProfile(facebookName));
    EXPECT_TRUE(LooksLinked("..."));
}

TEST_F(FacebookButtonsTest, AFailedUnlinkShowsItsMessageAndKeepsTheLinkedLook) {
    Start(false, true);
    Cloud().linked = true;
    Cloud().profile = MakeFacebookProfile(facebookName);
    // Resolved before the button is made, so the name is expected straight away with no
    // placeholder step.
    facebookName->Resolve("Ada");
    LinkFacebookButton* button = MakeLinkButton();
    Frame();
    EXPECT_TRUE(LooksLinked("Ada"));
    Click(button);
    // The linked flag stays true here, so the button has to return from the loading look to the
    // linked one.
    Cloud().pendingUnlink->Reject(
        std::make_exception_ptr(std::runtime_error("Cannot unlink facebook account! Not connected!")));
    EXPECT_TRUE(LooksLinked("Ada"));
    // Gives the pop-up time to open before its state and message are read.
    Settle();
    PopUpWindow& box = W<PopUpWindow>();
    ASSERT_TRUE(box.IsShown());
    EXPECT_EQ(box.GameObject()->Find("Message")->GetComponent<Engine::UI::Text>()->PlainText(),
              "Cannot unlink facebook account! Not connected!");
    // The failure has to reach the log as an exception as well as the player's screen.
    EXPECT_FALSE(log.Lines(Engine::Log::Level::Exception).empty());
}

}  // namespace
}  // namespace Brevanto::Utils::UI::Testing
