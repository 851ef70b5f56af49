#include "platform/device/RuntimePlatform.h"

namespace Engine::Device {

const char* RuntimePlatformName(RuntimePlatform platform) {
    switch (platform) {
        case RuntimePlatform::Linux:
            return "Linux";
        case RuntimePlatform::Android:
            return "Android";
        case RuntimePlatform::IOS:
            return "IOS";
        case RuntimePlatform::Editor:
            return "Editor";
    }
    return "Unknown";
}

}  // namespace Engine::Device
