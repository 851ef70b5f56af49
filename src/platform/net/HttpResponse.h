#pragma once
// The outcome of one HTTP request. Exactly one of three shapes:
//  - success: networkError and serverError false, status < 400, body as received;
//  - serverError: the server answered with status >= 400; body kept, error "HTTP <status>";
//  - networkError: no complete answer (refused, DNS, time limit, dropped, body over the cap,
//    bad URL, cancelled); body empty, error says why.

#include <string>
#include <string_view>

#include "platform/net/HttpRequest.h"

namespace Engine::Net {

struct HttpResponse {
    long status = 0;
    std::string body;
    Headers headers;  // of the final response (after redirects), in arrival order
    bool networkError = false;
    bool serverError = false;
    std::string error;
    double elapsedSeconds = 0;  // from Send to completion

    bool Ok() const { return !networkError && !serverError; }

    // First header with this name (case-insensitive), or empty.
    std::string HeaderValue(std::string_view name) const;
    bool HasHeader(std::string_view name) const;
};

// Error text of a request cancelled by Cancel() or by the client shutting down.
inline constexpr const char* CANCELLED_ERROR = "cancelled";

}  // namespace Engine::Net
