/*
 * Enters the stock windows, their helper components and the widgets they build on into a
 * reflection registry, each under a fixed text name. The names are independent of the C++
 * identifiers, so renaming a class here does not change the name it is registered under.
 */
#include "ui/stock/StockTypes.h"

#include "platform/reflect/TypeBuilder.h"
#include "ui/elements/ElementTypes.h"
#include "ui/stock/AdLoadingWindow.h"
#include "ui/stock/DialogWindow.h"
#include "ui/stock/EnterTextWindow.h"
#include "ui/stock/LanguageSelectorWindow.h"
#include "ui/stock/LocalizedText.h"
#include "ui/stock/PopUpMessage.h"
#include "ui/stock/PopUpWindow.h"
#include "ui/stock/PrivacyPolicyWindow.h"
#include "ui/stock/ProcessWindow.h"
#include "ui/stock/StockSprites.h"
#include "ui/widgets/WidgetTypes.h"
#include "ui/windows/WindowsTypes.h"

namespace Brevanto::Utils::UI {

void RegisterStockWindowTypes(Engine::Reflect::Registry& registry) {
    Windows::RegisterWindowsTypes(registry);
    // The base given is the plain Window, although the class derives from it through
    // WindowWithArgs. The fields of that middle layer are still visited, because VisitFields calls
    // its direct base first.
    registry.Register<PopUpWindow>("Brevanto.Utils.UI.PopUpWindow").Base<Windows::Window>();
    registry.Register<PopUpMessage>("Brevanto.Utils.UI.PopUpMessage").Base<Windows::Window>();
    registry.Register<DialogWindow>("Brevanto.Utils.UI.DialogWindow").Base<Windows::Window>();
    registry.Register<EnterTextWindow>("Brevanto.Utils.UI.EnterTextWindow").Base<Windows::Window>();
    registry.Register<ProcessWindow>("Brevanto.Utils.UI.ProcessWindow").Base<Windows::Window>();
    registry.Register<AdLoadingWindow>("Brevanto.Utils.UI.AdLoadingWindow").Base<Windows::Window>();
    RegisterElementFor<LanguageView>("Brevanto.Utils.UI.ElementFor<LanguageView>", registry);
    registry.Register<LanguageButton>("Brevanto.Utils.UI.LanguageButton");
    registry.Register<LanguageSelectorWindow>("Brevanto.Utils.UI.LanguageSelectorWindow")
        .Base<Windows::Window>();
    registry.Register<LocalizedText>("Brevanto.Utils.UI.LocalizedText");
    // The consent window and what its template is made of.
    RegisterWidgetTypes(registry);
    registry.Register<StockSprite>("Brevanto.Utils.UI.StockSprite").Base<Engine::Behaviour>();
    // The methods callable by name are listed in the class's own DeclareType, not here.
    registry.Register<PrivacyPolicyWindow>("Brevanto.Utils.UI.PrivacyPolicyWindow").Base<Windows::Window>();
}

}  // namespace Brevanto::Utils::UI
