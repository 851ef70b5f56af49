#pragma once
// The gate every outgoing URL passes before libcurl sees it: only absolute http and https URLs
// with a host, no white space or control bytes. libcurl is also told to speak nothing else, so a
// redirect cannot reach another protocol either; this check gives the caller a clear text at once.

#include <string>
#include <string_view>

namespace Engine::Net {

// True for an acceptable URL; otherwise false with the reason in *error (when given). The reason
// never repeats the URL itself, which may carry keys in its query.
bool CheckHttpUrl(std::string_view url, std::string* error = nullptr);

}  // namespace Engine::Net
