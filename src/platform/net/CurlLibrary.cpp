#include "platform/net/CurlLibrary.h"

#include <dlfcn.h>

#include <mutex>
#include <system_error>

namespace Engine::Net {
namespace {

// The run-time name of libcurl 7 and 8 (the ABI has kept major version 4).
constexpr const char* CURL_LIBRARY = "libcurl.so.4";

struct Loaded {
    CurlApi api;
    std::string error;
    bool ok = false;
};

void Open(Loaded& loaded) {
    // Kept open for the rest of the process: clients may be made and destroyed at any time.
    void* handle = dlopen(CURL_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        loaded.error = std::string("libcurl cannot be loaded: ") + (why ? why : CURL_LIBRARY);
        return;
    }
#define ENGINE_CURL_RESOLVE(name)                                                                \
    loaded.api.name = reinterpret_cast<decltype(loaded.api.name)>(dlsym(handle, "curl_" #name)); \
    if (!loaded.api.name) {                                                                      \
        loaded.error = std::string("libcurl lacks curl_") + #name;                               \
        return;                                                                                  \
    }
    ENGINE_CURL_FUNCTIONS(ENGINE_CURL_RESOLVE)
#undef ENGINE_CURL_RESOLVE
    if (const CURLcode code = loaded.api.global_init(CURL_GLOBAL_DEFAULT); code != CURLE_OK) {
        loaded.error = "libcurl did not initialise (code " + std::to_string(static_cast<int>(code)) + ")";
        return;
    }
    loaded.ok = true;
}

Loaded& Library() {
    static Loaded loaded;
    return loaded;
}

}  // namespace

const CurlApi* LoadCurl(std::string* error) {
    static std::once_flag once;
    Loaded& loaded = Library();
    std::call_once(once, [&] { Open(loaded); });
    if (!loaded.ok) {
        if (error) *error = loaded.error;
        return nullptr;
    }
    return &loaded.api;
}

const CurlApi& Curl() {
    return Library().api;
}

CurlPreload::CurlPreload() {
    try {
        thread_ = std::thread([] { LoadCurl(nullptr); });
    } catch (const std::system_error&) {
        // No thread to spare: the first client's worker loads it as before.
    }
}

CurlPreload::~CurlPreload() {
    if (thread_.joinable()) thread_.join();
}

}  // namespace Engine::Net
