#pragma once
// The separator of the localization sheet's cells, for the download and both local copies.

namespace Brevanto::Localization {

enum class Extention : int {
    TSV = 0,  // cells separated by a tab
    CSV = 1,  // cells separated by a comma
};

// "TSV", "CSV"; "" for a number outside the table.
const char* ExtentionName(Extention extention);
// '\t' for TSV, ',' for CSV (and for anything else, a comma).
char SeparatorOf(Extention extention);

}  // namespace Brevanto::Localization
