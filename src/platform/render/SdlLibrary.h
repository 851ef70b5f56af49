#pragma once
// The SDL library, opened the first time a window is wanted. A headless run never loads it, nor
// the window-system, sound and input libraries it brings along.

#include <SDL.h>

#include <string>

namespace Engine::Render {

// The SDL functions the window uses, named without their prefix.
// clang-format off
#define ENGINE_SDL_FUNCTIONS(X) \
    X(DestroyWindow) \
    X(CreateWindow) \
    X(GL_CreateContext) \
    X(GL_DeleteContext) \
    X(GL_GetDrawableSize) \
    X(GL_MakeCurrent) \
    X(GL_SetAttribute) \
    X(GL_SetSwapInterval) \
    X(GL_SwapWindow) \
    X(GetClipboardText) \
    X(GetError) \
    X(GetPreferredLocales) \
    X(GetWindowSize) \
    X(InitSubSystem) \
    X(PollEvent) \
    X(QuitSubSystem) \
    X(SetClipboardText) \
    X(SetHint) \
    X(SetWindowTitle) \
    X(StartTextInput) \
    X(StopTextInput) \
    X(free)
// clang-format on

struct SdlApi {
#define ENGINE_SDL_POINTER(name) decltype(&::SDL_##name) name = nullptr;
    ENGINE_SDL_FUNCTIONS(ENGINE_SDL_POINTER)
#undef ENGINE_SDL_POINTER
};

// Opens the library once per process. Null, with the reason in `error`, when it cannot be
// opened or lacks one of the functions.
const SdlApi* LoadSdl(std::string* error);

// The opened library; only after LoadSdl succeeded.
const SdlApi& Sdl();

}  // namespace Engine::Render
