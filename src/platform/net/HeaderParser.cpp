#include "platform/net/HeaderParser.h"

namespace Engine::Net {
namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

void HeaderParser::Feed(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
    if (line.empty()) return;
    if (line.substr(0, 5) == "HTTP/") {
        headers_.clear();
        return;
    }
    if (line.front() == ' ' || line.front() == '\t') {
        if (headers_.empty()) return;
        const std::string_view more = Trim(line);
        if (more.empty()) return;
        std::string& value = headers_.back().second;
        if (!value.empty()) value.push_back(' ');
        value.append(more);
        return;
    }
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) return;
    const std::string_view name = Trim(line.substr(0, colon));
    if (name.empty()) return;
    headers_.emplace_back(std::string(name), std::string(Trim(line.substr(colon + 1))));
}

}  // namespace Engine::Net
