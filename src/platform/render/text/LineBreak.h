#pragma once
// Where a line may break: after spaces, after a hyphen inside a word, and between CJK
// characters, but never before closing punctuation or small kana, after opening brackets, or
// inside a cluster.

#include <string_view>

namespace Engine::Render::Text {

bool IsSpaceCharacter(char32_t c);
// CJK characters, between which a line may break.
bool IsIdeographic(char32_t c);
// Whether a line may start at `index` (> 0) of `paragraph`.
bool CanBreakBefore(std::u32string_view paragraph, size_t index, bool clusterStart);

}  // namespace Engine::Render::Text
