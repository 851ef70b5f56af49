#include "platform/ui/ScrollRect.h"

#include <cmath>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/UiTestSupport.h"

namespace Engine::UI {
namespace {

using Testing::UiTest;

class ScrollRectTest : public UiTest {
protected:
    ScrollRectTest() {
        canvas = MakeCanvas();
        // A 100x300 view at the screen centre over a 1000-high list anchored to its top.
        GameObject* view = MakeRect("Scroll", canvas, {0, 0}, {100, 300});
        view->AddComponent<Image>();
        view->AddComponent<RectMask2D>();
        scroll = view->AddComponent<ScrollRect>();
        content = RT(MakeRect("Content", view));
        content->SetLayout({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1000});
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
        scroll->SetInertia(false);
        scroll->OnValueChanged().AddListener([this](Vector2 p) { values.push_back(p.y); });
    }
    // Drags from the view's centre, first past the drag threshold, then by `dy` more.
    void Drag(float dy) {
        input.Press({400, 300});
        Frame();
        input.MoveTo({400, 320});
        Frame();
        input.MoveTo({400, 320 + dy});
        Frame();
        input.Release();
        Frame();
    }
    GameObject* canvas;
    ScrollRect* scroll;
    RectTransform* content;
    std::vector<float> values;
};

TEST_F(ScrollRectTest, DraggingMovesTheContentWithinItsEnds) {
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);
    Drag(100);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 100.0f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 600.0f / 700.0f, 1e-5f);
    EXPECT_FALSE(values.empty());
    EXPECT_NEAR(values.back(), 600.0f / 700.0f, 1e-5f);
    Drag(-500);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 0.0f);
    Drag(5000);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 700.0f);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.0f);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().x, 0.0f);
}

TEST_F(ScrollRectTest, NormalizedPositionPlacesTheContent) {
    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_NEAR(content->AnchoredPosition().y, 700.0f, 1e-3f);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(content->AnchoredPosition().y, 350.0f, 1e-3f);
    scroll->SetNormalizedPosition({0.3f, 1.0f});
    EXPECT_NEAR(content->AnchoredPosition().y, 0.0f, 1e-3f);
    // Content no wider than the view sits still across.
    EXPECT_FLOAT_EQ(scroll->HorizontalNormalizedPosition(), 0.0f);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().x, 0.0f);

    // Content smaller than the view stays where its pivot puts it, even when pushed.
    content->SetSizeDelta({0, 100});
    content->SetAnchoredPosition({0, -40});
    Frame();
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 0.0f);
}

TEST_F(ScrollRectTest, ReleasedContentGlidesAndSlowsDown) {
    scroll->SetInertia(true);
    input.Press({400, 300});
    Frame();
    input.MoveTo({400, 320});
    Frame();
    for (int i = 1; i <= 3; ++i) {
        input.MoveTo({400, 320.0f + 20.0f * i});
        Frame();
    }
    input.Release();
    Frame();
    const float released = content->AnchoredPosition().y;
    EXPECT_GT(scroll->Velocity().y, 0.0f);
    Frame(10);
    const float later = content->AnchoredPosition().y;
    EXPECT_GT(later, released);
    const float speed = scroll->Velocity().y;
    Frame(10);
    EXPECT_LT(scroll->Velocity().y, speed);
    driver.AdvanceReal(10.0);
    EXPECT_FLOAT_EQ(scroll->Velocity().y, 0.0f);
    EXPECT_LE(content->AnchoredPosition().y, 700.0f);
}

TEST_F(ScrollRectTest, WheelScrollsByItsSensitivity) {
    scroll->SetScrollSensitivity(20.0f);
    input.MoveTo({400, 300});
    input.Wheel({0, -1});  // towards the user: further down the list
    Frame();
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 20.0f);
    input.Wheel({0, 3});
    Frame();
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 0.0f);
}

TEST_F(ScrollRectTest, AButtonInTheListLosesItsClickWhenTheListIsDragged) {
    GameObject* item = MakeRect("Item", content->Owner());
    RT(item)->SetLayout({0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -50}, {100, 60});
    item->AddComponent<Image>();
    Button* button = item->AddComponent<Button>();
    int clicks = 0;
    button->OnClick().AddListener([&] { ++clicks; });
    // The item's centre is 50 below the list's top, at screen y 450 - 50.
    input.Tap({400, 400});
    Frame(2);
    EXPECT_EQ(clicks, 1);
    input.Press({400, 400});
    Frame();
    input.MoveTo({400, 430});
    Frame();
    input.MoveTo({400, 440});
    Frame();
    input.Release();
    Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 10.0f);
}

}  // namespace
}  // namespace Engine::UI
