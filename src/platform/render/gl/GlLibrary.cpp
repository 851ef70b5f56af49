#include "platform/render/gl/GlLibrary.h"

#include "platform/engine/RuntimeLibrary.h"

namespace Engine::Render::Gl {
namespace {

constexpr const char* EPOXY_LIBRARY = "libepoxy.so.0";

RuntimeLibrary<GlApi>& Library() {
    static RuntimeLibrary<GlApi> library(EPOXY_LIBRARY, "libepoxy");
    return library;
}

bool Resolve(RuntimeLibrary<GlApi>& library) {
    GlApi& api = library.Functions();
#define ENGINE_GL_RESOLVE(name) \
    if (!library.Resolve("epoxy_gl" #name, api.name)) return false;
    ENGINE_GL_FUNCTIONS(ENGINE_GL_RESOLVE)
#undef ENGINE_GL_RESOLVE
    return library.Resolve("epoxy_gl_version", api.version) &&
           library.Resolve("epoxy_is_desktop_gl", api.isDesktop);
}

}  // namespace

const GlApi* LoadGl(std::string* error) {
    return Library().Load(error, Resolve);
}

const GlApi& GlFunctions() {
    return Library().Functions();
}

}  // namespace Engine::Render::Gl
