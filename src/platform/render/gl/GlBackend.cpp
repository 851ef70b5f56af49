#include "platform/render/gl/GlBackend.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/assets/Texture2D.h"
#include "platform/log/Log.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/gl/GlLibrary.h"
#include "platform/render/gl/GlShaders.h"
#include "platform/render/text/GlyphAtlas.h"

namespace Engine::Render::Gl {

namespace {

// Resources not used for this many frames are freed.
constexpr std::uint64_t kIdleFrames = 300;

GLuint Compile(GLenum kind, const std::string& source, std::string& error) {
    GLuint shader = ENGINE_GL(CreateShader)(kind);
    const char* text = source.c_str();
    ENGINE_GL(ShaderSource)(shader, 1, &text, nullptr);
    ENGINE_GL(CompileShader)(shader);
    GLint ok = GL_FALSE;
    ENGINE_GL(GetShaderiv)(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[2048] = {};
        ENGINE_GL(GetShaderInfoLog)(shader, sizeof(log), nullptr, log);
        error = log;
        ENGINE_GL(DeleteShader)(shader);
        return 0;
    }
    return shader;
}

struct Program {
    GLuint id = 0;
    std::unordered_map<std::string, GLint> locations;

    GLint Location(const std::string& name) {
        auto it = locations.find(name);
        if (it != locations.end()) return it->second;
        const GLint location = ENGINE_GL(GetUniformLocation)(id, name.c_str());
        locations.emplace(name, location);
        return location;
    }
};

bool Link(Program& program, const char* vertex, const char* fragment, const std::string& defines,
          std::string& error) {
    const std::string header = "#version 330 core\n" + defines;
    GLuint vs = Compile(GL_VERTEX_SHADER, header + vertex, error);
    if (!vs) return false;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, header + fragment, error);
    if (!fs) {
        ENGINE_GL(DeleteShader)(vs);
        return false;
    }
    program.id = ENGINE_GL(CreateProgram)();
    ENGINE_GL(AttachShader)(program.id, vs);
    ENGINE_GL(AttachShader)(program.id, fs);
    ENGINE_GL(LinkProgram)(program.id);
    ENGINE_GL(DeleteShader)(vs);
    ENGINE_GL(DeleteShader)(fs);
    GLint ok = GL_FALSE;
    ENGINE_GL(GetProgramiv)(program.id, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[2048] = {};
        ENGINE_GL(GetProgramInfoLog)(program.id, sizeof(log), nullptr, log);
        error = log;
        return false;
    }
    ENGINE_GL(UseProgram)(program.id);
    const GLint sampler = program.Location("u_mainTex");
    if (sampler >= 0) ENGINE_GL(Uniform1i)(sampler, 0);
    return true;
}

struct MeshEntry {
    GLuint vao = 0, vbo = 0, ibo = 0;
    std::uint64_t version = 0;
    GLsizei indexCount = 0;
    std::uint64_t lastUsed = 0;
};

struct TextureEntry {
    GLuint id = 0;
    const void* pixels = nullptr;
    int width = 0, height = 0;
    std::uint64_t version = 0;
    std::uint64_t lastUsed = 0;
};

struct StreamBuffer {
    GLuint vao = 0, vbo = 0;

    // Uploads this frame's vertices and draws them as triangles.
    void Draw(const std::vector<float>& data, std::size_t vertices) const {
        ENGINE_GL(BindVertexArray)(vao);
        ENGINE_GL(BindBuffer)(GL_ARRAY_BUFFER, vbo);
        ENGINE_GL(BufferData)
        (GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STREAM_DRAW);
        ENGINE_GL(DrawArrays)(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices));
        ENGINE_GL(BindVertexArray)(0);
    }
};

}  // namespace

struct GlBackend::Impl {
    Program lit, unlit, paint, quads, overlay;
    std::unordered_map<std::uint64_t, MeshEntry> meshes;
    std::unordered_map<const Assets::Texture2D*, TextureEntry> images;
    std::unordered_map<std::uint64_t, TextureEntry> pages;
    GLuint white = 0;
    StreamBuffer worldStream, overlayStream;
    std::uint64_t frame = 0;
    int width = 0, height = 0;
    Matrix4x4 viewProjection{1.0f};
    LightState light;
    bool drawn = false;

    ~Impl() {
        for (auto& [id, m] : meshes) {
            ENGINE_GL(DeleteVertexArrays)(1, &m.vao);
            ENGINE_GL(DeleteBuffers)(1, &m.vbo);
            ENGINE_GL(DeleteBuffers)(1, &m.ibo);
        }
        for (auto& [p, t] : images) ENGINE_GL(DeleteTextures)(1, &t.id);
        for (auto& [p, t] : pages) ENGINE_GL(DeleteTextures)(1, &t.id);
        ENGINE_GL(DeleteTextures)(1, &white);
        for (StreamBuffer* s : {&worldStream, &overlayStream}) {
            ENGINE_GL(DeleteVertexArrays)(1, &s->vao);
            ENGINE_GL(DeleteBuffers)(1, &s->vbo);
        }
        for (Program* p : {&lit, &unlit, &paint, &quads, &overlay})
            if (p->id) ENGINE_GL(DeleteProgram)(p->id);
    }

    GLuint ImageTexture(const Assets::Texture2D& image) {
        TextureEntry& entry = images[&image];
        entry.lastUsed = frame;
        // An image freed and another made at the same address has other pixels.
        const void* pixels = image.Pixels().data();
        if (entry.id && entry.pixels == pixels && entry.width == image.Width() &&
            entry.height == image.Height()) {
            ENGINE_GL(BindTexture)(GL_TEXTURE_2D, entry.id);
            return entry.id;
        }
        if (!entry.id) ENGINE_GL(GenTextures)(1, &entry.id);
        entry.pixels = pixels;
        entry.width = image.Width();
        entry.height = image.Height();
        ENGINE_GL(BindTexture)(GL_TEXTURE_2D, entry.id);
        ENGINE_GL(PixelStorei)(GL_UNPACK_ALIGNMENT, 1);
        const bool valid = image.Width() > 0 && image.Height() > 0 &&
                           image.Pixels().size() >= static_cast<size_t>(image.Width()) * image.Height() * 4;
        const std::uint8_t fallback[4] = {255, 0, 255, 255};
        ENGINE_GL(TexImage2D)
        (GL_TEXTURE_2D, 0, GL_RGBA8, valid ? image.Width() : 1, valid ? image.Height() : 1, 0, GL_RGBA,
         GL_UNSIGNED_BYTE, valid ? image.Pixels().data() : fallback);
        ENGINE_GL(GenerateMipmap)(GL_TEXTURE_2D);
        ENGINE_GL(TexParameteri)(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        ENGINE_GL(TexParameteri)(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        ENGINE_GL(TexParameteri)(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        ENGINE_GL(TexParameteri)(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        return entry.id;
    }

    GLuint PageTexture(const Text::AtlasPage& page) {
        TextureEntry& entry = pages[page.uid];
        entry.lastUsed = frame;
        ENGINE_GL(PixelStorei)(GL_UNPACK_ALIGNMENT, 1);
        if (!entry.id) {
            ENGINE_GL(GenTextures)(1, &entry.id);
            ENGINE_GL(BindTexture)(GL_TEXTURE_2D, entry.id);
            ENGINE_GL(TexImage2D)
            (GL_TEXTURE_2D, 0, GL_R8, page.width, page.height, 0, GL_RED, GL_UNSIGNED_BYTE,
             page.pixels.data());
            ENGINE_GL(TexParameteri)(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            ENGINE_GL(TexParameteri)(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            ENGINE_GL(TexParameteri)(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            ENGINE_GL(TexParameteri)(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            entry.version = page.version;
            page.MarkClean();
            return entry.id;
        }
        ENGINE_GL(BindTexture)(GL_TEXTURE_2D, entry.id);
        if (entry.version != page.version) {
            // Only the rows and columns that changed since the last upload.
            int x0 = 0, y0 = 0, x1 = page.width, y1 = page.height;
            if (page.Dirty()) {
                x0 = page.dirtyX0;
                y0 = page.dirtyY0;
                x1 = page.dirtyX1;
                y1 = page.dirtyY1;
            }
            ENGINE_GL(PixelStorei)(GL_UNPACK_ROW_LENGTH, page.width);
            ENGINE_GL(TexSubImage2D)
            (GL_TEXTURE_2D, 0, x0, y0, x1 - x0, y1 - y0, GL_RED, GL_UNSIGNED_BYTE,
             page.pixels.data() + static_cast<size_t>(y0) * static_cast<size_t>(page.width) +
                 static_cast<size_t>(x0));
            ENGINE_GL(PixelStorei)(GL_UNPACK_ROW_LENGTH, 0);
            entry.version = page.version;
            page.MarkClean();
        }
        return entry.id;
    }

    void BindTexture(const TextureRef& ref) {
        ENGINE_GL(ActiveTexture)(GL_TEXTURE0);
        if (ref.image)
            ImageTexture(*ref.image);  // binds
        else if (ref.glyphs)
            PageTexture(*ref.glyphs);
        else
            ENGINE_GL(BindTexture)(GL_TEXTURE_2D, white);
    }

    MeshEntry* MeshBuffers(const Mesh& mesh) {
        MeshEntry& entry = meshes[mesh.Id()];
        entry.lastUsed = frame;
        if (entry.vao && entry.version == mesh.Version()) return &entry;
        if (!entry.vao) {
            ENGINE_GL(GenVertexArrays)(1, &entry.vao);
            ENGINE_GL(GenBuffers)(1, &entry.vbo);
            ENGINE_GL(GenBuffers)(1, &entry.ibo);
        }
        const size_t n = mesh.Vertices().size();
        std::vector<float> data;
        data.reserve(n * 8);
        for (size_t i = 0; i < n; ++i) {
            const Vector3& p = mesh.Vertices()[i];
            const Vector3 normal = i < mesh.Normals().size() ? mesh.Normals()[i] : Vector3(0.0f);
            const Vector2 uv = i < mesh.Uvs().size() ? mesh.Uvs()[i] : Vector2(0.0f);
            data.insert(data.end(), {p.x, p.y, p.z, normal.x, normal.y, normal.z, uv.x, uv.y});
        }
        ENGINE_GL(BindVertexArray)(entry.vao);
        ENGINE_GL(BindBuffer)(GL_ARRAY_BUFFER, entry.vbo);
        ENGINE_GL(BufferData)
        (GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
        ENGINE_GL(BindBuffer)(GL_ELEMENT_ARRAY_BUFFER, entry.ibo);
        ENGINE_GL(BufferData)
        (GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Triangles().size() * sizeof(std::uint32_t)),
         mesh.Triangles().data(), GL_STATIC_DRAW);
        const GLsizei stride = 8 * sizeof(float);
        ENGINE_GL(EnableVertexAttribArray)(0);
        ENGINE_GL(VertexAttribPointer)(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
        ENGINE_GL(EnableVertexAttribArray)(1);
        ENGINE_GL(VertexAttribPointer)
        (1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
        ENGINE_GL(EnableVertexAttribArray)(2);
        ENGINE_GL(VertexAttribPointer)
        (2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(6 * sizeof(float)));
        ENGINE_GL(BindVertexArray)(0);
        entry.version = mesh.Version();
        entry.indexCount = static_cast<GLsizei>(mesh.Triangles().size());
        return &entry;
    }

    static void SetupStream(StreamBuffer& stream, int positionSize) {
        ENGINE_GL(GenVertexArrays)(1, &stream.vao);
        ENGINE_GL(GenBuffers)(1, &stream.vbo);
        ENGINE_GL(BindVertexArray)(stream.vao);
        ENGINE_GL(BindBuffer)(GL_ARRAY_BUFFER, stream.vbo);
        const GLsizei stride = static_cast<GLsizei>((positionSize + 2 + 4) * sizeof(float));
        ENGINE_GL(EnableVertexAttribArray)(0);
        ENGINE_GL(VertexAttribPointer)(0, positionSize, GL_FLOAT, GL_FALSE, stride, nullptr);
        ENGINE_GL(EnableVertexAttribArray)(1);
        ENGINE_GL(VertexAttribPointer)
        (1, 2, GL_FLOAT, GL_FALSE, stride,
         reinterpret_cast<const void*>(static_cast<size_t>(positionSize) * sizeof(float)));
        ENGINE_GL(EnableVertexAttribArray)(2);
        ENGINE_GL(VertexAttribPointer)
        (2, 4, GL_FLOAT, GL_FALSE, stride,
         reinterpret_cast<const void*>(static_cast<size_t>(positionSize + 2) * sizeof(float)));
        ENGINE_GL(BindVertexArray)(0);
    }

    void SetMaterialUniforms(Program& program, const Material& material) {
        const Color c = material.Color();
        ENGINE_GL(Uniform4f)(program.Location(Material::MAIN_COLOR), c.r, c.g, c.b, c.a);
        for (const auto& [name, value] : material.Floats()) {
            const GLint location = program.Location(name);
            if (location >= 0) ENGINE_GL(Uniform1f)(location, value);
        }
        for (const auto& [name, color] : material.Colors()) {
            const GLint location = program.Location(name);
            if (location >= 0) ENGINE_GL(Uniform4f)(location, color.r, color.g, color.b, color.a);
        }
    }

    void Purge() {
        for (auto it = meshes.begin(); it != meshes.end();) {
            if (frame - it->second.lastUsed > kIdleFrames) {
                ENGINE_GL(DeleteVertexArrays)(1, &it->second.vao);
                ENGINE_GL(DeleteBuffers)(1, &it->second.vbo);
                ENGINE_GL(DeleteBuffers)(1, &it->second.ibo);
                it = meshes.erase(it);
            } else {
                ++it;
            }
        }
        for (auto* table : {&pages}) {
            for (auto it = table->begin(); it != table->end();) {
                if (frame - it->second.lastUsed > kIdleFrames) {
                    ENGINE_GL(DeleteTextures)(1, &it->second.id);
                    it = table->erase(it);
                } else {
                    ++it;
                }
            }
        }
        for (auto it = images.begin(); it != images.end();) {
            if (frame - it->second.lastUsed > kIdleFrames) {
                ENGINE_GL(DeleteTextures)(1, &it->second.id);
                it = images.erase(it);
            } else {
                ++it;
            }
        }
    }
};

GlBackend::GlBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

GlBackend::~GlBackend() = default;

std::unique_ptr<GlBackend> GlBackend::Create(std::string* error) {
    std::string reason;
    const GlApi* gl = LoadGl(&reason);
    if (!gl) {
        if (error) *error = reason;
        Log::Error("GL: " + reason);
        return nullptr;
    }
    if (gl->version() < 33 || gl->isDesktop() == 0) {
        reason = "OpenGL 3.3 core is needed; the context offers version " + std::to_string(gl->version());
        if (error) *error = reason;
        Log::Error("GL: " + reason);
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    const bool linked =
        Link(impl->lit, MESH_VERTEX, MESH_FRAGMENT, "#define LIT\n", reason) &&
        Link(impl->paint, MESH_VERTEX, MESH_FRAGMENT, "#define LIT\n#define PAINT\n", reason) &&
        Link(impl->unlit, MESH_VERTEX, MESH_FRAGMENT, "", reason) &&
        Link(impl->quads, QUAD_VERTEX, QUAD_FRAGMENT, "", reason) &&
        Link(impl->overlay, OVERLAY_VERTEX, OVERLAY_FRAGMENT, "", reason);
    if (!linked) {
        if (error) *error = "shader: " + reason;
        Log::Error("GL: shader: " + reason);
        return nullptr;
    }
    ENGINE_GL(GenTextures)(1, &impl->white);
    ENGINE_GL(BindTexture)(GL_TEXTURE_2D, impl->white);
    const std::uint8_t white[4] = {255, 255, 255, 255};
    ENGINE_GL(TexImage2D)(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    ENGINE_GL(TexParameteri)(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    ENGINE_GL(TexParameteri)(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    Impl::SetupStream(impl->worldStream, 3);
    Impl::SetupStream(impl->overlayStream, 2);
    std::unique_ptr<GlBackend> backend(new GlBackend(std::move(impl)));
    const char* renderer = reinterpret_cast<const char*>(ENGINE_GL(GetString)(GL_RENDERER));
    const char* version = reinterpret_cast<const char*>(ENGINE_GL(GetString)(GL_VERSION));
    backend->rendererName_ = std::string(renderer ? renderer : "?") + " / " + (version ? version : "?");
    return backend;
}

bool GlBackend::BeginFrame(int width, int height) {
    Impl& g = *impl_;
    if (width <= 0 || height <= 0) return false;
    ++g.frame;
    g.width = width;
    g.height = height;
    g.drawn = false;
    ENGINE_GL(Viewport)(0, 0, width, height);
    ENGINE_GL(Disable)(GL_SCISSOR_TEST);
    ENGINE_GL(DepthMask)(GL_TRUE);
    ENGINE_GL(ClearColor)(0.0f, 0.0f, 0.0f, 1.0f);
    ENGINE_GL(Clear)(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (g.frame % 60 == 0) g.Purge();
    return true;
}

void GlBackend::BeginView(const ViewState& view, const LightState& light) {
    Impl& g = *impl_;
    ENGINE_GL(Viewport)(view.x, view.y, view.width, view.height);
    ENGINE_GL(Enable)(GL_SCISSOR_TEST);
    ENGINE_GL(Scissor)(view.x, view.y, view.width, view.height);
    ENGINE_GL(DepthMask)(GL_TRUE);
    if (view.clear == CameraClearFlags::SolidColor) {
        ENGINE_GL(ClearColor)(view.background.r, view.background.g, view.background.b, 1.0f);
        ENGINE_GL(Clear)(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (view.clear == CameraClearFlags::Depth) {
        ENGINE_GL(Clear)(GL_DEPTH_BUFFER_BIT);
    }
    ENGINE_GL(Disable)(GL_SCISSOR_TEST);
    g.viewProjection = view.projection * view.view;
    g.light = light;
}

void GlBackend::DrawMesh(const MeshDraw& draw) {
    Impl& g = *impl_;
    if (!draw.mesh || !draw.material || !draw.mesh->IsDrawable()) return;
    const Material& material = *draw.material;
    Program* program = &g.lit;
    if (material.Shader() == Shaders::UNLIT)
        program = &g.unlit;
    else if (material.Shader() == Shaders::PAINT)
        program = &g.paint;
    MeshEntry* mesh = g.MeshBuffers(*draw.mesh);

    ENGINE_GL(Enable)(GL_DEPTH_TEST);
    ENGINE_GL(DepthFunc)(GL_LEQUAL);
    ENGINE_GL(Enable)(GL_CULL_FACE);
    ENGINE_GL(CullFace)(GL_BACK);
    // The engine's front faces are clockwise on the screen.
    ENGINE_GL(FrontFace)(GL_CW);
    if (material.Transparent()) {
        ENGINE_GL(Enable)(GL_BLEND);
        ENGINE_GL(BlendFuncSeparate)(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        ENGINE_GL(DepthMask)(GL_FALSE);
    } else {
        ENGINE_GL(Disable)(GL_BLEND);
        ENGINE_GL(DepthMask)(GL_TRUE);
    }
    ENGINE_GL(UseProgram)(program->id);
    ENGINE_GL(UniformMatrix4fv)(program->Location("u_model"), 1, GL_FALSE, &draw.model[0][0]);
    ENGINE_GL(UniformMatrix4fv)(program->Location("u_viewProjection"), 1, GL_FALSE, &g.viewProjection[0][0]);
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(draw.model)));
    ENGINE_GL(UniformMatrix3fv)(program->Location("u_normalMatrix"), 1, GL_FALSE, &normalMatrix[0][0]);
    const Vector3 direction = g.light.direction;
    const Color lightColor = g.light.enabled ? g.light.color : Color::Black();
    ENGINE_GL(Uniform3f)(program->Location("u_lightDirection"), direction.x, direction.y, direction.z);
    ENGINE_GL(Uniform4f)(program->Location("u_lightColor"), lightColor.r, lightColor.g, lightColor.b, 1.0f);
    ENGINE_GL(Uniform4f)
    (program->Location("u_ambient"), g.light.ambient.r, g.light.ambient.g, g.light.ambient.b, 1.0f);
    g.SetMaterialUniforms(*program, material);
    TextureRef texture;
    texture.image = material.MainTexture().get();
    g.BindTexture(texture);
    ENGINE_GL(BindVertexArray)(mesh->vao);
    ENGINE_GL(DrawElements)(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr);
    ENGINE_GL(BindVertexArray)(0);
    ENGINE_GL(DepthMask)(GL_TRUE);
    g.drawn = true;
}

void GlBackend::DrawWorldQuads(const WorldQuadsDraw& draw) {
    Impl& g = *impl_;
    if (draw.vertices.empty()) return;
    std::vector<float> data;
    data.reserve(draw.vertices.size() * 9);
    for (const WorldVertex& v : draw.vertices)
        data.insert(data.end(), {v.position.x, v.position.y, v.position.z, v.uv.x, v.uv.y, v.color.r,
                                 v.color.g, v.color.b, v.color.a});
    ENGINE_GL(Enable)(GL_DEPTH_TEST);
    ENGINE_GL(DepthFunc)(GL_LEQUAL);
    ENGINE_GL(DepthMask)(GL_FALSE);
    ENGINE_GL(Disable)(GL_CULL_FACE);
    ENGINE_GL(Enable)(GL_BLEND);
    ENGINE_GL(BlendFuncSeparate)(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    Program& program = g.quads;
    ENGINE_GL(UseProgram)(program.id);
    ENGINE_GL(UniformMatrix4fv)(program.Location("u_viewProjection"), 1, GL_FALSE, &g.viewProjection[0][0]);
    const Color main = draw.material ? draw.material->Color() : Color::White();
    ENGINE_GL(Uniform4f)(program.Location("_Color"), main.r, main.g, main.b, main.a);
    const bool soft = !draw.texture.image && !draw.texture.glyphs && draw.material &&
                      draw.material->Shader() == Shaders::PARTICLES;
    ENGINE_GL(Uniform1f)(program.Location("u_softDisc"), soft ? 1.0f : 0.0f);
    g.BindTexture(draw.texture);
    g.worldStream.Draw(data, draw.vertices.size());
    ENGINE_GL(DepthMask)(GL_TRUE);
    g.drawn = true;
}

void GlBackend::BeginOverlay() {
    Impl& g = *impl_;
    ENGINE_GL(Viewport)(0, 0, g.width, g.height);
    ENGINE_GL(Disable)(GL_DEPTH_TEST);
    ENGINE_GL(Disable)(GL_CULL_FACE);
    ENGINE_GL(Enable)(GL_BLEND);
    ENGINE_GL(BlendFuncSeparate)(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    ENGINE_GL(UseProgram)(g.overlay.id);
    ENGINE_GL(Uniform2f)
    (g.overlay.Location("u_screen"), static_cast<float>(g.width), static_cast<float>(g.height));
}

void GlBackend::DrawOverlay(const OverlayBatch& batch) {
    Impl& g = *impl_;
    if (batch.vertices.empty()) return;
    std::vector<float> data;
    data.reserve(batch.vertices.size() * 8);
    for (const OverlayVertex& v : batch.vertices)
        data.insert(data.end(),
                    {v.position.x, v.position.y, v.uv.x, v.uv.y, v.color.r, v.color.g, v.color.b, v.color.a});
    ENGINE_GL(UseProgram)(g.overlay.id);
    ENGINE_GL(Uniform1f)(g.overlay.Location("u_coverage"), batch.texture.glyphs ? 1.0f : 0.0f);
    g.BindTexture(batch.texture);
    g.overlayStream.Draw(data, batch.vertices.size());
    g.drawn = true;
}

void GlBackend::EndFrame() {
    ENGINE_GL(BindVertexArray)(0);
    ENGINE_GL(UseProgram)(0);
    // Said once: a fault that repeats every frame would drown the log.
    const GLenum status = ENGINE_GL(GetError)();
    static bool reported = false;
    if (status != GL_NO_ERROR && !reported) {
        reported = true;
        Log::Warning("GL: error " + std::to_string(status) + " during a frame");
    }
}

bool GlBackend::ReadPixels(PixelImage& out) {
    Impl& g = *impl_;
    if (g.width <= 0 || g.height <= 0) return false;
    out.Resize(g.width, g.height);
    ENGINE_GL(PixelStorei)(GL_PACK_ALIGNMENT, 1);
    ENGINE_GL(ReadPixels)(0, 0, g.width, g.height, GL_RGBA, GL_UNSIGNED_BYTE, out.Data().data());
    // GL reads bottom-up; images are kept top-down.
    out.FlipRows();
    return true;
}

int GlBackend::UploadedTextureCount() const {
    return static_cast<int>(impl_->images.size() + impl_->pages.size());
}
int GlBackend::UploadedMeshCount() const {
    return static_cast<int>(impl_->meshes.size());
}

}  // namespace Engine::Render::Gl
