#include "platform/ui/ScreenSimulation.h"

#include "platform/device/Screen.h"

namespace Engine::UI {

void ScreenSimulation::Apply(int width, int height, ScreenInsets notch) {
    Device::Screen::SetSize(width, height);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    Device::Screen::SetSafeArea(
        {notch.left, notch.bottom, w - notch.left - notch.right, h - notch.top - notch.bottom});
}

ScreenInsets ScreenSimulation::CurrentInsets() {
    const Device::ScreenRect area = Device::Screen::SafeArea();
    const float w = static_cast<float>(Device::Screen::Width()),
                h = static_cast<float>(Device::Screen::Height());
    return {h - (area.y + area.height), area.y, area.x, w - (area.x + area.width)};
}

}  // namespace Engine::UI
