#include "platform/render/SdlLibrary.h"

#include "platform/engine/RuntimeLibrary.h"

namespace Engine::Render {
namespace {

// The run-time name of SDL 2's library (its major version is in the name).
constexpr const char* SDL_LIBRARY = "libSDL2-2.0.so.0";

RuntimeLibrary<SdlApi>& Library() {
    static RuntimeLibrary<SdlApi> library(SDL_LIBRARY, "SDL");
    return library;
}

bool Resolve(RuntimeLibrary<SdlApi>& library) {
#define ENGINE_SDL_RESOLVE(name) \
    if (!library.Resolve("SDL_" #name, library.Functions().name)) return false;
    ENGINE_SDL_FUNCTIONS(ENGINE_SDL_RESOLVE)
#undef ENGINE_SDL_RESOLVE
    return true;
}

}  // namespace

const SdlApi* LoadSdl(std::string* error) {
    return Library().Load(error, Resolve);
}

const SdlApi& Sdl() {
    return Library().Functions();
}

}  // namespace Engine::Render
