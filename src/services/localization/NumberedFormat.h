#pragma once
// The sheet's format strings: numbered placeholders "{0}", "{1}" ... filled from a list of
// arguments, with "{{" and "}}" for braces. A text from the sheet is outside input, so a text
// that does not fit its arguments (a placeholder past the last argument, an unclosed brace) is
// answered as nothing rather than thrown at the caller.

#include <optional>
#include <string>
#include <string_view>

#include <fmt/args.h>
#include <fmt/format.h>

namespace Brevanto::Localization {

using FormatArguments = fmt::dynamic_format_arg_store<fmt::format_context>;

// The filled text, or nothing when `format` is no valid format for `arguments`.
std::optional<std::string> FormatNumbered(std::string_view format, const FormatArguments& arguments);

}  // namespace Brevanto::Localization
