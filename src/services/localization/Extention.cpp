#include "services/localization/Extention.h"

namespace Brevanto::Localization {

const char* ExtentionName(Extention extention) {
    switch (extention) {
        case Extention::TSV:
            return "TSV";
        case Extention::CSV:
            return "CSV";
    }
    return "";
}

char SeparatorOf(Extention extention) {
    return extention == Extention::TSV ? '\t' : ',';
}

}  // namespace Brevanto::Localization
