#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/device/Screen.h"
#include "platform/engine/GameObject.h"
#include "platform/render/CanvasRenderer.h"
#include "platform/render/FontTextMeasurer.h"
#include "platform/render/NullBackend.h"
#include "platform/render/SceneRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasUpdate.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMeasure.h"
#include "tests/support/FrameDriver.h"

namespace Engine::Render {
namespace {

using Kind = DrawRecord::Kind;

class CanvasRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        Device::Screen::SetSize(400, 800);
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<UI::RectTransform>();
        canvas->AddComponent<UI::Canvas>();
    }
    void TearDown() override {
        UI::TextMeasure::Set(nullptr);
        UI::CanvasUpdate::Reset();
        Device::Screen::Reset();
    }

    // A rectangle `size` big whose bottom-left corner is at `position` of its parent's.
    UI::RectTransform* Box(const std::string& name, GameObject* parent, Vector2 position, Vector2 size) {
        GameObject* o = GameObject::Create(name, parent);
        auto* rt = o->AddComponent<UI::RectTransform>();
        rt->SetLayout({0, 0}, {0, 0}, {0, 0}, position, size);
        return rt;
    }
    std::vector<const DrawRecord*> Overlay() {
        renderer.Render(400, 800);
        return backend.RecordsOf(Kind::Overlay);
    }
    bool UseRealFonts() {
        if (!Text::TextSystem::Shared().Fonts().Available()) return false;
        UI::TextMeasure::Set(std::make_shared<FontTextMeasurer>());
        return true;
    }

    ::Test::FrameDriver driver;
    NullBackend backend;
    SceneRenderer renderer{backend};
    GameObject* canvas = nullptr;
};

TEST_F(CanvasRendererTest, ImageIsTwoTrianglesAtItsCornersFadedByItsGroups) {
    auto* panel = Box("Panel", canvas, {0, 0}, {400, 800});
    panel->GameObject()->AddComponent<UI::CanvasGroup>()->SetAlpha(0.5f);
    auto* inner = Box("Inner", panel->GameObject(), {0, 0}, {400, 800});
    inner->GameObject()->AddComponent<UI::CanvasGroup>()->SetAlpha(0.5f);
    auto* rt = Box("Image", inner->GameObject(), {10, 20}, {100, 50});
    auto sprite = std::make_shared<Assets::Texture2D>(2, 2, std::vector<std::uint8_t>(16, 255));
    auto* image = rt->GameObject()->AddComponent<UI::Image>();
    image->SetSprite(sprite);
    image->SetColor({1.0f, 0.0f, 0.0f, 0.8f});

    const auto overlay = Overlay();
    ASSERT_EQ(overlay.size(), 1u);
    EXPECT_EQ(overlay[0]->texture.image, sprite.get());
    const auto& v = overlay[0]->overlayVertices;
    ASSERT_EQ(v.size(), 6u);
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (const OverlayVertex& p : v) {
        minX = std::min(minX, p.position.x);
        maxX = std::max(maxX, p.position.x);
        minY = std::min(minY, p.position.y);
        maxY = std::max(maxY, p.position.y);
        EXPECT_NEAR(p.color.a, 0.8f * 0.25f, 1e-6f);
        EXPECT_EQ(p.color.r, 1.0f);
        // The image's bottom edge samples the texture's last row.
        if (p.position.y == 20.0f) {
            EXPECT_EQ(p.uv.y, 1.0f);
        }
        if (p.position.y == 70.0f) {
            EXPECT_EQ(p.uv.y, 0.0f);
        }
    }
    EXPECT_EQ(minX, 10.0f);
    EXPECT_EQ(maxX, 110.0f);
    EXPECT_EQ(minY, 20.0f);
    EXPECT_EQ(maxY, 70.0f);
}

TEST_F(CanvasRendererTest, GraphicsShareABatchWhileTheirTextureStaysTheSame) {
    auto a = std::make_shared<Assets::Texture2D>(1, 1, std::vector<std::uint8_t>(4, 255));
    auto b = std::make_shared<Assets::Texture2D>(1, 1, std::vector<std::uint8_t>(4, 255));
    const std::shared_ptr<Assets::Texture2D> order[] = {a, a, b, a};
    for (int i = 0; i < 4; ++i)
        Box("I" + std::to_string(i), canvas, {10.0f * i, 0}, {5, 5})
            ->GameObject()
            ->AddComponent<UI::Image>()
            ->SetSprite(order[i]);
    const auto overlay = Overlay();
    ASSERT_EQ(overlay.size(), 3u);
    EXPECT_EQ(overlay[0]->vertexCount, 12);
    EXPECT_EQ(overlay[1]->texture.image, b.get());
    EXPECT_EQ(overlay[2]->texture.image, a.get());
    EXPECT_EQ(renderer.Stats().overlayTriangles, 8);
}

TEST_F(CanvasRendererTest, MaskedGraphicsAreCutToTheMask) {
    auto* mask = Box("Mask", canvas, {100, 100}, {100, 100});
    mask->GameObject()->AddComponent<UI::RectMask2D>();
    auto* image = Box("Half", mask->GameObject(), {50, 25}, {100, 50});  // sticks out to the right
    image->GameObject()->AddComponent<UI::Image>();
    Box("Outside", mask->GameObject(), {150, 0}, {20, 20})->GameObject()->AddComponent<UI::Image>();

    const auto overlay = Overlay();
    ASSERT_EQ(overlay.size(), 1u);
    const auto& v = overlay[0]->overlayVertices;
    ASSERT_FALSE(v.empty());
    float area = 0.0f;
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        for (size_t k = 0; k < 3; ++k) {
            EXPECT_GE(v[i + k].position.x, 100.0f - 1e-3f);
            EXPECT_LE(v[i + k].position.x, 200.0f + 1e-3f);
        }
        const Vector2 e1 = v[i + 1].position - v[i].position, e2 = v[i + 2].position - v[i].position;
        area += std::fabs(e1.x * e2.y - e1.y * e2.x) * 0.5f;
        // Texture coordinates are cut with the triangle: u reaches only halfway.
        for (size_t k = 0; k < 3; ++k) EXPECT_LE(v[i + k].uv.x, 0.5f + 1e-4f);
    }
    EXPECT_NEAR(area, 50.0f * 50.0f, 0.5f);
}

// An image that counts how often the renderer asks for its triangles.
class CountingImage : public UI::Image {
public:
    void PopulateMesh(UI::UIMesh& mesh) const override {
        ++populated;
        UI::Image::PopulateMesh(mesh);
    }
    mutable int populated = 0;
};

// A 20 x 20 image against a 100 x 100 mask at (100, 100): one wholly outside its clip by more
// than its own size (the room a label may overflow by) is skipped before its triangles are
// made; one nearer or partly inside is made and cut, so only what lies inside shows.
TEST_F(CanvasRendererTest, GraphicsFarOutsideTheirClipAreSkippedAndTheRestCut) {
    auto* mask = Box("Mask", canvas, {100, 100}, {100, 100});
    mask->GameObject()->AddComponent<UI::RectMask2D>();
    const struct {
        const char* name;
        Vector2 position;  // in the mask, whose corner is (0, 0)
        bool made, drawn;
    } cases[] = {
        {"inside", {40, 40}, true, true},
        {"across the right edge", {90, 40}, true, true},
        {"across the top edge", {40, 90}, true, true},
        {"across the bottom-left corner", {-10, -10}, true, true},
        {"just outside the right edge", {101, 40}, true, false},
        {"right, 19 away", {119, 40}, true, false},
        {"right, 21 away", {121, 40}, false, false},
        {"left, 19 away", {-39, 40}, true, false},
        {"left, 21 away", {-41, 40}, false, false},
        {"above, 19 away", {40, 119}, true, false},
        {"above, 21 away", {40, 121}, false, false},
        {"below, 19 away", {40, -39}, true, false},
        {"below, 21 away", {40, -41}, false, false},
        {"diagonal, far", {150, 150}, false, false},
    };
    std::vector<CountingImage*> images;
    std::vector<std::shared_ptr<Assets::Texture2D>> sprites;
    for (const auto& c : cases) {
        auto* image = Box(c.name, mask->GameObject(), c.position, {20, 20})
                          ->GameObject()
                          ->AddComponent<CountingImage>();
        sprites.push_back(std::make_shared<Assets::Texture2D>(1, 1, std::vector<std::uint8_t>(4, 255)));
        image->SetSprite(sprites.back());
        images.push_back(image);
    }
    const auto overlay = Overlay();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(images[i]->populated > 0, cases[i].made);
        const bool drawn = std::any_of(overlay.begin(), overlay.end(), [&](const DrawRecord* r) {
            return r->texture.image == sprites[i].get() && !r->overlayVertices.empty();
        });
        EXPECT_EQ(drawn, cases[i].drawn);
    }
    for (const DrawRecord* r : overlay)
        for (const OverlayVertex& v : r->overlayVertices) {
            EXPECT_GE(v.position.x, 100.0f - 1e-3f);
            EXPECT_LE(v.position.x, 200.0f + 1e-3f);
            EXPECT_GE(v.position.y, 100.0f - 1e-3f);
            EXPECT_LE(v.position.y, 200.0f + 1e-3f);
        }
}

// A steady frame reuses each batch's vertex buffer for the batch in its place, so buffers keep
// the size their batch needs and a scene that does not grow allocates nothing.
TEST_F(CanvasRendererTest, EachBatchKeepsItsVertexBufferFromFrameToFrame) {
    auto a = std::make_shared<Assets::Texture2D>(1, 1, std::vector<std::uint8_t>(4, 255));
    auto b = std::make_shared<Assets::Texture2D>(1, 1, std::vector<std::uint8_t>(4, 255));
    // Batches of 1, 3 and 2 images.
    const std::shared_ptr<Assets::Texture2D> order[] = {a, b, b, b, a, a};
    for (int i = 0; i < 6; ++i)
        Box("I" + std::to_string(i), canvas, {10.0f * i, 0}, {5, 5})
            ->GameObject()
            ->AddComponent<UI::Image>()
            ->SetSprite(order[i]);
    CanvasRenderer canvasRenderer;
    std::vector<OverlayBatch> batches;
    canvasRenderer.Build(400, 800, batches);
    ASSERT_EQ(batches.size(), 3u);
    std::vector<const OverlayVertex*> buffers;
    for (const OverlayBatch& batch : batches) buffers.push_back(batch.vertices.data());
    for (int frame = 0; frame < 3; ++frame) {
        canvasRenderer.Build(400, 800, batches);
        ASSERT_EQ(batches.size(), 3u);
        for (std::size_t i = 0; i < batches.size(); ++i)
            EXPECT_EQ(batches[i].vertices.data(), buffers[i]) << "frame " << frame << ", batch " << i;
    }
}

TEST_F(CanvasRendererTest, HiddenCanvasesAndTransparentGroupsDrawNothing) {
    Box("Image", canvas, {0, 0}, {10, 10})->GameObject()->AddComponent<UI::Image>();
    EXPECT_EQ(Overlay().size(), 1u);
    canvas->AddComponent<UI::CanvasGroup>()->SetAlpha(0.0f);
    EXPECT_TRUE(Overlay().empty());
    canvas->GetComponent<UI::CanvasGroup>()->SetAlpha(1.0f);
    canvas->GetComponent<UI::Canvas>()->SetEnabled(false);
    EXPECT_TRUE(Overlay().empty());
}

TEST_F(CanvasRendererTest, LabelGlyphsSitWhereTheHitTestFindsTheirCharacters) {
    if (!UseRealFonts()) GTEST_SKIP() << "no fonts installed";
    auto* rt = Box("Label", canvas, {20, 300}, {300, 120});
    auto* label = rt->GameObject()->AddComponent<UI::Text>();
    label->SetFontSize(24);
    label->SetColor(Color::White());
    label->SetText("Read the <link=\"terms\"><color=#FF0000>terms</color></link> and <b>enjoy</b> it");

    const auto overlay = Overlay();
    ASSERT_FALSE(overlay.empty());
    std::set<const Text::AtlasPage*> pages;
    int red = 0, white = 0;
    Vector2 redCentre(0.0f);
    for (const DrawRecord* batch : overlay) {
        ASSERT_NE(batch->texture.glyphs, nullptr);  // glyph coverage pages, not images
        pages.insert(batch->texture.glyphs);
        for (const OverlayVertex& v : batch->overlayVertices) {
            EXPECT_GE(v.position.x, 20.0f - 2.0f);
            EXPECT_LE(v.position.x, 320.0f + 2.0f);
            EXPECT_GE(v.position.y, 300.0f - 2.0f);
            EXPECT_LE(v.position.y, 420.0f + 2.0f);
            if (v.color == Color::Red()) {
                ++red;
                redCentre += v.position;
            } else if (v.color == Color::White()) {
                ++white;
            }
        }
    }
    EXPECT_EQ(red, 5 * 6);  // "terms": five glyphs of two triangles
    EXPECT_EQ(white, (4 + 3 + 3 + 5 + 2) * 6);
    redCentre /= static_cast<float>(red);
    // The middle of the red glyphs is on the link, as the label's hit test sees it.
    EXPECT_EQ(label->FindLinkAt(redCentre), 0);
    EXPECT_EQ(label->Links()[0].id, "terms");
    EXPECT_EQ(label->FindLinkAt({25.0f, redCentre.y}), -1);  // "Read"
}

TEST_F(CanvasRendererTest, LinesBelowTheLabelAreNotDrawn) {
    if (!UseRealFonts()) GTEST_SKIP() << "no fonts installed";
    auto* rt = Box("Label", canvas, {0, 500}, {200, 30});  // room for one line of 20
    auto* label = rt->GameObject()->AddComponent<UI::Text>();
    label->SetFontSize(20);
    label->SetText("alpha\nbeta\ngamma");
    const UI::TextLayout& kept = label->Layout();
    ASSERT_FALSE(kept.glyphs.empty());
    for (const UI::GlyphBox& g : kept.glyphs) EXPECT_EQ(g.line, 0);
    int vertices = 0;
    for (const DrawRecord* batch : Overlay()) vertices += batch->vertexCount;
    EXPECT_EQ(vertices, 5 * 6);
}

// The renderer keeps a label's layout between frames; every change of what the label shows
// (text, size, width, style), and a label made in the place of a destroyed one, still draws
// what it shows now.
TEST_F(CanvasRendererTest, ALabelDrawsWhatItShowsAfterEachChange) {
    if (!UseRealFonts()) GTEST_SKIP() << "no fonts installed";
    auto vertices = [&] {
        int count = 0;
        for (const DrawRecord* batch : Overlay()) count += batch->vertexCount;
        return count;
    };
    auto widest = [&] {
        float right = 0.0f;
        for (const DrawRecord* batch : Overlay())
            for (const OverlayVertex& v : batch->overlayVertices) right = std::max(right, v.position.x);
        return right;
    };
    auto* rt = Box("Label", canvas, {0, 300}, {300, 200});
    auto* label = rt->GameObject()->AddComponent<UI::Text>();
    label->SetFontSize(20);
    label->SetText("abc");
    EXPECT_EQ(vertices(), 3 * 6);
    EXPECT_EQ(vertices(), 3 * 6);  // a steady frame draws the same
    label->SetText("abcde");
    EXPECT_EQ(vertices(), 5 * 6);
    const float small = widest();
    label->SetFontSize(40);
    EXPECT_GT(widest(), small * 1.5f);
    label->SetFontSize(20);
    label->SetText("aaaa aaaa aaaa aaaa aaaa aaaa aaaa aaaa");
    rt->SetSizeDelta({60, 200});  // narrower: wrapped onto more lines, no glyph past the edge
    EXPECT_LE(widest(), 60.0f + 2.0f);
    label->SetText("<b>x</b>");
    EXPECT_EQ(vertices(), 6);

    DestroyImmediate(rt->GameObject());
    auto* other = Box("Other", canvas, {0, 300}, {300, 200});
    auto* replacement = other->GameObject()->AddComponent<UI::Text>();
    replacement->SetFontSize(20);
    replacement->SetText("zz");
    EXPECT_EQ(vertices(), 2 * 6);
}

TEST_F(CanvasRendererTest, RealMeasurerGivesRightToLeftBoxesAndPreferredSizes) {
    if (!UseRealFonts()) GTEST_SKIP() << "no fonts installed";
    auto* rt = Box("Label", canvas, {0, 0}, {400, 60});
    auto* label = rt->GameObject()->AddComponent<UI::Text>();
    label->SetFontSize(30);
    label->SetText("\u0645\u0631\u062D\u0628\u0627");
    const UI::TextLayout& layout = label->Layout();
    ASSERT_EQ(layout.glyphs.size(), 5u);
    EXPECT_GT(layout.glyphs[0].box.x, layout.glyphs[4].box.x);  // read from the right
    EXPECT_EQ(layout.lineCount, 1);
    EXPECT_GT(label->PreferredWidth(), 30.0f);
    EXPECT_LT(label->PreferredWidth(), 5 * 30.0f);

    // The fixed-advance measurer would say 5 x 15; the real one follows the font.
    label->SetText("iiiii");
    const float narrow = label->PreferredWidth();
    label->SetText("WWWWW");
    EXPECT_GT(label->PreferredWidth(), narrow * 2.0f);
}

}  // namespace
}  // namespace Engine::Render
