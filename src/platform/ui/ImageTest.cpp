#include "platform/ui/Image.h"

#include <cmath>

#include "platform/ui/RawImage.h"
#include "platform/ui/UiTestSupport.h"

namespace Engine::UI {
namespace {

using Testing::UiTest;

class ImageTest : public UiTest {
protected:
    ImageTest() {
        // A 200x100 image whose rectangle spans (0,0)..(200,100) locally.
        GameObject* o = MakeRect("Image", MakeCanvas());
        RT(o)->SetLayout({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {200, 100});
        image = o->AddComponent<Image>();
        image->SetType(Image::Type::Filled);
    }
    UIMesh Mesh() {
        UIMesh mesh;
        image->PopulateMesh(mesh);
        return mesh;
    }
    Image* image;
};

struct FillCase {
    const char* name;
    Image::FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    float areaFraction;
    std::vector<Vector2> inside;   // local points that must be covered
    std::vector<Vector2> outside;  // and points that must not
};

TEST_F(ImageTest, FilledImagesCoverTheirShareOfTheSweep) {
    using M = Image::FillMethod;
    const FillCase cases[] = {
        {"horizontal from left",
         M::Horizontal,
         0,
         true,
         0.25f,
         0.25f,
         {{10, 50}, {49, 99}},
         {{51, 50}, {190, 50}}},
        {"horizontal from right", M::Horizontal, 1, true, 0.25f, 0.25f, {{190, 50}}, {{140, 50}}},
        {"vertical from bottom", M::Vertical, 0, true, 0.5f, 0.5f, {{100, 10}}, {{100, 60}}},
        {"vertical from top", M::Vertical, 1, true, 0.3f, 0.3f, {{100, 90}}, {{100, 60}}},
        {"radial 360 from bottom, clockwise, a quarter",
         M::Radial360,
         0,
         true,
         0.25f,
         0.25f,
         {{50, 25}},
         {{150, 25}, {50, 75}}},
        {"radial 360 from bottom, counter-clockwise",
         M::Radial360,
         0,
         false,
         0.25f,
         0.25f,
         {{150, 25}},
         {{50, 25}}},
        {"radial 360 from top, clockwise, half",
         M::Radial360,
         2,
         true,
         0.5f,
         0.5f,
         {{150, 75}, {150, 25}},
         {{50, 50}}},
        {"radial 360 three quarters",
         M::Radial360,
         0,
         true,
         0.75f,
         0.75f,
         {{50, 25}, {50, 75}, {150, 75}},
         {{150, 25}}},
        {"radial 360 an eighth", M::Radial360, 0, true, 0.125f, 0.125f, {{80, 10}}, {{20, 40}}},
        {"radial 360 full", M::Radial360, 1, true, 1.0f, 1.0f, {{1, 1}, {199, 99}, {100, 50}}, {}},
        {"radial 90 from bottom-left, half", M::Radial90, 0, true, 0.5f, 0.5f, {{20, 80}}, {{180, 20}}},
        {"radial 180 from bottom, half", M::Radial180, 0, true, 0.5f, 0.5f, {{50, 50}}, {{150, 50}}},
        {"radial 180 from left, counter-clockwise half",
         M::Radial180,
         1,
         false,
         0.5f,
         0.5f,
         {{100, 20}},
         {{100, 80}}},
    };
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.name);
        image->SetFillMethod(c.method);
        image->SetFillOrigin(c.origin);
        image->SetFillClockwise(c.clockwise);
        image->SetFillAmount(c.amount);
        const UIMesh mesh = Mesh();
        EXPECT_NEAR(mesh.Area(), c.areaFraction * 200.0f * 100.0f, 1.0f);
        for (Vector2 p : c.inside) EXPECT_TRUE(mesh.Covers(p)) << p.x << "," << p.y;
        for (Vector2 p : c.outside) EXPECT_FALSE(mesh.Covers(p)) << p.x << "," << p.y;
        // UVs follow the positions (the whole sprite spans the rectangle).
        for (const UIVertex& v : mesh.vertices) {
            EXPECT_NEAR(v.uv.x, v.position.x / 200.0f, 1e-4f);
            EXPECT_NEAR(v.uv.y, v.position.y / 100.0f, 1e-4f);
        }
    }
}

TEST_F(ImageTest, FillAmountIsClampedAndEmptyFillDrawsNothing) {
    image->SetFillAmount(1.7f);
    EXPECT_FLOAT_EQ(image->FillAmount(), 1.0f);
    image->SetFillAmount(-3.0f);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.0f);
    EXPECT_TRUE(Mesh().indices.empty());
    image->SetFillAmount(NAN);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.0f);
}

TEST_F(ImageTest, SimpleImageDrawsItsRectangleInItsTintedColour) {
    image->SetType(Image::Type::Simple);
    image->SetColor({1, 0, 0, 0.5f});
    image->CrossFadeColor({0.5f, 0.5f, 0.5f, 1.0f}, 0.0f, true, true);
    const UIMesh mesh = Mesh();
    EXPECT_FLOAT_EQ(mesh.Area(), 20000.0f);
    EXPECT_EQ(mesh.vertices[0].color, (Color{0.5f, 0, 0, 0.5f}));
}

TEST_F(ImageTest, PreserveAspectFitsTheSpriteAroundThePivot) {
    image->SetType(Image::Type::Simple);
    image->SetSprite(std::make_shared<Sprite>(50, 50, std::vector<uint8_t>(50 * 50 * 4, 255)));
    image->SetPreserveAspect(true);
    EXPECT_EQ(image->DrawingRect(), (Rect{0, 0, 100, 100}));
    RT(image->Owner())->SetPivot({0.5f, 0.5f});
    EXPECT_EQ(image->DrawingRect(), (Rect{-50, -50, 100, 100}));
    EXPECT_FLOAT_EQ(image->PreferredWidth(), 50.0f);
    image->SetNativeSize();
    EXPECT_EQ(RT(image->Owner())->Rect().Size(), Vector2(50, 50));
}

TEST_F(ImageTest, RawImageShowsItsUvRectangle) {
    RawImage* raw = MakeRect("Raw", image->Owner()->Parent(), {0, 0}, {64, 32})->AddComponent<RawImage>();
    raw->SetUvRect({0.25f, 0.5f, 0.5f, 0.5f});
    UIMesh mesh;
    raw->PopulateMesh(mesh);
    ASSERT_EQ(mesh.vertices.size(), 4u);
    EXPECT_EQ(mesh.vertices[0].position, Vector2(-32, -16));
    EXPECT_EQ(mesh.vertices[0].uv, Vector2(0.25f, 0.5f));
    EXPECT_EQ(mesh.vertices[2].uv, Vector2(0.75f, 1.0f));
}

}  // namespace
}  // namespace Engine::UI
