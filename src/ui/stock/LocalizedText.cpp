/*
 * Drives a label by two separate waits for the core modules: the one from Start subscribes to
 * language changes, the one from each OnEnable translates. Enabling and language changes both end
 * in Translate, which looks the module up anew, so no pointer to it is kept between calls.
 */
#include "ui/stock/LocalizedText.h"

#include "core/AppBase.h"
#include "core/AppState.h"
#include "core/IApp.h"
#include "core/interfaces/ILocalizationManager.h"
#include "platform/engine/GameObject.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/Registry.h"
#include "platform/reflect/TypeBuilder.h"

namespace Brevanto::Utils::UI {

namespace {

Core::ILocalizationManager* Localization() {
    Core::IApp* app = Core::App<>::Core();
    return app != nullptr ? app->GetModule<Core::ILocalizationManager>() : nullptr;
}

}  // namespace

void LocalizedText::Start() {
    // The wait outlives a label destroyed before the core modules are up: it holds a weak handle.
    Core::App<>::WaitForState(Core::AppState::CoreModulesInitialized, [self = WeakAs<LocalizedText>()] {
        if (LocalizedText* label = self.Get()) label->Subscribe();
    });
}

// Once the core modules are up, the wait no longer delays anything and the text is renewed at each
// enabling.
void LocalizedText::OnEnable() {
    Core::App<>::WaitForState(Core::AppState::CoreModulesInitialized, [self = WeakAs<LocalizedText>()] {
        if (LocalizedText* label = self.Get()) label->Translate();
    });
}

void LocalizedText::OnDestroy() {
    // The subscription was made with a plain this, so it must end before the label does.
    languageChanged_.Disconnect();
}

void LocalizedText::Subscribe() {
    // Keeps a single connection however often this is called; a second one would translate twice
    // per change.
    if (languageChanged_.Connected()) return;
    if (Core::ILocalizationManager* local = Localization())
        languageChanged_ =
            local->OnLanguageChanged().Subscribe(this, &LocalizedText::Localization_OnLanguageChanged);
}

void LocalizedText::Translate() {
    // A text assigned in the template is used as it is; otherwise the one on the same object is
    // looked up and remembered, and looked up again if it has gone.
    if (text_.Get() == nullptr) text_ = GetComponent<Engine::UI::Text>();
    Engine::UI::Text* label = text_.Get();
    Core::ILocalizationManager* local = Localization();
    if (label == nullptr || local == nullptr) return;
    label->SetText(local->GetText(key_));
}

void LocalizedText::VisitFields(Engine::Reflect::FieldVisitor& visitor) {
    Engine::Behaviour::VisitFields(visitor);
    visitor.Field("key", key_);
    visitor.Field("text", text_);
}

void LocalizedText::DeclareType(Engine::Reflect::TypeBuilder<LocalizedText>& type) {
    type.template Base<Engine::Behaviour>();
}

}  // namespace Brevanto::Utils::UI
