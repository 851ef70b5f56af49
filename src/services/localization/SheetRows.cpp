#include "services/localization/SheetRows.h"

#include <cstddef>

namespace Brevanto::Localization {

std::vector<std::string_view> SplitRows(std::string_view text, RowBreaks breaks) {
    std::vector<std::string_view> rows;
    if (breaks == RowBreaks::LineFeed) {
        std::size_t start = 0;
        for (;;) {
            const std::size_t end = text.find('\n', start);
            if (end == std::string_view::npos) {
                rows.push_back(text.substr(start));
                return rows;
            }
            rows.push_back(text.substr(start, end - start));
            start = end + 1;
        }
    }
    // A plain scan: find_first_of would look each byte up in the set of two.
    const std::size_t size = text.size();
    std::size_t start = 0;
    while (start < size) {
        std::size_t end = start;
        while (end < size && text[end] != '\n' && text[end] != '\r') ++end;
        rows.push_back(text.substr(start, end - start));
        if (end == size) break;
        start = end + 1;
        if (text[end] == '\r' && start < size && text[start] == '\n') ++start;
    }
    return rows;
}

}  // namespace Brevanto::Localization
