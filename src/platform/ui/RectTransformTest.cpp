#include "platform/ui/RectTransform.h"

#include <nlohmann/json.hpp>

#include "platform/assets/PrefabReader.h"
#include "platform/reflect/Instantiate.h"
#include "platform/ui/UiTestSupport.h"

namespace Engine::UI {
namespace {

using Testing::UiTest;

void ExpectNear(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}
void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

class RectTransformTest : public UiTest {
protected:
    RectTransformTest() {
        canvas = MakeCanvas();
        // A 200x100 parent whose rectangle starts at its origin, placed at the screen's centre.
        parent = MakeRect("Parent", canvas);
        RT(parent)->SetLayout({0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {200.0f, 100.0f});
    }
    GameObject* canvas;
    GameObject* parent;
};

struct LayoutCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect rect;
    Vector2 localPosition;
};

TEST_F(RectTransformTest, RectAndLocalPositionFollowAnchorsAndPivot) {
    const LayoutCase cases[] = {
        {"centre point",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {50, 20},
         {-25, -10, 50, 20},
         {100, 50}},
        {"bottom-left", {0, 0}, {0, 0}, {0, 0}, {10, 5}, {50, 20}, {0, 0, 50, 20}, {10, 5}},
        {"stretch both", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, {-90, -45, 180, 90}, {100, 50}},
        {"top-right", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {40, 30}, {-40, -30, 40, 30}, {195, 95}},
        {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 30}, {-100, -30, 200, 30}, {100, 90}},
        {"partial stretch", {0.25f, 0}, {0.75f, 1}, {0, 0.5f}, {3, 0}, {10, 0}, {0, -50, 110, 100}, {53, 50}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform* rt = RT(MakeRect(c.name, parent));
        rt->SetLayout(c.anchorMin, c.anchorMax, c.pivot, c.anchoredPosition, c.sizeDelta);
        ExpectRect(rt->Rect(), c.rect);
        ExpectNear(Vector2(rt->LocalPosition()), c.localPosition);
        // The parent's origin sits at the screen's centre (400, 300).
        const auto corners = rt->WorldCorners();
        ExpectNear(Vector2(corners[0]), Vector2(400, 300) + c.localPosition + c.rect.Min());
        ExpectNear(Vector2(corners[2]), Vector2(400, 300) + c.localPosition + c.rect.Max());
    }
}

TEST_F(RectTransformTest, ChildrenFollowTheirParentsRectangle) {
    RectTransform* stretched = RT(MakeRect("Stretched", parent));
    stretched->SetLayout({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    RectTransform* centred = RT(MakeRect("Centred", parent, {5, 5}, {10, 10}));
    RectTransform* grandchild = RT(MakeRect("Grandchild", stretched->Owner()));
    grandchild->SetLayout({0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 8});

    RT(parent)->SetSizeDelta({400, 300});
    ExpectRect(stretched->Rect(), {-200, -150, 400, 300});
    ExpectNear(Vector2(stretched->LocalPosition()), {200, 150});
    ExpectNear(centred->AnchoredPosition(), {5, 5});
    ExpectNear(Vector2(centred->LocalPosition()), {205, 155});
    ExpectRect(grandchild->Rect(), {-200, 0, 400, 8});
    ExpectNear(Vector2(grandchild->LocalPosition()), {0, -150});
}

TEST_F(RectTransformTest, MovingTheLocalPositionMovesTheAnchoredPosition) {
    RectTransform* rt = RT(MakeRect("Child", parent, {0, 0}, {10, 10}));
    rt->SetLocalPosition({130, 70, 4});
    ExpectNear(rt->AnchoredPosition(), {30, 20});
    EXPECT_FLOAT_EQ(rt->AnchoredPosition3D().z, 4.0f);
    rt->SetPosition({400, 300, 0});
    ExpectNear(rt->AnchoredPosition(), {-100, -50});
}

TEST_F(RectTransformTest, SizingHelpersKeepAnchors) {
    RectTransform* rt = RT(MakeRect("Child", parent));
    rt->SetLayout({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 150);
    EXPECT_FLOAT_EQ(rt->SizeDelta().x, -50.0f);
    EXPECT_FLOAT_EQ(rt->Rect().width, 150.0f);
    EXPECT_EQ(rt->AnchorMax(), Vector2(1, 1));

    rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 10, 30);
    EXPECT_EQ(rt->AnchorMin().y, 1.0f);
    EXPECT_EQ(rt->AnchorMax().y, 1.0f);
    EXPECT_FLOAT_EQ(rt->AnchoredPosition().y, -10.0f - 30.0f * 0.5f);
    // The top edge is 10 below the parent's top.
    EXPECT_FLOAT_EQ(rt->LocalPosition().y + rt->Rect().YMax(), 90.0f);

    rt->SetOffsetMin({4, 6});
    rt->SetOffsetMax({-8, -2});
    ExpectNear(rt->OffsetMin(), {4, 6});
    ExpectNear(rt->OffsetMax(), {-8, -2});
}

TEST_F(RectTransformTest, ReparentingKeepsTheWorldPoseOrTheAnchoredPosition) {
    GameObject* other = MakeRect("Other", canvas, {-300, -200}, {50, 50});
    RectTransform* rt = RT(MakeRect("Child", parent, {20, 10}, {10, 10}));
    const auto before = rt->WorldCorners();
    rt->SetParent(RT(other), true);
    const auto after = rt->WorldCorners();
    ExpectNear(Vector2(after[0]), Vector2(before[0]));

    RectTransform* kept = RT(MakeRect("Kept", parent, {20, 10}, {10, 10}));
    kept->SetParent(RT(other), false);
    ExpectNear(kept->AnchoredPosition(), {20, 10});
    ExpectNear(Vector2(kept->LocalPosition()), {20, 10});
}

TEST_F(RectTransformTest, ReplacingAPlainTransformKeepsTheLocalPose) {
    GameObject* o = GameObject::Create("Plain", parent);
    o->Transform()->SetLocalPosition({30, 40, 2});
    o->Transform()->SetLocalScale({2, 2, 2});
    RectTransform* rt = o->AddComponent<RectTransform>();
    EXPECT_EQ(rt->LocalPosition(), Vector3(30, 40, 2));
    EXPECT_EQ(rt->LocalScale(), Vector3(2, 2, 2));
    // Point anchors at the parent's centre (100, 50).
    ExpectNear(rt->AnchoredPosition(), {-70, -10});
}

TEST_F(RectTransformTest, RotatedRectanglesHitTestInTheirOwnPlane) {
    RectTransform* rt = RT(MakeRect("Rotated", canvas, {0, 0}, {100, 20}));
    rt->SetLocalEulerAngles({0, 0, 90});
    const auto corners = rt->WorldCorners();
    // Turned a quarter: 20 wide and 100 high on the screen.
    EXPECT_NEAR(std::fabs(corners[2].x - corners[0].x), 20.0f, 1e-3f);
    EXPECT_NEAR(std::fabs(corners[2].y - corners[0].y), 100.0f, 1e-3f);
    EXPECT_TRUE(rt->ContainsScreenPoint({400, 340}));
    EXPECT_FALSE(rt->ContainsScreenPoint({440, 300}));
    Vector2 local;
    ASSERT_TRUE(rt->ScreenPointToLocalPoint({400, 340}, local));
    ExpectNear(local, {40, 0});
}

TEST_F(RectTransformTest, PrefabDataSetsTheLayoutAndClonesKeepIt) {
    const auto json = nlohmann::json::parse(R"({
        "name": "Panel",
        "transform": {"$type": "Engine.UI.RectTransform",
                      "anchorMin": {"x": 0, "y": 0}, "anchorMax": {"x": 1, "y": 0},
                      "pivot": {"x": 0.5, "y": 0}, "anchoredPosition": {"x": 0, "y": 12},
                      "sizeDelta": {"x": -40, "y": 60}},
        "children": [{"name": "Label",
                      "transform": {"$type": "Engine.UI.RectTransform",
                                    "anchorMin": {"x": 0, "y": 0}, "anchorMax": {"x": 1, "y": 1},
                                    "sizeDelta": {"x": -10, "y": -10}}}]
    })");
    GameObject* prefab = Assets::PrefabReader::BuildTemplate(json);
    ASSERT_NE(prefab, nullptr);
    GameObject* clone = Instantiate(prefab, parent);
    ASSERT_NE(clone, nullptr);
    RectTransform* rt = RT(clone);
    ASSERT_NE(rt, nullptr);
    ExpectNear(rt->AnchoredPosition(), {0, 12});
    ExpectRect(rt->Rect(), {-80, 0, 160, 60});
    ExpectNear(Vector2(rt->LocalPosition()), {100, 12});
    RectTransform* label = RT(clone->Find("Label"));
    ASSERT_NE(label, nullptr);
    ExpectRect(label->Rect(), {-75, -25, 150, 50});
}

}  // namespace
}  // namespace Engine::UI
