#pragma once
// White space as the sheet's keys and header cells are trimmed of it: the ASCII spaces and
// controls plus the Unicode space characters (no-break space included), read from UTF-8.

#include <string_view>

namespace Brevanto::Localization {

// The text without the white space at both ends.
std::string_view TrimWhiteSpace(std::string_view text);

}  // namespace Brevanto::Localization
