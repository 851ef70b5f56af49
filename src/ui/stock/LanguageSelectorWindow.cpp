/*
 * Turns the localization module's languages into views and binds one button to each. A click
 * travels from the button to the window, which sets the language on the module and rebuilds the
 * views from it, so the frame shows the module's state and not a guess made here. The module comes
 * from the window's arguments each time and may be null.
 */
#include "ui/stock/LanguageSelectorWindow.h"

#include "platform/device/SystemLanguage.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/Registry.h"
#include "platform/reflect/TypeBuilder.h"

namespace Brevanto::Utils::UI {

void LanguageButton::OnSetUp(const LanguageView& lang) {
    if (Engine::UI::Image* image = icon_.Get()) {
        image->SetSprite(lang.Icon);
        // Without an icon the image shows nothing rather than a blank square.
        image->SetEnabled(lang.Icon != nullptr);
    }
    if (Engine::UI::Text* name = languageName_.Get())
        name->SetText(Engine::Device::SystemLanguageName(lang.Language));
    if (Engine::GameObject* frame = selectionFrame_.Get()) frame->SetActive(lang.IsCurrentLanguage);
}

void LanguageButton::VisitFields(Engine::Reflect::FieldVisitor& visitor) {
    ElementFor<LanguageView>::VisitFields(visitor);
    visitor.Field("icon", icon_);
    visitor.Field("languageName", languageName_);
    visitor.Field("selectionFrame", selectionFrame_);
}

void LanguageButton::DeclareType(Engine::Reflect::TypeBuilder<LanguageButton>& type) {
    type.template Base<ElementFor<LanguageView>>();
}

void LanguageSelectorWindow::OnStartShowing(Core::ILocalizationManager* const& local) {
    // UpdateContnent reads the module from Arguments(), not from this parameter, so the base call
    // goes first.
    WindowWithArgs::OnStartShowing(local);
    UpdateContnent();
}

void LanguageSelectorWindow::UpdateContnent() {
    // Cleared before the null check, so a window without a module binds an empty list instead of
    // keeping earlier rows.
    languageViews_.clear();
    Core::ILocalizationManager* local = Arguments();
    if (local != nullptr) {
        const Core::AppLanguage current = local->CurrentLanguage();
        for (Core::AppLanguage language : local->GetAvailableLanguages())
            languageViews_.push_back({language, local->GetLanguageIcon(language), language == current});
    }
    // The buttons' own OnClicked is empty; the handler bound here is what makes a click switch the
    // language.
    if (ElementSet* set = languageButtonSet_.Get())
        set->SetUp<LanguageButton>(languageViews_, this, &LanguageSelectorWindow::OnLanguageButtonClick);
}

void LanguageSelectorWindow::OnLanguageButtonClick(ElementFor<LanguageView>& button) {
    Core::ILocalizationManager* local = Arguments();
    if (local == nullptr) return;
    // The views are rebuilt below: read the language before.
    const Core::AppLanguage language = button.Value().Language;
    // The module switches before the rebuild reads CurrentLanguage(). From English framed, a click
    // on German gives English false and German true.
    local->SetLanguage(language);
    UpdateContnent();
}

void LanguageSelectorWindow::VisitFields(Engine::Reflect::FieldVisitor& visitor) {
    WindowWithArgs::VisitFields(visitor);
    visitor.Field("languageButtonSet", languageButtonSet_);
}

}  // namespace Brevanto::Utils::UI
