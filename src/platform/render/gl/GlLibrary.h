#pragma once
// libepoxy, opened when the GL back-end is made (a windowed run): a headless run neither loads
// it nor pays for its thousands of symbol relocations. Epoxy keeps one pointer per GL function
// and resolves it on the first call, so the table holds where those pointers are and every call
// goes through the pointer's current value.

#include <epoxy/gl.h>

#include <string>

namespace Engine::Render::Gl {

// The GL functions the back-end uses, named without their prefix.
// clang-format off
#define ENGINE_GL_FUNCTIONS(X) \
    X(ActiveTexture) \
    X(AttachShader) \
    X(BindBuffer) \
    X(BindTexture) \
    X(BindVertexArray) \
    X(BlendFuncSeparate) \
    X(BufferData) \
    X(Clear) \
    X(ClearColor) \
    X(CompileShader) \
    X(CreateProgram) \
    X(CreateShader) \
    X(CullFace) \
    X(DeleteBuffers) \
    X(DeleteProgram) \
    X(DeleteShader) \
    X(DeleteTextures) \
    X(DeleteVertexArrays) \
    X(DepthFunc) \
    X(DepthMask) \
    X(Disable) \
    X(DrawArrays) \
    X(DrawElements) \
    X(Enable) \
    X(EnableVertexAttribArray) \
    X(FrontFace) \
    X(GenBuffers) \
    X(GenTextures) \
    X(GenVertexArrays) \
    X(GenerateMipmap) \
    X(GetError) \
    X(GetProgramInfoLog) \
    X(GetProgramiv) \
    X(GetShaderInfoLog) \
    X(GetShaderiv) \
    X(GetString) \
    X(GetUniformLocation) \
    X(LinkProgram) \
    X(PixelStorei) \
    X(ReadPixels) \
    X(Scissor) \
    X(ShaderSource) \
    X(TexImage2D) \
    X(TexParameteri) \
    X(TexSubImage2D) \
    X(Uniform1f) \
    X(Uniform1i) \
    X(Uniform2f) \
    X(Uniform3f) \
    X(Uniform4f) \
    X(UniformMatrix3fv) \
    X(UniformMatrix4fv) \
    X(UseProgram) \
    X(VertexAttribPointer) \
    X(Viewport)
// clang-format on

struct GlApi {
#define ENGINE_GL_POINTER(name) decltype(&::epoxy_gl##name) name = nullptr;
    ENGINE_GL_FUNCTIONS(ENGINE_GL_POINTER)
#undef ENGINE_GL_POINTER
    decltype(&::epoxy_gl_version) version = nullptr;
    decltype(&::epoxy_is_desktop_gl) isDesktop = nullptr;
};

// Opens the library once per process. Null, with the reason in `error`, when it cannot be
// opened or lacks one of the functions.
const GlApi* LoadGl(std::string* error);

// The opened library; only after LoadGl succeeded.
const GlApi& GlFunctions();

}  // namespace Engine::Render::Gl

// A call of GL function `name` through epoxy's current pointer for it.
#define ENGINE_GL(name) (*::Engine::Render::Gl::GlFunctions().name)
