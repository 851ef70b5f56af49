/*
 * Binds the window system's component classes to the type names under which templates and start-up
 * code ask for them.
 */
#include "ui/windows/WindowsTypes.h"

#include "platform/ui/UiTypes.h"
#include "ui/windows/RootCanvas.h"
#include "ui/windows/TopBar.h"
#include "ui/windows/Window.h"
#include "ui/windows/WindowsManager.h"

namespace Brevanto::Windows {

void RegisterWindowsTypes(Engine::Reflect::Registry& registry) {
    Engine::UI::RegisterTypes(registry);
    // These strings are looked up as text, so a renamed class must keep its string.
    registry.Register<Window>("Brevanto.Windows.Window");
    registry.Register<RootCanvas>("Brevanto.Windows.RootCanvas");
    registry.Register<TopBar>("Brevanto.Windows.TopBar");
    registry.Register<WindowsManager>("Brevanto.Windows.WindowsManager");
}

}  // namespace Brevanto::Windows
