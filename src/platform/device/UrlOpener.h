#pragma once
// Opens addresses outside the application: web pages (http, https) and app-store pages
// (market://, itms-apps://). Anything else is refused, as is an address with white space or
// control characters. The system opener is xdg-open started directly with the address as its
// one argument: no shell ever sees the address.

#include <functional>
#include <string>
#include <string_view>

namespace Engine::Device {

class UrlOpener {
public:
    using Opener = std::function<bool(const std::string& url)>;

    static constexpr std::size_t MAX_URL_LENGTH = 8192;

    // Checks the address and hands it to the opener. A refused address is logged as an error and
    // answers false; otherwise answers the opener's answer.
    static bool Open(const std::string& url);

    // Scheme (any case) http, https, market or itms-apps followed by "://" and something more; at
    // most MAX_URL_LENGTH bytes; no spaces or control characters.
    static bool IsAllowed(std::string_view url);

    // Replaces the opener (tests record instead of opening; the window layer may use its own).
    // Null goes back to the system opener.
    static void SetOpener(Opener opener);

    // The system opener: starts SystemProgram() with the address and reaps it in the background.
    static bool OpenWithSystem(const std::string& url);
    // Starts `program` (looked up on PATH) with argv {program, url}; answers its process id, or
    // -1 when it could not be started. The caller waits for it.
    static int Spawn(const std::string& program, const std::string& url);

    static std::string SystemProgram();
    static void SetSystemProgram(std::string program);

    static void Reset();
};

}  // namespace Engine::Device
