#include "platform/playfab/Settings.h"

#include <cctype>

namespace Engine::PlayFab {
namespace {

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && text.substr(0, prefix.size()) == prefix;
}

// The host of "scheme://host[:port][/...]", brackets of an IPv6 literal kept.
std::string_view HostOf(std::string_view afterScheme) {
    const auto end = afterScheme.find_first_of("/?#");
    std::string_view authority = afterScheme.substr(0, end);
    if (authority.find('@') != std::string_view::npos) return {};  // no user info in a base URL
    if (StartsWith(authority, "[")) {
        const auto close = authority.find(']');
        return close == std::string_view::npos ? std::string_view{} : authority.substr(0, close + 1);
    }
    return authority.substr(0, authority.find(':'));
}

bool IsLoopbackHost(std::string_view host) {
    if (host == "localhost" || host == "[::1]") return true;
    // 127.0.0.0/8 written as a dotted quad.
    if (!StartsWith(host, "127.")) return false;
    int dots = 0;
    for (char c : host) {
        if (c == '.') {
            ++dots;
        } else if (!std::isdigit(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return dots == 3;
}

}  // namespace

bool Settings::IsValidTitleId(std::string_view titleId) {
    if (titleId.empty()) return false;
    for (char c : titleId) {
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

bool Settings::IsAllowedBaseUrl(std::string_view url, std::string* why) {
    auto fail = [why](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    for (char c : url) {
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f)
            return fail("the base URL holds spaces or control characters");
    }
    if (StartsWith(url, "https://")) {
        if (HostOf(url.substr(8)).empty()) return fail("the base URL has no host");
        return true;
    }
    if (StartsWith(url, "http://")) {
        const std::string_view host = HostOf(url.substr(7));
        if (host.empty()) return fail("the base URL has no host");
        if (!IsLoopbackHost(host)) return fail("a plain http base URL is only allowed to a loopback host");
        return true;
    }
    return fail("the base URL must start with https:// (or http:// to a loopback host)");
}

std::string Settings::EffectiveBaseUrl(std::string* why) const {
    std::string url;
    if (!baseUrl.empty()) {
        if (!IsAllowedBaseUrl(baseUrl, why)) return {};
        url = baseUrl;
        while (!url.empty() && url.back() == '/') url.pop_back();
        return url;
    }
    if (!IsValidTitleId(titleId)) {
        if (why)
            *why = titleId.empty() ? "no title id is set" : "the title id may hold only letters and digits";
        return {};
    }
    return "https://" + titleId + ".playfabapi.com";
}

}  // namespace Engine::PlayFab
