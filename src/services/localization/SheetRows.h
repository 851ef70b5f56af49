#pragma once
// Cutting a sheet's text into rows. The cached file is read line by line, so any line end
// (CR LF, LF or a lone CR) ends a row and a final line end adds no empty row. The packaged
// text is cut at each line feed, which leaves a CR of a CR LF file at the row's end; the
// parser drops that one CR, so both copies of one sheet read the same.

#include <string_view>
#include <vector>

namespace Brevanto::Localization {

enum class RowBreaks {
    AnyLineEnd,  // the cache file
    LineFeed,    // the packaged text
};

// Views into `text`, in order.
std::vector<std::string_view> SplitRows(std::string_view text, RowBreaks breaks);

}  // namespace Brevanto::Localization
