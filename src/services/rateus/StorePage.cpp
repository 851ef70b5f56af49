#include "services/rateus/StorePage.h"

#include "platform/crypto/UrlEncoding.h"
#include "platform/device/AppInfo.h"
#include "platform/device/Application.h"
#include "platform/log/Log.h"

namespace Brevanto::RateUsManager {

std::string StorePage::Url(std::string_view packageId) {
    return "https://play.google.com/store/apps/details?id=" +
           Engine::Crypto::UrlEncoding::FormEncode(packageId);
}

bool StorePage::Open() {
    if (Engine::Device::Application::Platform() != Engine::Device::RuntimePlatform::Android) {
        Engine::Log::Error("Platform not supported");
        return false;
    }
    return Engine::Device::Application::OpenUrl(Url(Engine::Device::AppInfo::PackageId()));
}

}  // namespace Brevanto::RateUsManager
