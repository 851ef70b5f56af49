/*
 * Looks a key up through the running application's localization module and falls back to the key
 * itself when there is no application or no module.
 */
#include "ui/stock/LocalizedLabel.h"

#include "core/AppBase.h"
#include "core/IApp.h"
#include "core/interfaces/ILocalizationManager.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"

namespace Brevanto::Utils::UI {

std::string LocalizedString(std::string_view key, bool richText) {
    Core::ILocalizationManager* local = nullptr;
    if (Core::IApp* app = Core::App<>::Core()) local = app->GetModule<Core::ILocalizationManager>();
    std::string text = local != nullptr ? local->GetText(key) : std::string(key);
    // An unchanged text counts as not found. With markup on, a key "<b>Bob" missing from the sheet
    // is escaped, while a sheet text that differs from its key keeps its tags.
    if (richText && text == key) return Engine::UI::RichText::Escape(text);
    return text;
}

void SetLocalizedText(Engine::UI::Text* label, std::string_view key) {
    if (label == nullptr) return;
    label->SetText(LocalizedString(key, label->SupportRichText()));
}

}  // namespace Brevanto::Utils::UI
