#pragma once
// Collects response headers from the raw lines libcurl hands over, one line per call. A status
// line starts a new response (each redirect hop sends one), so only the final response's headers
// remain. Folded continuation lines join the header before them.

#include <string_view>

#include "platform/net/HttpRequest.h"

namespace Engine::Net {

class HeaderParser {
public:
    void Feed(std::string_view line);
    const Headers& Result() const { return headers_; }
    Headers Take() { return std::move(headers_); }

private:
    Headers headers_;
};

}  // namespace Engine::Net
