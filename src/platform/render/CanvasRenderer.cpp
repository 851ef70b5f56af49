#include "platform/render/CanvasRenderer.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/render/FontTextMeasurer.h"
#include "platform/ui/CanvasElement.h"
#include "platform/ui/CanvasUpdate.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Engine::Render {

namespace {

// Synthetic italics lean the glyphs by this much of their height above the baseline.
constexpr float kItalicSlant = 0.2f;

OverlayVertex Lerp(const OverlayVertex& a, const OverlayVertex& b, float t) {
    OverlayVertex v;
    v.position = a.position + (b.position - a.position) * t;
    v.uv = a.uv + (b.uv - a.uv) * t;
    v.color = a.color + (b.color - a.color) * t;
    return v;
}

// Sutherland-Hodgman against one edge of the clip rectangle.
template <class Inside, class Cut>
void ClipEdge(std::vector<OverlayVertex>& poly, std::vector<OverlayVertex>& scratch, Inside inside, Cut cut) {
    scratch.clear();
    const size_t n = poly.size();
    for (size_t i = 0; i < n; ++i) {
        const OverlayVertex& a = poly[i];
        const OverlayVertex& b = poly[(i + 1) % n];
        const bool ina = inside(a), inb = inside(b);
        if (ina) scratch.push_back(a);
        if (ina != inb) scratch.push_back(Lerp(a, b, cut(a, b)));
    }
    poly.swap(scratch);
}

bool ClipTriangle(const OverlayVertex* tri, const UI::Rect& clip, std::vector<OverlayVertex>& poly) {
    poly.assign(tri, tri + 3);
    const float x0 = clip.XMin(), x1 = clip.XMax(), y0 = clip.YMin(), y1 = clip.YMax();
    bool inside = true;
    for (int i = 0; i < 3; ++i) {
        const Vector2 p = tri[i].position;
        if (p.x < x0 || p.x > x1 || p.y < y0 || p.y > y1) inside = false;
    }
    if (inside) return true;
    static thread_local std::vector<OverlayVertex> scratch;
    ClipEdge(
        poly, scratch, [&](const OverlayVertex& v) { return v.position.x >= x0; },
        [&](const OverlayVertex& a, const OverlayVertex& b) {
            return (x0 - a.position.x) / (b.position.x - a.position.x);
        });
    ClipEdge(
        poly, scratch, [&](const OverlayVertex& v) { return v.position.x <= x1; },
        [&](const OverlayVertex& a, const OverlayVertex& b) {
            return (x1 - a.position.x) / (b.position.x - a.position.x);
        });
    ClipEdge(
        poly, scratch, [&](const OverlayVertex& v) { return v.position.y >= y0; },
        [&](const OverlayVertex& a, const OverlayVertex& b) {
            return (y0 - a.position.y) / (b.position.y - a.position.y);
        });
    ClipEdge(
        poly, scratch, [&](const OverlayVertex& v) { return v.position.y <= y1; },
        [&](const OverlayVertex& a, const OverlayVertex& b) {
            return (y1 - a.position.y) / (b.position.y - a.position.y);
        });
    return poly.size() >= 3;
}

Vector2 ToScreen(const Matrix4x4& m, float x, float y) {
    const Vector4 p = m * Vector4(x, y, 0.0f, 1.0f);
    return {p.x, p.y};
}

OverlayBatch& BatchFor(std::vector<OverlayBatch>& out, std::vector<OverlayBatch>& spare,
                       const TextureRef& texture) {
    if (out.empty() || !(out.back().texture == texture)) {
        if (spare.empty()) {
            out.emplace_back();
        } else {
            out.push_back(std::move(spare.back()));
            spare.pop_back();
        }
        out.back().texture = texture;
    }
    return out.back();
}

// A graphic whose rectangle lies wholly outside its clip, by more than its own size (what a text
// may overflow by), draws nothing: long scrolled lists skip the rows out of view.
bool OutsideClip(const UI::CanvasElement& element) {
    float x0 = element.corners[0].x, x1 = x0, y0 = element.corners[0].y, y1 = y0;
    for (const Vector3& c : element.corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    const float w = x1 - x0, h = y1 - y0;
    if (!(w >= 0.0f && h >= 0.0f)) return false;
    const UI::Rect grown = UI::Rect::MinMax(x0 - w, y0 - h, x1 + w, y1 + h);
    return !grown.Overlaps(element.clipRect);
}

UI::TextLayoutSettings SettingsOf(const UI::Text& text, const UI::Rect& box) {
    UI::TextLayoutSettings s;
    s.box = box;
    s.font = text.Font();
    s.fontSize = static_cast<float>(text.FontSize());
    s.bold = text.Style() == UI::Text::FontStyle::Bold || text.Style() == UI::Text::FontStyle::BoldAndItalic;
    s.italic =
        text.Style() == UI::Text::FontStyle::Italic || text.Style() == UI::Text::FontStyle::BoldAndItalic;
    s.lineSpacing = text.LineSpacing();
    s.alignment = text.Alignment();
    s.wrap = text.HorizontalOverflowMode() == UI::Text::HorizontalOverflow::Wrap;
    return s;
}

}  // namespace

namespace {
std::atomic<uint64_t> rendererSerials{0};
}  // namespace

CanvasRenderer::CanvasRenderer(Text::TextSystem& text)
    : text_(text), serial_(rendererSerials.fetch_add(1, std::memory_order_relaxed) + 1) {}
CanvasRenderer::~CanvasRenderer() = default;

void CanvasRenderer::AddTriangle(std::vector<OverlayBatch>& out, const TextureRef& texture,
                                 const OverlayVertex* v, const UI::CanvasElement& element) {
    if (!element.clipped) {
        OverlayBatch& batch = BatchFor(out, spare_, texture);
        batch.vertices.insert(batch.vertices.end(), v, v + 3);
        return;
    }
    static thread_local std::vector<OverlayVertex> poly;
    if (!ClipTriangle(v, element.clipRect, poly)) return;
    OverlayBatch& batch = BatchFor(out, spare_, texture);
    for (size_t i = 1; i + 1 < poly.size(); ++i)
        batch.vertices.insert(batch.vertices.end(), {poly[0], poly[i], poly[i + 1]});
}

void CanvasRenderer::AddText(std::vector<OverlayBatch>& out, const UI::CanvasElement& element,
                             const UI::Text& text) {
    const UI::RectTransform* rect = text.RectTransform();
    if (!rect || text.GetText().empty()) return;
    const Matrix4x4& m = element.localToWorld;
    const float pixelsPerUnit = glm::length(Vector3(m[0]));
    if (!(pixelsPerUnit > 0.0f)) return;
    const UI::RichTextDocument& doc = text.Document();
    const UI::Rect box = rect->Rect();
    const UI::TextLayoutSettings uiSettings = SettingsOf(text, box);
    // Only what the label keeps after dropping the lines below its rectangle.
    const UI::TextLayout& kept = text.Layout();
    // The same kept layout the label's measurer got, looked up again only when the label was
    // measured again (the lookup keys on the whole text).
    UI::Text::RenderSlot& slot = text.RenderCache();
    const uint64_t stamp = text.LayoutStamp();
    std::shared_ptr<const Text::LaidOutText> laid;
    if (slot.stamp == stamp && slot.owner == serial_ && slot.data) {
        laid = std::static_pointer_cast<const Text::LaidOutText>(slot.data);
    } else {
        FontTextMeasurer::BoldFlags(doc, uiSettings.bold, bold_);
        laid = text_.Lay(doc.text, bold_.data(), FontTextMeasurer::SettingsFor(uiSettings));
        slot = {stamp, serial_, laid};
    }
    const std::vector<Text::GlyphQuad>& quads = text_.Quads(*laid, pixelsPerUnit);

    visible_.assign(doc.text.size(), 0);
    for (const UI::GlyphBox& g : kept.glyphs)
        if (g.charIndex >= 0 && static_cast<size_t>(g.charIndex) < visible_.size()) visible_[g.charIndex] = 1;

    const float top = FontTextMeasurer::TopOf(uiSettings, laid->layout.height);
    const float left = box.XMin();
    const Color base = text.DrawColor();
    const Color tint = text.TintColor();
    const float alpha = element.alpha;

    const UI::TextRun* run = nullptr;
    for (const Text::GlyphQuad& q : quads) {
        if (q.index >= visible_.size() || !visible_[q.index]) continue;
        const int index = static_cast<int>(q.index);
        if (!run || index < run->start || index >= run->start + run->length) run = doc.RunAt(index);
        Color color = base;
        if (run && run->hasColor) {
            color = run->color * tint;
            color.a *= text.Color().a;
        }
        color.a *= alpha;
        if (color.a <= 0.0f) continue;
        const bool italic = uiSettings.italic || (run && run->italic);
        const float slantTop = italic ? kItalicSlant * (q.baseline - q.y0) : 0.0f;
        const float slantBottom = italic ? kItalicSlant * (q.baseline - q.y1) : 0.0f;
        const float yTop = top - q.y0, yBottom = top - q.y1;
        OverlayVertex tl{ToScreen(m, left + q.x0 + slantTop, yTop), {q.u0, q.v0}, color};
        OverlayVertex tr{ToScreen(m, left + q.x1 + slantTop, yTop), {q.u1, q.v0}, color};
        OverlayVertex br{ToScreen(m, left + q.x1 + slantBottom, yBottom), {q.u1, q.v1}, color};
        OverlayVertex bl{ToScreen(m, left + q.x0 + slantBottom, yBottom), {q.u0, q.v1}, color};
        TextureRef texture;
        texture.glyphs = text_.Atlas().Page(q.page);
        if (!texture.glyphs) continue;
        const OverlayVertex first[3] = {tl, tr, br};
        const OverlayVertex second[3] = {tl, br, bl};
        AddTriangle(out, texture, first, element);
        AddTriangle(out, texture, second, element);
    }
}

void CanvasRenderer::Build(int width, int height, std::vector<OverlayBatch>& out) {
    // Last in, first out: batch i of this frame gets the buffer of batch i of the last one,
    // whose size it most likely needs again (in the order they were made, each buffer would
    // serve another batch every frame and keep growing).
    for (auto batch = out.rbegin(); batch != out.rend(); ++batch) {
        batch->vertices.clear();
        batch->texture = {};
        spare_.push_back(std::move(*batch));
    }
    out.clear();
    if (width <= 0 || height <= 0) return;
    UI::CanvasUpdate::Run();
    for (const UI::CanvasElement& element : UI::CanvasUpdate::DrawList()) {
        UI::Graphic* graphic = element.graphic;
        if (!graphic || element.alpha <= 0.0f) continue;
        if (element.clipped && (element.clipRect.width <= 0.0f || element.clipRect.height <= 0.0f)) continue;
        if (element.clipped && OutsideClip(element)) continue;
        if (const UI::Text* text = graphic->AsText()) {
            AddText(out, element, *text);
            continue;
        }
        TextureRef texture;
        texture.image = graphic->MainTexture();
        mesh_.Clear();
        graphic->PopulateMesh(mesh_);
        const Matrix4x4& m = element.localToWorld;
        for (size_t i = 0; i + 2 < mesh_.indices.size(); i += 3) {
            OverlayVertex tri[3];
            for (int k = 0; k < 3; ++k) {
                const UI::UIVertex& v = mesh_.vertices[mesh_.indices[i + static_cast<size_t>(k)]];
                tri[k].position = ToScreen(m, v.position.x, v.position.y);
                // The canvas counts v up from the bottom; textures are stored from the top row.
                tri[k].uv = {v.uv.x, 1.0f - v.uv.y};
                tri[k].color = v.color;
                tri[k].color.a *= element.alpha;
            }
            AddTriangle(out, texture, tri, element);
        }
    }
}

}  // namespace Engine::Render
