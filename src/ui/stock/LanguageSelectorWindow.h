#pragma once
// LanguageSelectorWindow: lists the languages the localization module offers, in its order,
// frames the current one and switches language on a click. The window stays open after a click
// and redraws the list from the module, so the frame moves at once. Shown with the module as its
// argument; without one it lists nothing. Main thread only.

#include <vector>

#include "core/interfaces/AppLanguage.h"
#include "core/interfaces/ILocalizationManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/WeakHandle.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "ui/elements/ElementFor.h"
#include "ui/elements/ElementSet.h"
#include "ui/windows/WindowWithArgs.h"

namespace Engine::Reflect {
class FieldVisitor;
template <class T>
class TypeBuilder;
}  // namespace Engine::Reflect

namespace Brevanto::Utils::UI {

struct LanguageView {
    Core::AppLanguage Language = Core::AppLanguage::English;
    Engine::UI::SpritePtr Icon;
    bool IsCurrentLanguage = false;

    bool operator==(const LanguageView&) const = default;
};

// One language of the selector: its icon, its enumeration name (not a localized text: a player
// must find their own language whatever the current one is) and the frame of the current one.
class LanguageButton : public ElementFor<LanguageView> {
public:
    void SetParts(Engine::UI::Image* icon, Engine::UI::Text* languageName,
                  Engine::GameObject* selectionFrame) {
        icon_ = icon;
        languageName_ = languageName;
        selectionFrame_ = selectionFrame;
    }

    void VisitFields(Engine::Reflect::FieldVisitor& visitor) override;
    static void DeclareType(Engine::Reflect::TypeBuilder<LanguageButton>& type);

protected:
    void OnSetUp(const LanguageView& lang) override;
    void OnClicked() override {}

private:
    Engine::WeakHandle<Engine::UI::Image> icon_;
    Engine::WeakHandle<Engine::UI::Text> languageName_;
    Engine::WeakHandle<Engine::GameObject> selectionFrame_;
};

class LanguageSelectorWindow : public Windows::WindowWithArgs<Core::ILocalizationManager*> {
public:
    using WindowWithArgs::OnStartShowing;
    void OnStartShowing(Core::ILocalizationManager* const& local) override;
    // Rebuilds the views from the module and binds the list.
    void UpdateContnent();
    void OnLanguageButtonClick(ElementFor<LanguageView>& button);

    const std::vector<LanguageView>& LanguageViews() const { return languageViews_; }
    void SetLanguageButtonSet(ElementSet* set) { languageButtonSet_ = set; }

    void VisitFields(Engine::Reflect::FieldVisitor& visitor) override;

private:
    Engine::WeakHandle<ElementSet> languageButtonSet_;
    std::vector<LanguageView> languageViews_;
};

}  // namespace Brevanto::Utils::UI
