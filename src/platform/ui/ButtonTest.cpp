#include "platform/ui/Button.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "platform/assets/PrefabReader.h"
#include "platform/reflect/Instantiate.h"
#include "platform/reflect/Registry.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTestSupport.h"

namespace Engine::UI {
namespace {

using Testing::UiTest;

// Something template data can bind a button to, by method name.
class ClickReceiver : public Behaviour {
public:
    void Ping() { calls.push_back("Ping"); }
    void Count(int32_t n) { calls.push_back("Count " + std::to_string(n)); }
    void Say(const std::string& text) { calls.push_back("Say " + text); }
    void Take(Engine::Transform* t) { calls.push_back("Take " + (t ? t->Name() : std::string("null"))); }
    void Toggle(bool on) { calls.push_back(on ? "Toggle on" : "Toggle off"); }
    static void DeclareType(Reflect::TypeBuilder<ClickReceiver>& type) {
        type.Base<Behaviour>()
            .Method("Ping", &ClickReceiver::Ping)
            .Method("Count", &ClickReceiver::Count)
            .Method("Say", &ClickReceiver::Say)
            .Method("Take", &ClickReceiver::Take)
            .Method("Toggle", &ClickReceiver::Toggle);
    }
    std::vector<std::string> calls;
};

class ButtonTest : public UiTest {
protected:
    ButtonTest() {
        Reflect::Registry::Global().Register<ClickReceiver>("Test.UI.ClickReceiver");
        canvas = MakeCanvas();
        GameObject* o = MakeRect("Button", canvas, {0, 0}, {120, 40});
        image = o->AddComponent<Image>();
        button = o->AddComponent<Button>();
        receiver = GameObject::Create("Receiver")->AddComponent<ClickReceiver>();
    }
    PersistentCall Call(std::string method, PersistentListenerMode mode) {
        PersistentCall call;
        call.target = receiver->Owner();
        call.targetType = "Test.UI.ClickReceiver";
        call.methodName = std::move(method);
        call.mode = mode;
        return call;
    }
    void Click() {
        input.Tap({400, 300});
        Frame(2);
    }
    GameObject* canvas;
    Image* image;
    Button* button;
    ClickReceiver* receiver;
};

TEST_F(ButtonTest, CodeListenersRunInOrderUntilRemoved) {
    std::vector<std::string> order;
    const ListenerId first = button->OnClick().AddListener([&] { order.push_back("first"); });
    button->OnClick().AddListener(receiver, &ClickReceiver::Ping);
    button->OnClick().AddListener(receiver, &ClickReceiver::Ping);
    button->OnClick().AddListener([&] { order.push_back("last"); });
    Click();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "last"}));
    EXPECT_EQ(receiver->calls.size(), 2u);

    button->OnClick().RemoveListener(receiver, &ClickReceiver::Ping);
    button->OnClick().RemoveListener(first);
    order.clear();
    Click();
    EXPECT_EQ(order, (std::vector<std::string>{"last"}));
    EXPECT_EQ(receiver->calls.size(), 2u);
    EXPECT_EQ(button->OnClick().ListenerCount(), 1);
}

TEST_F(ButtonTest, ListenersChangedDuringAClickTakeEffectNextTime) {
    std::vector<std::string> order;
    ListenerId second = 0;
    button->OnClick().AddListener([&] {
        order.push_back("a");
        button->OnClick().RemoveListener(second);
        button->OnClick().AddListener([&] { order.push_back("added"); });
    });
    second = button->OnClick().AddListener([&] { order.push_back("b"); });
    button->Press();
    EXPECT_EQ(order, (std::vector<std::string>{"a"}));
    order.clear();
    button->Press();
    EXPECT_EQ(order, (std::vector<std::string>{"a", "added"}));
}

TEST_F(ButtonTest, StoredListenersCallMethodsByNameBeforeCodeListeners) {
    ::Test::LogCapture log;
    button->OnClick().AddListener([&] { receiver->calls.push_back("code"); });
    auto& stored = button->OnClick();
    stored.AddPersistentListener(Call("Ping", PersistentListenerMode::Void));
    PersistentCall count = Call("Count", PersistentListenerMode::Int);
    count.intArgument = 7;
    stored.AddPersistentListener(count);
    PersistentCall say = Call("Say", PersistentListenerMode::String);
    say.stringArgument = "hi";
    stored.AddPersistentListener(say);
    PersistentCall take = Call("Take", PersistentListenerMode::Object);
    take.objectArgument = canvas;
    stored.AddPersistentListener(take);
    PersistentCall toggle = Call("Toggle", PersistentListenerMode::Bool);
    toggle.boolArgument = true;
    stored.AddPersistentListener(toggle);
    PersistentCall hide;
    hide.target = receiver->Owner();
    hide.methodName = "SetActive";
    hide.mode = PersistentListenerMode::Bool;
    stored.AddPersistentListener(hide);
    EXPECT_EQ(stored.GetPersistentEventCount(), 6);

    Click();
    EXPECT_EQ(receiver->calls,
              (std::vector<std::string>{"Ping", "Count 7", "Say hi", "Take Canvas", "Toggle on", "code"}));
    EXPECT_FALSE(receiver->Owner()->ActiveSelf());
    EXPECT_EQ(log.Count(Log::Level::Error), 0);

    // Removing code listeners leaves the stored ones.
    button->OnClick().RemoveAllListeners();
    receiver->Owner()->SetActive(true);
    receiver->calls.clear();
    button->Press();
    EXPECT_EQ(receiver->calls.size(), 5u);
}

TEST_F(ButtonTest, BrokenStoredListenersAreLoggedAndSkipped) {
    ::Test::LogCapture log;
    button->OnClick().AddPersistentListener(Call("NoSuchMethod", PersistentListenerMode::Void));
    button->OnClick().AddPersistentListener(Call("Count", PersistentListenerMode::String));  // wrong argument
    PersistentCall unknown = Call("Ping", PersistentListenerMode::Void);
    unknown.targetType = "Test.UI.Missing";
    button->OnClick().AddPersistentListener(unknown);
    button->OnClick().AddPersistentListener(Call("Ping", PersistentListenerMode::Void));
    button->Press();
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Ping"}));
    EXPECT_EQ(log.Count(Log::Level::Error), 3);
    EXPECT_TRUE(log.HasSubstring("NoSuchMethod"));

    // A target that is gone is skipped quietly.
    log.Clear();
    DestroyImmediate(receiver->Owner());
    button->Press();
    EXPECT_EQ(log.Count(Log::Level::Error), 0);
}

TEST_F(ButtonTest, OnlyInteractableButtonsClick) {
    int clicks = 0;
    button->OnClick().AddListener([&] { ++clicks; });
    button->SetInteractable(false);
    Click();
    EXPECT_EQ(clicks, 0);
    button->SetInteractable(true);
    CanvasGroup* group = canvas->AddComponent<CanvasGroup>();
    group->SetInteractable(false);
    Click();
    EXPECT_EQ(clicks, 0);
    group->SetInteractable(true);
    Click();
    EXPECT_EQ(clicks, 1);
    button->SetEnabled(false);
    button->Press();
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, TintFadesBetweenStates) {
    ColorBlock colors = button->Colors();
    colors.highlightedColor = {0.8f, 0.8f, 0.8f, 1};
    colors.pressedColor = {0.4f, 0.4f, 0.4f, 1};
    colors.disabledColor = {1, 1, 1, 0.5f};
    colors.fadeDuration = 0.1f;
    button->SetColors(colors);
    EXPECT_EQ(button->TargetGraphic(), image);
    EXPECT_EQ(image->TintColor(), Color::White());

    input.MoveTo({400, 300});
    Frame();
    EXPECT_EQ(button->CurrentSelectionState(), Selectable::SelectionState::Highlighted);
    driver.AdvanceReal(0.2);
    EXPECT_NEAR(image->TintColor().r, 0.8f, 1e-5f);

    input.Press({400, 300});
    Frame();
    EXPECT_EQ(button->CurrentSelectionState(), Selectable::SelectionState::Pressed);
    // Three frames of 1/60 s into a fade of 0.1 s from 0.8 to 0.4.
    Frame(3);
    EXPECT_NEAR(image->TintColor().r, 0.8f - 0.4f * 0.5f, 0.01f);
    driver.AdvanceReal(0.2);
    EXPECT_NEAR(image->TintColor().r, 0.4f, 1e-5f);

    input.Release();
    button->SetInteractable(false);
    driver.AdvanceReal(0.2);
    EXPECT_EQ(button->CurrentSelectionState(), Selectable::SelectionState::Disabled);
    EXPECT_NEAR(image->TintColor().a, 0.5f, 1e-5f);
    EXPECT_NEAR(image->DrawColor().a, 0.5f, 1e-5f);
}

TEST_F(ButtonTest, TemplateListenersPointAtEachClonesOwnTarget) {
    const auto json = nlohmann::json::parse(R"({
        "name": "Card",
        "transform": {"$type": "Engine.UI.RectTransform", "sizeDelta": {"x": 100, "y": 100}},
        "components": [
            {"$type": "Engine.UI.Image"},
            {"$type": "Engine.UI.Button",
             "onClick": {"persistentCalls": [
                 {"target": "#recv", "targetType": "Test.UI.ClickReceiver", "methodName": "Say", "mode": 5,
                  "stringArgument": "card"}]}}
        ],
        "children": [{"name": "Receiver", "id": "recv", "components": [{"$type": "Test.UI.ClickReceiver"}]}]
    })");
    GameObject* prefab = Assets::PrefabReader::BuildTemplate(json);
    GameObject* one = Instantiate(prefab, canvas);
    GameObject* two = Instantiate(prefab, canvas);
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    auto* receiverOne = one->Find("Receiver")->GetComponent<ClickReceiver>();
    auto* receiverTwo = two->Find("Receiver")->GetComponent<ClickReceiver>();
    auto* receiverTemplate = prefab->Find("Receiver")->GetComponent<ClickReceiver>();
    RT(two)->SetAnchoredPosition({200, 0});
    // A tap on the first card.
    input.Tap({400, 300});
    Frame(2);
    EXPECT_EQ(receiverOne->calls, (std::vector<std::string>{"Say card"}));
    EXPECT_TRUE(receiverTwo->calls.empty());
    EXPECT_TRUE(receiverTemplate->calls.empty());
}

}  // namespace
}  // namespace Engine::UI
