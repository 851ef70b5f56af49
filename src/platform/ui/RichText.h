#pragma once
// The rich-text markup of labels:
//
//   <b>bold</b>   <i>italic</i>
//   <color=#RRGGBB>..</color>  also #RGB, #RGBA, #RRGGBBAA, a colour name ("red"), quoted or not
//   <link="id">..</link>       a clickable range; the id may be an address
//   <noparse>..</noparse>      everything inside shows as written
//
// A tag that is not one of these, or is malformed, shows as written. A closing tag with
// nothing open is dropped. Links do not nest: a new <link> ends the open one. Character indices
// count code points of the visible text.

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Color.h"

namespace Engine::UI {

struct TextRun {
    int start = 0;   // first character
    int length = 0;  // characters
    bool bold = false;
    bool italic = false;
    bool hasColor = false;
    Color color = Color::White();
    int link = -1;  // index in the link table, or -1
};

struct TextLink {
    std::string id;
    int firstCharacterIndex = 0;
    int length = 0;
    bool operator==(const TextLink&) const = default;
};

struct RichTextDocument {
    std::u32string text;        // the visible characters
    std::vector<TextRun> runs;  // cover the text in order, each with one style
    std::vector<TextLink> links;

    std::string PlainText() const;
    // The run that holds character `index`, or nullptr.
    const TextRun* RunAt(int index) const;
    // The link that holds character `index`, or -1.
    int LinkAt(int index) const;
};

class RichText {
public:
    // With richText false every character shows as written (one plain run).
    static RichTextDocument Parse(std::string_view markup, bool richText = true);
    // Outside text (a player's name, a server message) made safe to put into markup: it then
    // shows exactly as given and cannot open or close tags.
    static std::string Escape(std::string_view text);
    // The visible text of some markup.
    static std::string StripTags(std::string_view markup);
    // "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a colour name; false leaves `out` unchanged.
    static bool TryParseColor(std::string_view value, Color& out);
};

}  // namespace Engine::UI
