#include "platform/ui/Text.h"

#include <atomic>

#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/Registry.h"
#include "platform/ui/RectTransform.h"

namespace Engine::UI {

Text::Text() = default;
Text::~Text() = default;

const RichTextDocument& Text::Document() const {
    DocumentCache& c = document_;
    if (!c.valid || c.rich != supportRichText_ || c.source != text_) {
        c.source = text_;
        c.rich = supportRichText_;
        c.document = RichText::Parse(text_, supportRichText_);
        c.valid = true;
        ++c.version;
    }
    return c.document;
}

TextLayoutSettings Text::Settings(const UI::Rect& box, bool wrap) const {
    TextLayoutSettings s;
    s.box = box;
    s.font = font_;
    s.fontSize = static_cast<float>(fontSize_);
    s.bold = fontStyle_ == FontStyle::Bold || fontStyle_ == FontStyle::BoldAndItalic;
    s.italic = fontStyle_ == FontStyle::Italic || fontStyle_ == FontStyle::BoldAndItalic;
    s.lineSpacing = lineSpacing_;
    s.alignment = alignment_;
    s.wrap = wrap;
    return s;
}

const TextLayout& Text::Measure(const TextLayoutSettings& settings, int slot) const {
    const RichTextDocument& doc = Document();
    LayoutCache& c = layouts_[slot];
    const int generation = TextMeasure::Generation();
    const bool truncated = slot == 0 && verticalOverflow_ == VerticalOverflow::Truncate;
    if (c.valid && c.documentVersion == document_.version && c.generation == generation &&
        c.settings == settings && c.truncated == truncated)
        return c.layout;
    c.layout = TextMeasure::Current().Layout(doc, settings);
    c.settings = settings;
    c.documentVersion = document_.version;
    c.generation = generation;
    c.truncated = truncated;
    c.valid = true;
    static std::atomic<uint64_t> stamps{0};
    c.stamp = stamps.fetch_add(1, std::memory_order_relaxed) + 1;
    if (truncated) {
        // Whole lines that do not fit below the rectangle's bottom are dropped.
        const float bottom = settings.box.YMin() - 1e-3f;
        std::erase_if(c.layout.glyphs, [&](const GlyphBox& g) { return g.box.YMin() < bottom; });
    }
    return c.layout;
}

uint64_t Text::LayoutStamp() const {
    Layout();
    return layouts_[0].stamp;
}

const TextLayout& Text::Layout() const {
    const UI::RectTransform* rt = RectTransform();
    const UI::Rect box = rt != nullptr ? rt->Rect() : UI::Rect{};
    return Measure(Settings(box, horizontalOverflow_ == HorizontalOverflow::Wrap), 0);
}

float Text::PreferredWidth() const {
    return Measure(Settings({}, false), 1).size.x;
}

float Text::PreferredHeight() const {
    const UI::RectTransform* rt = RectTransform();
    UI::Rect box = rt != nullptr ? rt->Rect() : UI::Rect{};
    box.x = 0.0f;
    box.y = 0.0f;
    box.height = 0.0f;
    return Measure(Settings(box, horizontalOverflow_ == HorizontalOverflow::Wrap), 2).size.y;
}

bool Text::LocalPoint(Vector2 screenPoint, Vector2& local) const {
    const UI::RectTransform* rt = RectTransform();
    return rt != nullptr && rt->ScreenPointToLocalPoint(screenPoint, local);
}

int Text::FindCharacterAt(Vector2 screenPoint) const {
    Vector2 local;
    if (!LocalPoint(screenPoint, local)) return -1;
    for (const GlyphBox& g : Layout().glyphs)
        if (g.box.Contains(local)) return g.charIndex;
    return -1;
}

int Text::FindLinkAt(Vector2 screenPoint) const {
    const RichTextDocument& doc = Document();
    if (doc.links.empty()) return -1;
    const int character = FindCharacterAt(screenPoint);
    return character >= 0 ? doc.LinkAt(character) : -1;
}

void Text::VisitFields(Reflect::FieldVisitor& v) {
    Graphic::VisitFields(v);
    v.Field("text", text_);
    v.Field("font", font_);
    v.Field("fontSize", fontSize_);
    v.Field("fontStyle", fontStyle_);
    v.Field("alignment", alignment_);
    v.Field("supportRichText", supportRichText_);
    v.Field("horizontalOverflow", horizontalOverflow_);
    v.Field("verticalOverflow", verticalOverflow_);
    v.Field("lineSpacing", lineSpacing_);
    SetDirty(CanvasUpdate::Change::Structure);
}

void Text::DeclareType(Reflect::TypeBuilder<Text>& type) {
    type.Base<Graphic>();
}

}  // namespace Engine::UI
