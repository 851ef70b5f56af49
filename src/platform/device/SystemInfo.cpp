#include "platform/device/SystemInfo.h"

#include <sys/utsname.h>

#include <fstream>
#include <optional>

namespace Engine::Device {
namespace {

struct State {
    std::optional<std::string> model;
    std::optional<std::string> system;
};

State& GetState() {
    static State state;
    return state;
}

std::string Trimmed(std::string text) {
    const char* space = " \t\r\n";
    std::size_t begin = text.find_first_not_of(space);
    if (begin == std::string::npos) return {};
    return text.substr(begin, text.find_last_not_of(space) - begin + 1);
}

std::string FirstLine(const char* path) {
    std::ifstream file(path);
    std::string line;
    if (file) std::getline(file, line);
    return Trimmed(line);
}

std::string DistributionName() {
    std::ifstream file("/etc/os-release");
    std::string line;
    while (std::getline(file, line)) {
        if (line.starts_with("PRETTY_NAME=")) {
            std::string value = line.substr(12);
            if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                value.back() == value.front()) {
                value = value.substr(1, value.size() - 2);
            }
            return Trimmed(value);
        }
    }
    return {};
}

std::string DetectModel() {
    std::string product = FirstLine("/sys/devices/virtual/dmi/id/product_name");
    std::string vendor = FirstLine("/sys/devices/virtual/dmi/id/sys_vendor");
    if (product.empty()) return "Linux PC";
    return vendor.empty() ? product : product + " (" + vendor + ")";
}

std::string DetectSystem() {
    std::string text = "Linux";
    utsname names{};
    if (uname(&names) == 0) text += std::string(" ") + names.release;
    std::string distribution = DistributionName();
    if (!distribution.empty()) text += " " + distribution;
    text += sizeof(void*) == 8 ? " 64bit" : " 32bit";
    return text;
}

}  // namespace

std::string SystemInfo::DeviceModel() {
    State& state = GetState();
    if (!state.model) state.model = DetectModel();
    return *state.model;
}

std::string SystemInfo::OperatingSystem() {
    State& state = GetState();
    if (!state.system) state.system = DetectSystem();
    return *state.system;
}

void SystemInfo::SetDeviceModel(std::string model) {
    GetState().model = std::move(model);
}

void SystemInfo::SetOperatingSystem(std::string system) {
    GetState().system = std::move(system);
}

void SystemInfo::Reset() {
    GetState() = State{};
}

}  // namespace Engine::Device
