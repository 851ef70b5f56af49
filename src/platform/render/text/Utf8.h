#pragma once
// UTF-8 to code points and back. Broken sequences become U+FFFD one byte at a time, so any
// outside text can be laid out without throwing.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Render::Text {

// Code points of `text`; when `byteOffsets` is given it receives the offset of each code point's
// first byte, plus one entry for the end.
std::u32string DecodeUtf8(std::string_view text, std::vector<std::uint32_t>* byteOffsets = nullptr);
// The same into `out`, reusing its storage.
void DecodeUtf8Into(std::string_view text, std::u32string& out);
void AppendUtf8(std::string& out, char32_t codePoint);
std::string EncodeUtf8(std::u32string_view text);

}  // namespace Engine::Render::Text
