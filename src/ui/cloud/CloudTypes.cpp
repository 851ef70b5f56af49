#include "ui/cloud/CloudTypes.h"

#include "platform/reflect/TypeBuilder.h"
#include "ui/cloud/ConnectionPanel.h"
#include "ui/cloud/FacebookButtons.h"
#include "ui/stock/StockTypes.h"

namespace Brevanto::Utils::UI {

void RegisterCloudTypes(Engine::Reflect::Registry& registry) {
    RegisterStockWindowTypes(registry);
    registry.Register<ConnectionPanel>("Brevanto.Utils.UI.ConnectionPanel");
    registry.Register<FacebookLoginButton>("Brevanto.Utils.UI.FacebookLoginButton");
    registry.Register<LinkFacebookButton>("Brevanto.Utils.UI.LinkFacebookButton");
}

}  // namespace Brevanto::Utils::UI
