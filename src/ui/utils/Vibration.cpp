/*
 * Passes vibration requests on to the device on Android and drops them elsewhere; both Vibrate
 * overloads go through the same check.
 */
#include "ui/utils/Vibration.h"

#include <atomic>

#include "platform/device/Application.h"
#include "platform/device/Vibration.h"
#include "platform/log/Log.h"

namespace Brevanto::Utils {

bool Vibration::Available() {
    return Engine::Device::Application::Platform() == Engine::Device::RuntimePlatform::Android;
}

bool Vibration::Reached() {
    if (Available()) return true;
    static std::atomic<bool> told{false};
    // exchange returns the old value, so exactly one caller sees false and logs, even when several
    // threads call at once.
    if (!told.exchange(true)) Engine::Log::Message(NOT_AVAILABLE_MESSAGE);
    return false;
}

void Vibration::Vibrate(std::int64_t milliseconds) {
    if (Reached()) Engine::Device::Vibration::Vibrate(milliseconds);
}

void Vibration::Vibrate(const std::vector<std::int64_t>& pattern, int repeat) {
    if (Reached()) Engine::Device::Vibration::Vibrate(pattern, repeat);
}

}  // namespace Brevanto::Utils
