#pragma once
// Run-time facts and requests of the application: the platform it runs as, the development mode
// that stands for "inside the editor", the target frame rate the engine reads, the quit request
// the engine's loop honours, the system language and opening a URL.

#include <optional>
#include <string>

#include "platform/device/RuntimePlatform.h"
#include "platform/device/SystemLanguage.h"

namespace Engine::Device {

class Application {
public:
    // Editor while development mode is on, else the platform set (Linux unless a test stands the
    // build in for a phone).
    static RuntimePlatform Platform();
    static std::string PlatformName() { return RuntimePlatformName(Platform()); }
    static void SetPlatform(RuntimePlatform platform);

    // Development mode, the desktop's "inside the editor": off unless set (by a flag of the app).
    static bool IsEditor();
    static void SetEditor(bool editor);

    // Stored for the engine's frame loop; -1 is the platform's default rate.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);

    // A request only: the engine's loop ends the run when it sees it. Safe from any thread.
    static void Quit();
    static bool QuitRequested();

    // The device's language: a set override (tests, or the window layer's locale query), else the
    // process locale (DetectSystemLanguage).
    static SystemLanguage Language();
    static void SetLanguageOverride(std::optional<SystemLanguage> language);

    // Opens http, https and app-store addresses through UrlOpener; answers whether it was handed
    // on (a refused address is logged).
    static bool OpenUrl(const std::string& url);

    // Back to start-up values (tests).
    static void Reset();
};

}  // namespace Engine::Device
