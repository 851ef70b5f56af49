#pragma once
// Text: a label. Its text may carry rich-text markup (RichText.h) unless supportRichText is
// off. The characters are placed by the installed text measurer (TextMeasure.h) inside the
// rectangle; lines that fall below the rectangle are dropped unless verticalOverflow is
// Overflow. Links of the markup form the label's link table; FindLinkAt answers which link a
// screen point lies on, from the same character boxes that are drawn.
//
// Text from outside the program (names, messages) must go through RichText::Escape before it
// is put into markup.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutInterfaces.h"
#include "platform/ui/RichText.h"
#include "platform/ui/TextAnchor.h"
#include "platform/ui/TextMeasure.h"

namespace Engine::UI {

class Text : public Graphic, public ILayoutElement {
public:
    enum class FontStyle : int32_t { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };
    enum class HorizontalOverflow : int32_t { Wrap = 0, Overflow = 1 };
    enum class VerticalOverflow : int32_t { Truncate = 0, Overflow = 1 };

    Text();
    ~Text() override;

    const std::string& GetText() const { return text_; }
    void SetText(std::string text) {
        if (text == text_) return;
        text_ = std::move(text);
        SetDirty(CanvasUpdate::Change::Layout);
    }
    const std::string& Font() const { return font_; }
    void SetFont(std::string font) {
        font_ = std::move(font);
        SetDirty(CanvasUpdate::Change::Layout);
    }
    int FontSize() const { return fontSize_; }
    void SetFontSize(int size) {
        fontSize_ = size;
        SetDirty(CanvasUpdate::Change::Layout);
    }
    FontStyle Style() const { return fontStyle_; }
    void SetFontStyle(FontStyle style) {
        fontStyle_ = style;
        SetDirty(CanvasUpdate::Change::Layout);
    }
    TextAnchor Alignment() const { return alignment_; }
    void SetAlignment(TextAnchor alignment) {
        alignment_ = alignment;
        SetDirty(CanvasUpdate::Change::Layout);
    }
    bool SupportRichText() const { return supportRichText_; }
    void SetSupportRichText(bool rich) {
        supportRichText_ = rich;
        SetDirty(CanvasUpdate::Change::Layout);
    }
    HorizontalOverflow HorizontalOverflowMode() const { return horizontalOverflow_; }
    void SetHorizontalOverflow(HorizontalOverflow mode) {
        horizontalOverflow_ = mode;
        SetDirty(CanvasUpdate::Change::Layout);
    }
    VerticalOverflow VerticalOverflowMode() const { return verticalOverflow_; }
    void SetVerticalOverflow(VerticalOverflow mode) {
        verticalOverflow_ = mode;
        SetDirty(CanvasUpdate::Change::Layout);
    }
    float LineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing) {
        lineSpacing_ = spacing;
        SetDirty(CanvasUpdate::Change::Layout);
    }

    // The parsed text: visible characters, styled runs, links.
    const RichTextDocument& Document() const;
    std::string PlainText() const { return Document().PlainText(); }
    const std::vector<TextLink>& Links() const { return Document().links; }
    // The characters as laid out in the rectangle now (local space).
    const TextLayout& Layout() const;

    // The link under a screen point (world space of an overlay canvas): its index in Links(),
    // or -1.
    int FindLinkAt(Vector2 screenPoint) const;
    // The character under a screen point, or -1.
    int FindCharacterAt(Vector2 screenPoint) const;

    float MinWidth() const override { return 0.0f; }
    float PreferredWidth() const override;
    float FlexibleWidth() const override { return -1.0f; }
    float MinHeight() const override { return 0.0f; }
    // The height of the text wrapped at the rectangle's current width.
    float PreferredHeight() const override;
    float FlexibleHeight() const override { return -1.0f; }
    ILayoutElement* AsLayoutElement() override { return this; }
    bool ComputesLayoutInput() const override { return false; }
    bool MayIgnoreLayout() const override { return false; }

    // A number that changes whenever the drawn layout is measured again; no two layouts of any
    // labels share one. The renderer keeps what it built from a layout in RenderCache() and
    // rebuilds it only when the stamp moved.
    uint64_t LayoutStamp() const;
    struct RenderSlot {
        uint64_t stamp = 0;
        uint64_t owner = 0;
        std::shared_ptr<const void> data;
    };
    RenderSlot& RenderCache() const { return renderCache_; }

    // Labels draw glyphs, not a mesh: the renderer reads Layout() and Document().
    void PopulateMesh(UIMesh& mesh) const override { mesh.Clear(); }
    const Text* AsText() const override { return this; }

    void VisitFields(Reflect::FieldVisitor& visitor) override;
    static void DeclareType(Reflect::TypeBuilder<Text>& type);

private:
    TextLayoutSettings Settings(const UI::Rect& box, bool wrap) const;
    const TextLayout& Measure(const TextLayoutSettings& settings, int slot) const;
    bool LocalPoint(Vector2 screenPoint, Vector2& local) const;

    std::string text_;
    std::string font_;
    int32_t fontSize_ = 14;
    FontStyle fontStyle_ = FontStyle::Normal;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool supportRichText_ = true;
    HorizontalOverflow horizontalOverflow_ = HorizontalOverflow::Wrap;
    VerticalOverflow verticalOverflow_ = VerticalOverflow::Truncate;
    float lineSpacing_ = 1.0f;

    // Caches, checked against what they were made from.
    struct DocumentCache {
        std::string source;
        bool rich = true;
        bool valid = false;
        uint64_t version = 0;
        RichTextDocument document;
    };
    struct LayoutCache {
        bool valid = false;
        uint64_t documentVersion = 0;
        int generation = -1;
        bool truncated = false;
        uint64_t stamp = 0;
        TextLayoutSettings settings;
        TextLayout layout;
    };
    mutable DocumentCache document_;
    // 0: as drawn, 1: unwrapped (preferred width), 2: wrapped for the preferred height.
    mutable LayoutCache layouts_[3];
    mutable RenderSlot renderCache_;
};

}  // namespace Engine::UI
