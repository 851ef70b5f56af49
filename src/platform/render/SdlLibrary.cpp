#include "platform/render/SdlLibrary.h"

#include <dlfcn.h>

#include <mutex>

namespace Engine::Render {
namespace {

// The run-time name of SDL 2's library (its major version is in the name).
constexpr const char* SDL_LIBRARY = "libSDL2-2.0.so.0";

struct Loaded {
    SdlApi api;
    std::string error;
    bool ok = false;
};

Loaded& Library() {
    static Loaded loaded;
    return loaded;
}

void Open(Loaded& loaded) {
    // Kept open for the rest of the process: SDL's own threads and handlers may outlive a window.
    void* handle = dlopen(SDL_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        loaded.error = std::string("SDL cannot be loaded: ") + (why ? why : SDL_LIBRARY);
        return;
    }
#define ENGINE_SDL_RESOLVE(name)                                                                \
    loaded.api.name = reinterpret_cast<decltype(loaded.api.name)>(dlsym(handle, "SDL_" #name)); \
    if (!loaded.api.name) {                                                                     \
        loaded.error = std::string("SDL lacks SDL_") + #name;                                   \
        return;                                                                                 \
    }
    ENGINE_SDL_FUNCTIONS(ENGINE_SDL_RESOLVE)
#undef ENGINE_SDL_RESOLVE
    loaded.ok = true;
}

}  // namespace

const SdlApi* LoadSdl(std::string* error) {
    static std::once_flag once;
    Loaded& loaded = Library();
    std::call_once(once, [&] { Open(loaded); });
    if (!loaded.ok) {
        if (error) *error = loaded.error;
        return nullptr;
    }
    return &loaded.api;
}

const SdlApi& Sdl() {
    return Library().api;
}

}  // namespace Engine::Render
