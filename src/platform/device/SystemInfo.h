#pragma once
// Descriptions of the hardware and operating system, as sent with device links and shown in
// diagnostics. Read from the machine once; tests may set them.

#include <string>

namespace Engine::Device {

class SystemInfo {
public:
    // "<product> (<vendor>)" from the firmware tables when readable, else "Linux PC".
    static std::string DeviceModel();
    // "Linux <kernel release> <distribution name> 64bit" (or 32bit).
    static std::string OperatingSystem();

    static void SetDeviceModel(std::string model);
    static void SetOperatingSystem(std::string system);
    static void Reset();
};

}  // namespace Engine::Device
