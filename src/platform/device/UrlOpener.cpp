#include "platform/device/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cstring>
#include <thread>

#include "platform/log/Log.h"

extern char** environ;

namespace Engine::Device {
namespace {

constexpr const char* DEFAULT_PROGRAM = "xdg-open";
constexpr std::string_view ALLOWED_SCHEMES[] = {"http", "https", "market", "itms-apps"};

struct State {
    UrlOpener::Opener opener;
    std::string program = DEFAULT_PROGRAM;
};

State& GetState() {
    static State state;
    return state;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool UrlOpener::IsAllowed(std::string_view url) {
    if (url.size() > MAX_URL_LENGTH) return false;
    for (char c : url) {
        auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7F) return false;
    }
    std::size_t separator = url.find("://");
    if (separator == std::string_view::npos || separator + 3 >= url.size()) return false;
    std::string_view scheme = url.substr(0, separator);
    for (std::string_view allowed : ALLOWED_SCHEMES) {
        if (EqualsIgnoringCase(scheme, allowed)) return true;
    }
    return false;
}

bool UrlOpener::Open(const std::string& url) {
    if (!IsAllowed(url)) {
        // Only the start is shown: the address may be long or carry a token.
        std::string shown = url.substr(0, 64);
        for (char& c : shown) {
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
        }
        Log::Error("Refused to open the address \"" + shown + (url.size() > 64 ? "...\"" : "\"") +
                   ": only http, https, market and itms-apps addresses are opened");
        return false;
    }
    Opener opener = GetState().opener;
    return opener ? opener(url) : OpenWithSystem(url);
}

void UrlOpener::SetOpener(Opener opener) {
    GetState().opener = std::move(opener);
}

int UrlOpener::Spawn(const std::string& program, const std::string& url) {
    std::string programCopy = program, urlCopy = url;
    char* argv[] = {programCopy.data(), urlCopy.data(), nullptr};
    pid_t pid = -1;
    int rc = posix_spawnp(&pid, programCopy.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        Log::Error("Cannot start " + program + " to open an address: " + std::strerror(rc));
        return -1;
    }
    return static_cast<int>(pid);
}

bool UrlOpener::OpenWithSystem(const std::string& url) {
    int pid = Spawn(GetState().program, url);
    if (pid < 0) return false;
    // The opener hands the address to the desktop and exits; reap it so no zombie stays.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}

std::string UrlOpener::SystemProgram() {
    return GetState().program;
}

void UrlOpener::SetSystemProgram(std::string program) {
    GetState().program = std::move(program);
}

void UrlOpener::Reset() {
    GetState() = State{};
}

}  // namespace Engine::Device
