#include "platform/net/UrlCheck.h"

namespace Engine::Net {
namespace {

bool Fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}

bool IsAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

bool CheckHttpUrl(std::string_view url, std::string* error) {
    if (url.empty()) return Fail(error, "Invalid URL: empty");
    for (char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f) {
            return Fail(error, "Invalid URL: contains white space or control characters");
        }
    }

    // scheme = ALPHA *( ALPHA / DIGIT / "+" / "-" / "." ) ":"
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0 || !IsAlpha(url[0])) {
        return Fail(error, "Invalid URL: no scheme");
    }
    std::string scheme;
    for (std::size_t i = 0; i < colon; ++i) {
        const char c = url[i];
        if (!IsAlpha(c) && !IsDigit(c) && c != '+' && c != '-' && c != '.') {
            return Fail(error, "Invalid URL: no scheme");
        }
        scheme.push_back(Lower(c));
    }
    if (scheme != "http" && scheme != "https") {
        if (scheme.size() > 32) scheme = scheme.substr(0, 32) + "...";
        return Fail(error, "Unsupported URL scheme \"" + scheme + "\": only http and https are allowed");
    }

    std::string_view rest = url.substr(colon + 1);
    if (rest.substr(0, 2) != "//") return Fail(error, "Invalid URL: no host");
    rest.remove_prefix(2);
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    const std::size_t at = authority.rfind('@');
    if (at != std::string_view::npos) authority.remove_prefix(at + 1);
    std::string_view host = authority;
    if (!host.empty() && host.front() == '[') {
        const std::size_t close = host.find(']');
        if (close == std::string_view::npos || close == 1) return Fail(error, "Invalid URL: no host");
    } else {
        host = host.substr(0, host.find(':'));
        if (host.empty()) return Fail(error, "Invalid URL: no host");
    }
    return true;
}

}  // namespace Engine::Net
