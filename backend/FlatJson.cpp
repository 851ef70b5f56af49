#include "backend/FlatJson.h"

#include <cstdint>
#include <string>

namespace LocalBackend {

using nlohmann::json;

namespace {

class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    bool Object(json& out) {
        SkipSpace();
        if (!Take('{')) return false;
        out = json::object();
        auto& fields = out.get_ref<json::object_t&>();
        SkipSpace();
        if (Take('}')) return End();
        for (;;) {
            std::string key;
            if (!String(key)) return false;
            SkipSpace();
            if (!Take(':')) return false;
            SkipSpace();
            json value;
            if (!Value(value)) return false;
            fields[std::move(key)] = std::move(value);  // a repeated key keeps its last value
            SkipSpace();
            if (Take('}')) return End();
            if (!Take(',')) return false;
            SkipSpace();
        }
    }

private:
    bool End() {
        SkipSpace();
        return at_ == text_.size();
    }

    void SkipSpace() {
        while (at_ < text_.size() &&
               (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r'))
            ++at_;
    }

    bool Take(char c) {
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }

    // Printable ASCII only, no escapes: the text is the string.
    bool String(std::string& out) {
        if (!Take('"')) return false;
        const std::size_t start = at_;
        for (; at_ < text_.size(); ++at_) {
            const unsigned char c = static_cast<unsigned char>(text_[at_]);
            if (c == '"') {
                out.assign(text_.data() + start, at_ - start);
                ++at_;
                return true;
            }
            if (c < 0x20 || c > 0x7E || c == '\\') return false;
        }
        return false;
    }

    bool Word(std::string_view word) {
        if (text_.substr(at_, word.size()) != word) return false;
        at_ += word.size();
        return Delimited();
    }

    // What may follow a value in a flat object.
    bool Delimited() const {
        if (at_ >= text_.size()) return false;
        const char c = text_[at_];
        return c == ',' || c == '}' || c == ' ' || c == '\t' || c == '\n' || c == '\r';
    }

    // Up to 18 digits, so every one fits either integer kind the library stores.
    bool Integer(json& out) {
        const bool negative = Take('-');
        const std::size_t start = at_;
        uint64_t value = 0;
        while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') {
            value = value * 10 + static_cast<uint64_t>(text_[at_] - '0');
            ++at_;
        }
        const std::size_t digits = at_ - start;
        if (digits == 0 || digits > 18 || (digits > 1 && text_[start] == '0') || !Delimited()) return false;
        if (negative) {
            out = -static_cast<int64_t>(value);
        } else {
            out = value;  // the library keeps a number without a sign as unsigned
        }
        return true;
    }

    bool Value(json& out) {
        if (at_ >= text_.size()) return false;
        switch (text_[at_]) {
            case '"': {
                std::string text;
                if (!String(text)) return false;
                out = std::move(text);
                return true;
            }
            case '{':
                ++at_;
                SkipSpace();
                out = json::object();
                return Take('}');
            case '[':
                ++at_;
                SkipSpace();
                out = json::array();
                return Take(']');
            case 't':
                out = true;
                return Word("true");
            case 'f':
                out = false;
                return Word("false");
            case 'n':
                out = nullptr;
                return Word("null");
            default:
                return Integer(out);
        }
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

}  // namespace

bool ParseFlatObject(std::string_view text, json& out) {
    return Reader(text).Object(out);
}

}  // namespace LocalBackend
