#include "core/BootConfig.h"

#include <string>

#include "core/FileNotFoundException.h"
#include "platform/assets/Resources.h"

namespace Brevanto::Core {

namespace {
std::shared_ptr<BootConfig>& Loaded() {
    static std::shared_ptr<BootConfig> main;
    return main;
}
}  // namespace

int BootConfig::BuildNumber() {
    try {
        return Main().buildNumber;
    } catch (...) {
        return 0;
    }
}

BootConfig& BootConfig::Main() {
    std::shared_ptr<BootConfig>& main = Loaded();
    if (main == nullptr) main = Engine::Assets::Resources::Load<BootConfig>(RESOURCE_PATH);
    if (main == nullptr) {
        throw FileNotFoundException(std::string("BootConfig not found! Should be at Resources/") +
                                    RESOURCE_PATH);
    }
    return *main;
}

void BootConfig::Forget() {
    Loaded().reset();
}

}  // namespace Brevanto::Core
