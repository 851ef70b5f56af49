#include "services/localization/NumberedFormat.h"

namespace Brevanto::Localization {

std::optional<std::string> FormatNumbered(std::string_view format, const FormatArguments& arguments) {
    try {
        return fmt::vformat(fmt::string_view(format.data(), format.size()), arguments);
    } catch (const fmt::format_error&) {
        return std::nullopt;
    }
}

}  // namespace Brevanto::Localization
