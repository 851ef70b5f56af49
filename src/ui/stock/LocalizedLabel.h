#pragma once
// Texts of the stock windows: every text is a localization key or a finished text, looked up
// through the application's localization module (which answers the key itself when it has no
// text for it). A text the sheet does not hold came from outside the program, so on a label
// that renders markup it is escaped: it shows as written and cannot open tags of its own.

#include <string>
#include <string_view>

namespace Engine::UI {
class Text;
}

namespace Brevanto::Utils::UI {

// The text to show for `key`: the sheet's text, or the key itself escaped for markup when
// `richText` is set and the sheet has none. Without a localization module the key is used.
std::string LocalizedString(std::string_view key, bool richText);

// Sets the label (when there is one) to the text of `key`.
void SetLocalizedText(Engine::UI::Text* label, std::string_view key);

}  // namespace Brevanto::Utils::UI
