#include "platform/render/gl/GlLibrary.h"

#include <dlfcn.h>

#include <mutex>

namespace Engine::Render::Gl {
namespace {

constexpr const char* EPOXY_LIBRARY = "libepoxy.so.0";

struct Loaded {
    GlApi api;
    std::string error;
    bool ok = false;
};

Loaded& Library() {
    static Loaded loaded;
    return loaded;
}

template <typename T>
bool Resolve(void* handle, const char* symbol, T& into, std::string& error) {
    into = reinterpret_cast<T>(dlsym(handle, symbol));
    if (!into) error = std::string("libepoxy lacks ") + symbol;
    return into != nullptr;
}

void Open(Loaded& loaded) {
    // Kept open for the rest of the process, like the window library.
    void* handle = dlopen(EPOXY_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        loaded.error = std::string("libepoxy cannot be loaded: ") + (why ? why : EPOXY_LIBRARY);
        return;
    }
    GlApi& api = loaded.api;
#define ENGINE_GL_RESOLVE(name) \
    if (!Resolve(handle, "epoxy_gl" #name, api.name, loaded.error)) return;
    ENGINE_GL_FUNCTIONS(ENGINE_GL_RESOLVE)
#undef ENGINE_GL_RESOLVE
    if (!Resolve(handle, "epoxy_gl_version", api.version, loaded.error) ||
        !Resolve(handle, "epoxy_is_desktop_gl", api.isDesktop, loaded.error))
        return;
    loaded.ok = true;
}

}  // namespace

const GlApi* LoadGl(std::string* error) {
    static std::once_flag once;
    Loaded& loaded = Library();
    std::call_once(once, [&] { Open(loaded); });
    if (!loaded.ok) {
        if (error) *error = loaded.error;
        return nullptr;
    }
    return &loaded.api;
}

const GlApi& GlFunctions() {
    return Library().api;
}

}  // namespace Engine::Render::Gl
