#pragma once
// libcurl, opened the first time an HTTP client's worker starts, on that worker's thread: the
// thirty-odd libraries it brings along (TLS, Kerberos, LDAP, SSH, ...) are loaded and relocated
// beside the main thread's start-up instead of before it, and a run that sends nothing never
// loads them.

#include <curl/curl.h>

#include <string>

namespace Engine::Net {

// The libcurl functions the client uses, named without their prefix.
// clang-format off
#define ENGINE_CURL_FUNCTIONS(X) \
    X(easy_cleanup) \
    X(easy_getinfo) \
    X(easy_init) \
    X(easy_setopt) \
    X(easy_strerror) \
    X(global_init) \
    X(multi_add_handle) \
    X(multi_cleanup) \
    X(multi_info_read) \
    X(multi_init) \
    X(multi_perform) \
    X(multi_poll) \
    X(multi_remove_handle) \
    X(multi_setopt) \
    X(multi_wakeup) \
    X(slist_append) \
    X(slist_free_all)
// clang-format on

struct CurlApi {
#define ENGINE_CURL_POINTER(name) decltype(&::curl_##name) name = nullptr;
    ENGINE_CURL_FUNCTIONS(ENGINE_CURL_POINTER)
#undef ENGINE_CURL_POINTER
};

// Opens the library and runs its global initialisation, once per process, on whichever thread
// asks first (others wait). Null, with the reason in `error`, when it cannot be opened, lacks
// one of the functions or does not initialise.
const CurlApi* LoadCurl(std::string* error);

// The opened library; only after LoadCurl succeeded.
const CurlApi& Curl();

}  // namespace Engine::Net
