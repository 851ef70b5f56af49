/*
 * Fills a type registry with the types this interface needs, so that they can be looked up by
 * name. The stock window, utility and widget registrations run first, followed by the types of
 * this folder, each tied to a fixed string. The three windows also declare Windows::Window as
 * their base, while the other direct registrations here name no base.
 */
#include "ui/cloud/CloudTypes.h"

#include "platform/reflect/TypeBuilder.h"
#include "ui/cloud/CloudManagerWindow.h"
#include "ui/cloud/ConnectionPanel.h"
#include "ui/cloud/FacebookButtons.h"
#include "ui/cloud/LeaderboardWindow.h"
#include "ui/elements/ElementTypes.h"
#include "ui/stock/StockTypes.h"
#include "ui/utils/UtilsTypes.h"
#include "ui/widgets/WidgetTypes.h"
#include "ui/windows/Window.h"

namespace Brevanto::Utils::UI {

void RegisterCloudTypes(Engine::Reflect::Registry& registry) {
    RegisterStockWindowTypes(registry);
    Utils::RegisterUtilsTypes(registry);
    RegisterWidgetTypes(registry);
    registry.Register<ConnectionPanel>("Brevanto.Utils.UI.ConnectionPanel");
    registry.Register<FacebookLoginButton>("Brevanto.Utils.UI.FacebookLoginButton");
    registry.Register<LinkFacebookButton>("Brevanto.Utils.UI.LinkFacebookButton");
    // The strings don't have to mirror the C++ spelling: this pair goes in as "(string,string)",
    // and LeaderboardRow below as "LeaderboardPlayerEntry". Renaming a C++ type therefore doesn't
    // call for a new string, and changing a string breaks lookups by the old name.
    RegisterElementFor<std::pair<std::string, std::string>>("Brevanto.Utils.UI.ElementFor<(string,string)>",
                                                            registry);
    registry.Register<CloudSaveValueDescription>("Brevanto.Utils.UI.CloudSaveValueDescription");
    registry.Register<CloudManagerWindow>("Brevanto.Utils.UI.CloudManagerWindow").Base<Windows::Window>();
    registry.Register<SyncCloudSaveWindowPopUp>("Brevanto.Utils.UI.SyncCloudSaveWindowPopUp")
        .Base<Windows::Window>();
    registry.Register<CloudAuthButton>("Brevanto.Utils.UI.CloudAuthButton");
    RegisterElementFor<LeaderboardRow>("Brevanto.Utils.UI.ElementFor<LeaderboardPlayerEntry>", registry);
    registry.Register<LeaderboardEntryView>("Brevanto.Utils.UI.LeaderboardEntryView");
    RegisterElementFor<Core::ILeaderboard*>("Brevanto.Utils.UI.ElementFor<ILeaderboard>", registry);
    registry.Register<LeaderboardButton>("Brevanto.Utils.UI.LeaderboardButton");
    registry.Register<LeaderboardWindow>("Brevanto.Utils.UI.LeaderboardWindow").Base<Windows::Window>();
}

}  // namespace Brevanto::Utils::UI
