// libFuzzer target for the localization sheet parser: a downloaded or cached sheet is outside
// input. The first byte picks the separator and the row breaks; the rest is the sheet.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "services/localization/LocalizationSheet.h"
#include "services/localization/SheetRows.h"
#include "services/localization/WhiteSpace.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    using namespace Brevanto::Localization;
    const char separator = (data[0] & 1) ? ',' : '\t';
    const RowBreaks breaks = (data[0] & 2) ? RowBreaks::LineFeed : RowBreaks::AnyLineEnd;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

    LocalizationSheet sheet;
    std::size_t errors = 0;
    (void)LocalizationSheet::NamesAnyLanguage(text, breaks, separator);
    sheet.Parse(text, breaks, separator, [&](const std::string&) { ++errors; });
    // A second parse of the same text adds nothing and must not disturb the first.
    sheet.Parse(text, breaks, separator);

    // Look up every row's first cell in every language, as GetText would.
    for (std::string_view row : SplitRows(text, breaks)) {
        const std::string_view key = TrimWhiteSpace(row.substr(0, row.find(separator)));
        for (int language = 0; language < Engine::Device::SYSTEM_LANGUAGE_COUNT; ++language) {
            std::string_view found;
            if (sheet.Find(static_cast<Engine::Device::SystemLanguage>(language), key, &found) ==
                LocalizationSheet::Lookup::Found) {
                if (found.empty()) __builtin_trap();  // an empty cell is never stored
            }
        }
    }
    return 0;
}
