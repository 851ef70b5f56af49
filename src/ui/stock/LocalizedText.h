#pragma once
// LocalizedText: keeps the text label on its object showing the localized text of `key` in the
// current language. Until the core modules are up the label keeps its editor text; from then on
// it translates at each enabling and at every language change, also while disabled, so it is
// current whenever it shows again. It subscribes once and stops following when destroyed; a
// label destroyed before the core modules are up is simply skipped when they come up.
// Main thread only.

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Connection.h"
#include "platform/engine/WeakHandle.h"
#include "platform/ui/Text.h"

namespace Engine::Reflect {
class FieldVisitor;
template <class T>
class TypeBuilder;
}  // namespace Engine::Reflect

namespace Brevanto::Utils::UI {

class LocalizedText : public Engine::Behaviour {
public:
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

    void Translate();

    const std::string& Key() const { return key_; }
    void SetKey(std::string key) { key_ = std::move(key); }
    bool Subscribed() const { return languageChanged_.Connected(); }

    void VisitFields(Engine::Reflect::FieldVisitor& visitor) override;
    static void DeclareType(Engine::Reflect::TypeBuilder<LocalizedText>& type);

private:
    void Subscribe();
    void Localization_OnLanguageChanged() { Translate(); }

    std::string key_;
    Engine::WeakHandle<Engine::UI::Text> text_;
    Engine::Connection languageChanged_;
};

}  // namespace Brevanto::Utils::UI
