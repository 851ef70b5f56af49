#pragma once
// A library the platform opens at run time instead of linking it, so a run that never needs it
// never loads it (SDL and GL in a headless run) or loads it off the main thread's way (libcurl):
// opened once per process by whichever thread asks first (others wait for that), and kept open
// for the rest of the process, as its own threads and handlers may outlive whoever used it.

#include <dlfcn.h>

#include <mutex>
#include <string>
#include <utility>

namespace Engine {

template <class Api>
class RuntimeLibrary {
public:
    // `file`: the library's run-time name; `name`: what errors call it.
    RuntimeLibrary(const char* file, const char* name) : file_(file), name_(name) {}
    RuntimeLibrary(const RuntimeLibrary&) = delete;
    RuntimeLibrary& operator=(const RuntimeLibrary&) = delete;

    // Opens the library and lets `fill(*this)` resolve its functions (with Resolve; Fail for any
    // other reason), once. Null, with the reason in `error`, when it cannot be used.
    template <class Fill>
    const Api* Load(std::string* error, Fill&& fill) {
        std::call_once(once_, [&] {
            handle_ = dlopen(file_, RTLD_NOW | RTLD_LOCAL);
            if (!handle_) {
                const char* why = dlerror();
                error_ = std::string(name_) + " cannot be loaded: " + (why ? why : file_);
                return;
            }
            ok_ = fill(*this);
        });
        if (!ok_) {
            if (error) *error = error_;
            return nullptr;
        }
        return &api_;
    }

    // Looks `symbol` up into `into`; false, with the reason kept, when the library lacks it.
    template <class Function>
    bool Resolve(const char* symbol, Function& into) {
        into = reinterpret_cast<Function>(dlsym(handle_, symbol));
        if (!into) error_ = std::string(name_) + " lacks " + symbol;
        return into != nullptr;
    }

    bool Fail(std::string why) {
        error_ = std::move(why);
        return false;
    }

    // The functions; resolved only once Load succeeded.
    Api& Functions() { return api_; }

private:
    const char* file_;
    const char* name_;
    std::once_flag once_;
    void* handle_ = nullptr;
    Api api_{};
    std::string error_;
    bool ok_ = false;
};

}  // namespace Engine
