/*
 * Walks a JSON value recursively and appends its text to the caller's string, so one buffer grows
 * through the whole walk. The kind of the value picks the writer; object keys and string values
 * share one path, which copies plain text whole and hands the rest to the library. Numbers are
 * formatted in small stack buffers. Nothing is shared between calls but a read-only table, and
 * text already in the buffer stays in front.
 */
#include "backend/JsonText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace LocalBackend {

using nlohmann::json;

namespace {

// The replace handler puts U+FFFD in place of broken UTF-8, where the library's default handler
// would throw. The -1 asks for no line breaks or indentation.
std::string LibraryText(const json& value) {
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

// Bytes that go out as they are: printable ASCII but the quote and the backslash.
constexpr std::array<bool, 256> PLAIN = [] {
    std::array<bool, 256> plain{};
    // The range takes in 0x7F too: the library escapes control bytes below 0x20, but leaves DEL as
    // it is when not asked for ASCII-only output.
    for (int byte = 0x20; byte < 0x80; ++byte)
        plain[static_cast<std::size_t>(byte)] = byte != '"' && byte != '\\';
    return plain;
}();

// Needs no escape and no check of its UTF-8.
bool PlainAscii(const std::string& text) {
    // The cast is needed where char is signed: byte 0xC3 would otherwise index the table at -61.
    for (const char c : text)
        if (!PLAIN[static_cast<unsigned char>(c)]) return false;
    return true;
}

void AppendString(std::string& out, const std::string& text) {
    if (!PlainAscii(text)) {
        out += LibraryText(json(text));
        return;
    }
    out += '"';
    out += text;
    out += '"';
}

template <class Number>
void AppendInteger(std::string& out, Number number) {
    // The longest 64-bit values, -9223372036854775808 and 18446744073709551615, take 20
    // characters, so to_chars cannot run out of room here.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    out.append(digits, end);
}

}  // namespace

void AppendJson(std::string& out, const json& value) {
    switch (value.type()) {
        case json::value_t::object: {
            out += '{';
            bool first = true;
            for (const auto& [key, item] : value.get_ref<const json::object_t&>()) {
                if (!first) out += ',';
                first = false;
                AppendString(out, key);
                out += ':';
                AppendJson(out, item);
            }
            out += '}';
            return;
        }
        case json::value_t::array: {
            out += '[';
            bool first = true;
            for (const auto& item : value.get_ref<const json::array_t&>()) {
                if (!first) out += ',';
                first = false;
                AppendJson(out, item);
            }
            out += ']';
            return;
        }
        case json::value_t::string:
            AppendString(out, value.get_ref<const std::string&>());
            return;
        case json::value_t::boolean:
            out += value.get<bool>() ? "true" : "false";
            return;
        case json::value_t::number_integer:
            AppendInteger(out, value.get<std::int64_t>());
            return;
        case json::value_t::number_unsigned:
            AppendInteger(out, value.get<std::uint64_t>());
            return;
        case json::value_t::number_float: {
            const double number = value.get<double>();
            // JSON has no text for NaN or infinity. The library writes null for them as well, and
            // its to_chars accepts finite numbers only.
            if (!std::isfinite(number)) {
                out += "null";
                return;
            }
            // The library's own shortest round-trip form, as its writer uses.
            char digits[64];
            // Whole numbers keep a fraction, so 100.0 gives "100.0" and reads back as a float.
            char* end = nlohmann::detail::to_chars(digits, digits + sizeof digits, number);
            out.append(digits, end);
            return;
        }
        case json::value_t::null:
            out += "null";
            return;
        default:  // binary, discarded
            out += LibraryText(value);
            return;
    }
}

void AppendJsonString(std::string& out, const std::string& text) {
    AppendString(out, text);
}

std::string JsonText(const json& value) {
    std::string out;
    AppendJson(out, value);
    return out;
}

}  // namespace LocalBackend
