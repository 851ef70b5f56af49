#pragma once
// Registers the stock windows with the type registry, so window templates can name them:
// "Brevanto.Utils.UI.PopUpWindow", ".PopUpMessage", ".DialogWindow", ".EnterTextWindow",
// ".ProcessWindow", ".AdLoadingWindow", ".LanguageSelectorWindow" with its ".LanguageButton", the
// label ".LocalizedText", and ".PrivacyPolicyWindow" (with the widgets and the generated pictures,
// ".StockSprite", its template uses). Also registers the window system itself.

#include "platform/reflect/Registry.h"

namespace Brevanto::Utils::UI {

void RegisterStockWindowTypes(Engine::Reflect::Registry& registry = Engine::Reflect::Registry::Global());

}  // namespace Brevanto::Utils::UI
