#include "ui/cloud/CloudTypes.h"

#include "platform/reflect/TypeBuilder.h"
#include "ui/cloud/ConnectionPanel.h"
#include "ui/stock/StockTypes.h"

namespace Brevanto::Utils::UI {

void RegisterCloudTypes(Engine::Reflect::Registry& registry) {
    RegisterStockWindowTypes(registry);
    registry.Register<ConnectionPanel>("Brevanto.Utils.UI.ConnectionPanel");
}

}  // namespace Brevanto::Utils::UI
