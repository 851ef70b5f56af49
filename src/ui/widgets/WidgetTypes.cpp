#include "ui/widgets/WidgetTypes.h"

#include <utility>

#include "ui/elements/ElementTypes.h"
#include "ui/widgets/AsyncButton.h"
#include "ui/widgets/BounceAnimation.h"
#include "ui/widgets/ButtonClickBounce.h"
#include "ui/widgets/ClickReminder.h"
#include "ui/widgets/CustomLoopAnimation.h"
#include "ui/widgets/DownloadabeRawImage.h"
#include "ui/widgets/HyperLink.h"
#include "ui/widgets/LoadingScreen.h"
#include "ui/widgets/Physics2DButton.h"
#include "ui/widgets/SimpleToggle.h"
#include "ui/widgets/StarBar.h"
#include "ui/widgets/StarElement.h"
#include "ui/widgets/Toolbar.h"
#include "ui/widgets/ToolbarButton.h"
#include "ui/widgets/WalletView.h"
#include "ui/widgets/WindowCover.h"

namespace Brevanto::Utils::UI {

void RegisterWidgetTypes(Engine::Reflect::Registry& registry) {
    RegisterElementTypes(registry);
    RegisterElementFor<bool>("Brevanto.Utils.UI.ElementFor<bool>", registry);
    RegisterElementFor<std::pair<int, int>>("Brevanto.Utils.UI.ElementFor<(int,int)>", registry);
    RegisterElementFor<TabPtr>("Brevanto.Utils.UI.ElementFor<ITab>", registry);
    registry.Register<CustomLoopAnimation>("Brevanto.Utils.UI.CustomLoopAnimation");
    registry.Register<BounceAnimation>("Brevanto.Utils.UI.BounceAnimation");
    registry.Register<ButtonClickBounce>("Brevanto.Utils.UI.ButtonClickBounce");
    registry.Register<AsyncButton>("Brevanto.Utils.UI.AsyncButton");
    registry.Register<StarElement>("Brevanto.Utils.UI.StarElement");
    registry.Register<StarBar>("Brevanto.Utils.UI.StarBar");
    registry.Register<ToolbarButton>("Brevanto.Utils.UI.ToolbarButton");
    registry.Register<Toolbar>("Brevanto.Utils.UI.Toolbar");
    registry.Register<WalletView>("Brevanto.Utils.UI.WalletView");
    registry.Register<ClickReminder>("Brevanto.Utils.UI.ClickReminder");
    registry.Register<DownloadabeRawImage>("Brevanto.Utils.UI.DownloadabeRawImage");
    registry.Register<SimpleToggle>("Brevanto.Utils.UI.SimpleToggle");
    registry.Register<HyperLink>("Brevanto.Utils.UI.HyperLink");
    registry.Register<LoadingScreen>("Brevanto.Utils.UI.LoadingScreen");
    registry.Register<WindowCover>("Brevanto.Utils.WindowCover");
    registry.Register<Physics2DButton>("Brevanto.Utils.Physics2DButton");
}

}  // namespace Brevanto::Utils::UI
