#include "platform/json/JsonWriter.h"

#include <charconv>
#include <cmath>

namespace Engine::Json {

namespace {

// Length of the well-formed UTF-8 sequence starting at text[i], or 0 when it is malformed.
size_t Utf8Length(std::string_view text, size_t i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    auto continuation = [&](size_t k, unsigned char low = 0x80, unsigned char high = 0xBF) {
        return k < text.size() && byte(k) >= low && byte(k) <= high;
    };
    unsigned char lead = byte(i);
    if (lead >= 0xC2 && lead <= 0xDF) return continuation(i + 1) ? 2 : 0;
    if (lead == 0xE0) return continuation(i + 1, 0xA0) && continuation(i + 2) ? 3 : 0;
    if ((lead >= 0xE1 && lead <= 0xEC) || lead == 0xEE || lead == 0xEF)
        return continuation(i + 1) && continuation(i + 2) ? 3 : 0;
    if (lead == 0xED) return continuation(i + 1, 0x80, 0x9F) && continuation(i + 2) ? 3 : 0;
    if (lead == 0xF0) return continuation(i + 1, 0x90) && continuation(i + 2) && continuation(i + 3) ? 4 : 0;
    if (lead >= 0xF1 && lead <= 0xF3)
        return continuation(i + 1) && continuation(i + 2) && continuation(i + 3) ? 4 : 0;
    if (lead == 0xF4)
        return continuation(i + 1, 0x80, 0x8F) && continuation(i + 2) && continuation(i + 3) ? 4 : 0;
    return 0;
}

}  // namespace

void JsonWriter::AppendString(std::string& out, std::string_view text) {
    static const char* const kHex = "0123456789abcdef";
    out += '"';
    size_t run = 0;  // start of the bytes waiting to be copied as they are
    size_t i = 0;
    while (i < text.size()) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x80 && c != '"' && c != '\\') {
            ++i;
            continue;
        }
        if (c >= 0x80) {
            size_t length = Utf8Length(text, i);
            if (length != 0) {
                i += length;
                continue;
            }
        }
        out.append(text.data() + run, i - run);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out += kHex[c >> 4];
                    out += kHex[c & 0xF];
                } else {
                    out += "\\ufffd";
                }
        }
        ++i;
        run = i;
    }
    out.append(text.data() + run, text.size() - run);
    out += '"';
}

void JsonWriter::WriteRecord(const Reflect::RecordRef& record) {
    out_ += '{';
    bool wasArray = inArray_;
    inArray_ = false;
    first_ = true;
    record.Visit(*this);
    inArray_ = wasArray;
    first_ = false;
    out_ += '}';
}

void JsonWriter::Key(std::string_view name) {
    if (!first_) out_ += ',';
    first_ = false;
    if (!inArray_) {
        AppendString(out_, name);
        out_ += ':';
    }
}

template <class N>
void JsonWriter::Number(N value) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out_.append(buffer, result.ptr);
}

void JsonWriter::Bool(std::string_view name, bool& value) {
    Key(name);
    out_ += value ? "true" : "false";
}

void JsonWriter::Int32(std::string_view name, int32_t& value) {
    Key(name);
    Number(value);
}

void JsonWriter::Int64(std::string_view name, int64_t& value) {
    Key(name);
    Number(value);
}

// JSON has no spelling for NaN or the infinities; they are written as null (read back as NaN).
void JsonWriter::Float(std::string_view name, float& value) {
    Key(name);
    if (std::isfinite(value)) {
        Number(value);
    } else {
        out_ += "null";
    }
}

void JsonWriter::Double(std::string_view name, double& value) {
    Key(name);
    if (std::isfinite(value)) {
        Number(value);
    } else {
        out_ += "null";
    }
}

void JsonWriter::String(std::string_view name, std::string& value) {
    Key(name);
    AppendString(out_, value);
}

void JsonWriter::Enum(std::string_view name, const Reflect::EnumRef& value) {
    Key(name);
    Number(value.Get());
}

void JsonWriter::Record(std::string_view name, const Reflect::RecordRef& value) {
    Key(name);
    WriteRecord(value);
}

void JsonWriter::List(std::string_view name, const Reflect::ListRef& value) {
    Key(name);
    out_ += '[';
    bool wasArray = inArray_;
    inArray_ = true;
    first_ = true;
    size_t count = value.Size();
    for (size_t i = 0; i < count; ++i) value.VisitElement(i, *this);
    inArray_ = wasArray;
    first_ = false;
    out_ += ']';
}

void JsonWriter::Map(std::string_view name, const Reflect::MapRef& value) {
    Key(name);
    out_ += '{';
    bool wasArray = inArray_;
    inArray_ = false;
    first_ = true;
    value.VisitEntries(*this);
    inArray_ = wasArray;
    first_ = false;
    out_ += '}';
}

// Scene references mean nothing outside the scene they live in.
void JsonWriter::Reference(std::string_view name, const Reflect::ObjectRef&) {
    Key(name);
    out_ += "null";
}

void JsonWriter::AssetReference(std::string_view name, const Reflect::AssetRef& value) {
    Key(name);
    std::string path = value.Path();
    if (path.empty()) {
        out_ += "null";
    } else {
        AppendString(out_, path);
    }
}

}  // namespace Engine::Json
