#include "platform/ui/RichText.h"

#include <array>
#include <cctype>
#include <utility>

#include "platform/ui/Utf8.h"

namespace Engine::UI {

namespace {

constexpr size_t MAX_TAG_LENGTH = 2048;

struct NamedColor {
    std::string_view name;
    Color color;
};

constexpr std::array kColorNames{
    NamedColor{"aqua", {0, 1, 1, 1}},
    NamedColor{"black", {0, 0, 0, 1}},
    NamedColor{"blue", {0, 0, 1, 1}},
    NamedColor{"brown", {0.647058845f, 0.164705887f, 0.164705887f, 1}},
    NamedColor{"cyan", {0, 1, 1, 1}},
    NamedColor{"darkblue", {0, 0, 0.627451f, 1}},
    NamedColor{"fuchsia", {1, 0, 1, 1}},
    NamedColor{"green", {0, 0.5019608f, 0, 1}},
    NamedColor{"grey", {0.5019608f, 0.5019608f, 0.5019608f, 1}},
    NamedColor{"lightblue", {0.6784314f, 0.8470589f, 0.9019608f, 1}},
    NamedColor{"lime", {0, 1, 0, 1}},
    NamedColor{"magenta", {1, 0, 1, 1}},
    NamedColor{"maroon", {0.5019608f, 0, 0, 1}},
    NamedColor{"navy", {0, 0, 0.5019608f, 1}},
    NamedColor{"olive", {0.5019608f, 0.5019608f, 0, 1}},
    NamedColor{"orange", {1, 0.64705884f, 0, 1}},
    NamedColor{"purple", {0.5019608f, 0, 0.5019608f, 1}},
    NamedColor{"red", {1, 0, 0, 1}},
    NamedColor{"silver", {0.7529412f, 0.7529412f, 0.7529412f, 1}},
    NamedColor{"teal", {0, 0.5019608f, 0.5019608f, 1}},
    NamedColor{"white", {1, 1, 1, 1}},
    NamedColor{"yellow", {1, 1, 0, 1}},
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string_view Unquote(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

struct Style {
    int bold = 0;
    int italic = 0;
    std::vector<Color> colors;
    int link = -1;

    bool SameAs(const TextRun& run) const {
        const bool hasColor = !colors.empty();
        return run.bold == (bold > 0) && run.italic == (italic > 0) && run.hasColor == hasColor &&
               (!hasColor || run.color == colors.back()) && run.link == link;
    }
};

class Parser {
public:
    Parser(std::string_view markup, RichTextDocument& doc) : markup_(markup), doc_(doc) {}

    void Run(bool richText) {
        size_t i = 0;
        while (i < markup_.size()) {
            if (richText && markup_[i] == '<') {
                // Tags are short; looking no further keeps long text with stray '<' linear.
                const std::string_view ahead = markup_.substr(i + 1, MAX_TAG_LENGTH);
                const size_t close = ahead.find('>');
                if (close != std::string_view::npos && Tag(ahead.substr(0, close))) {
                    i += close + 2;
                    continue;
                }
            }
            Add(Utf8::Decode(markup_, i));
        }
        EndLink();
    }

private:
    void Add(char32_t cp) {
        const int index = static_cast<int>(doc_.text.size());
        doc_.text += cp;
        if (!doc_.runs.empty() && style_.SameAs(doc_.runs.back())) {
            ++doc_.runs.back().length;
            return;
        }
        TextRun run;
        run.start = index;
        run.length = 1;
        run.bold = style_.bold > 0;
        run.italic = style_.italic > 0;
        run.hasColor = !style_.colors.empty();
        if (run.hasColor) run.color = style_.colors.back();
        run.link = style_.link;
        doc_.runs.push_back(run);
    }

    void EndLink() {
        if (style_.link < 0) return;
        TextLink& link = doc_.links[static_cast<size_t>(style_.link)];
        link.length = static_cast<int>(doc_.text.size()) - link.firstCharacterIndex;
        style_.link = -1;
    }

    // Applies one tag's content (between '<' and '>'); false when it is no tag of ours.
    bool Tag(std::string_view tag) {
        if (noparse_) {
            if (!EqualsIgnoreCase(tag, "/noparse")) return false;
            noparse_ = false;
            return true;
        }
        if (EqualsIgnoreCase(tag, "noparse")) {
            noparse_ = true;
            return true;
        }
        if (EqualsIgnoreCase(tag, "b")) {
            ++style_.bold;
            return true;
        }
        if (EqualsIgnoreCase(tag, "/b")) {
            if (style_.bold > 0) --style_.bold;
            return true;
        }
        if (EqualsIgnoreCase(tag, "i")) {
            ++style_.italic;
            return true;
        }
        if (EqualsIgnoreCase(tag, "/i")) {
            if (style_.italic > 0) --style_.italic;
            return true;
        }
        if (EqualsIgnoreCase(tag, "/color")) {
            if (!style_.colors.empty()) style_.colors.pop_back();
            return true;
        }
        if (EqualsIgnoreCase(tag, "/link")) {
            EndLink();
            return true;
        }
        const size_t equals = tag.find('=');
        if (equals == std::string_view::npos) return false;
        const std::string_view name = tag.substr(0, equals);
        const std::string_view value = Unquote(tag.substr(equals + 1));
        if (EqualsIgnoreCase(name, "color")) {
            Color color;
            if (!RichText::TryParseColor(value, color)) return false;
            style_.colors.push_back(color);
            return true;
        }
        if (EqualsIgnoreCase(name, "link")) {
            EndLink();
            TextLink link;
            link.id = Utf8::Sanitize(value);
            link.firstCharacterIndex = static_cast<int>(doc_.text.size());
            doc_.links.push_back(std::move(link));
            style_.link = static_cast<int>(doc_.links.size()) - 1;
            return true;
        }
        return false;
    }

    std::string_view markup_;
    RichTextDocument& doc_;
    Style style_;
    bool noparse_ = false;
};

}  // namespace

std::string RichTextDocument::PlainText() const {
    return Utf8::FromCodePoints(text);
}

const TextRun* RichTextDocument::RunAt(int index) const {
    for (const TextRun& run : runs)
        if (index >= run.start && index < run.start + run.length) return &run;
    return nullptr;
}

int RichTextDocument::LinkAt(int index) const {
    for (size_t i = 0; i < links.size(); ++i) {
        const TextLink& link = links[i];
        if (index >= link.firstCharacterIndex && index < link.firstCharacterIndex + link.length)
            return static_cast<int>(i);
    }
    return -1;
}

RichTextDocument RichText::Parse(std::string_view markup, bool richText) {
    RichTextDocument doc;
    Parser(markup, doc).Run(richText);
    return doc;
}

std::string RichText::Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    const std::string sanitized = Utf8::Sanitize(text);
    for (char c : sanitized) {
        if (c == '<')
            out += "<noparse><</noparse>";
        else
            out += c;
    }
    return out;
}

std::string RichText::StripTags(std::string_view markup) {
    return Parse(markup).PlainText();
}

bool RichText::TryParseColor(std::string_view value, Color& out) {
    if (!value.empty() && value.front() == '#') {
        const std::string_view hex = value.substr(1);
        for (char c : hex)
            if (HexDigit(c) < 0) return false;
        if (hex.size() == 3 || hex.size() == 4) {
            float channels[4] = {1, 1, 1, 1};
            for (size_t i = 0; i < hex.size(); ++i)
                channels[i] = static_cast<float>(HexDigit(hex[i]) * 17) / 255.0f;
            out = {channels[0], channels[1], channels[2], channels[3]};
            return true;
        }
        if (hex.size() == 6 || hex.size() == 8) {
            float channels[4] = {1, 1, 1, 1};
            for (size_t i = 0; i < hex.size() / 2; ++i)
                channels[i] =
                    static_cast<float>(HexDigit(hex[2 * i]) * 16 + HexDigit(hex[2 * i + 1])) / 255.0f;
            out = {channels[0], channels[1], channels[2], channels[3]};
            return true;
        }
        return false;
    }
    for (const NamedColor& named : kColorNames)
        if (EqualsIgnoreCase(value, named.name)) {
            out = named.color;
            return true;
        }
    return false;
}

}  // namespace Engine::UI
