#include "platform/net/CurlLibrary.h"

#include "platform/engine/RuntimeLibrary.h"

namespace Engine::Net {
namespace {

// The run-time name of libcurl 7 and 8 (the ABI has kept major version 4). Kept open for the
// rest of the process: clients may be made and destroyed at any time.
constexpr const char* CURL_LIBRARY = "libcurl.so.4";

RuntimeLibrary<CurlApi>& Library() {
    static RuntimeLibrary<CurlApi> library(CURL_LIBRARY, "libcurl");
    return library;
}

bool Resolve(RuntimeLibrary<CurlApi>& library) {
    CurlApi& api = library.Functions();
#define ENGINE_CURL_RESOLVE(name) \
    if (!library.Resolve("curl_" #name, api.name)) return false;
    ENGINE_CURL_FUNCTIONS(ENGINE_CURL_RESOLVE)
#undef ENGINE_CURL_RESOLVE
    if (const CURLcode code = api.global_init(CURL_GLOBAL_DEFAULT); code != CURLE_OK)
        return library.Fail("libcurl did not initialise (code " + std::to_string(static_cast<int>(code)) +
                            ")");
    return true;
}

}  // namespace

const CurlApi* LoadCurl(std::string* error) {
    return Library().Load(error, Resolve);
}

const CurlApi& Curl() {
    return Library().Functions();
}

}  // namespace Engine::Net
