#include "platform/render/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/CanvasRenderer.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SpriteRenderer.h"

namespace Engine::Render {

struct SceneRenderer::Collected {
    std::vector<Camera*> cameras;
    std::vector<MeshRenderer*> meshes;
    std::vector<ParticleSystem*> particles;
    std::vector<SpriteRenderer*> sprites;
    std::vector<Light*> lights;  // kept by the cache; a frame uses the first enabled one
    Light* light = nullptr;

    void Clear() {
        cameras.clear();
        meshes.clear();
        particles.clear();
        sprites.clear();
        lights.clear();
        light = nullptr;
    }
};

struct SceneRenderer::Blended {
    float distance;
    int order;
    MeshRenderer* mesh;
    ParticleSystem* particles;
    SpriteRenderer* sprite;
    std::size_t sequence = 0;  // scene order, which breaks ties
};

// What a frame's drawing keeps from one frame to the next, so that a steady scene draws without
// heap allocations.
struct SceneRenderer::Scratch {
    std::vector<Blended> blended;
    std::vector<OverlayBatch> batches;
    struct Particle {
        Vector3 position;
        float depth;
        const Engine::Render::Particle* particle;
    };
    std::vector<Particle> particles;
    WorldQuadsDraw quads;
};

namespace {

// Every drawable component of the loaded scenes' active objects, in scene order. The game
// makes and ends objects most frames, so this runs often: it sorts by family, not by type.
void Gather(SceneRenderer::Collected& all) {
    all.Clear();
    ForEachSceneObject([&](GameObject* object) {
        for (Component* component : object->Components()) {
            switch (component->Family()) {
                case FAMILY_MESH_RENDERER:
                    all.meshes.push_back(static_cast<MeshRenderer*>(component));
                    break;
                case FAMILY_PARTICLE_SYSTEM:
                    all.particles.push_back(static_cast<ParticleSystem*>(component));
                    break;
                case FAMILY_SPRITE_RENDERER:
                    all.sprites.push_back(static_cast<SpriteRenderer*>(component));
                    break;
                case FAMILY_CAMERA:
                    all.cameras.push_back(static_cast<Camera*>(component));
                    break;
                case FAMILY_LIGHT:
                    all.lights.push_back(static_cast<Light*>(component));
                    break;
                default:
                    break;
            }
        }
        return true;
    });
}

template <class T>
void KeepEnabled(const std::vector<T*>& all, std::vector<T*>& out) {
    out.clear();
    for (T* item : all)
        if (item->Enabled()) out.push_back(item);
}

}  // namespace

// The scene walk and its type tests run only when the scenes' structure changed; each frame
// keeps the enabled ones.
const SceneRenderer::Collected& SceneRenderer::Collect() {
    const std::uint64_t version = SceneStructureVersion();
    if (version != drawablesVersion_) {
        Gather(*drawables_);
        drawablesVersion_ = version;
    }
    Collected& frame = *frame_;
    KeepEnabled(drawables_->cameras, frame.cameras);
    KeepEnabled(drawables_->meshes, frame.meshes);
    KeepEnabled(drawables_->particles, frame.particles);
    KeepEnabled(drawables_->sprites, frame.sprites);
    frame.light = nullptr;
    for (Light* light : drawables_->lights) {
        if (light->Enabled()) {
            frame.light = light;
            break;
        }
    }
    // By depth, keeping scene order among equal depths (an insertion sort: few cameras, and
    // no buffer as a stable sort would take).
    for (std::size_t i = 1; i < frame.cameras.size(); ++i)
        for (std::size_t j = i; j > 0 && frame.cameras[j]->Depth() < frame.cameras[j - 1]->Depth(); --j)
            std::swap(frame.cameras[j], frame.cameras[j - 1]);
    return frame;
}

namespace {

// A camera-facing square of `size` at `center`, as two triangles.
void AddBillboard(std::vector<WorldVertex>& out, const Vector3& center, float size, const Vector3& right,
                  const Vector3& up, const Color& color, Vector4 uv = {0.0f, 0.0f, 1.0f, 1.0f}) {
    const Vector3 r = right * (size * 0.5f);
    const Vector3 u = up * (size * 0.5f);
    const WorldVertex tl{center - r + u, {uv.x, uv.y}, color};
    const WorldVertex tr{center + r + u, {uv.z, uv.y}, color};
    const WorldVertex br{center + r - u, {uv.z, uv.w}, color};
    const WorldVertex bl{center - r - u, {uv.x, uv.w}, color};
    out.insert(out.end(), {tl, tr, br, tl, br, bl});
}

}  // namespace

SceneRenderer::SceneRenderer(IRenderBackend& backend)
    : backend_(backend),
      canvas_(std::make_unique<CanvasRenderer>()),
      drawables_(std::make_unique<Collected>()),
      frame_(std::make_unique<Collected>()),
      scratch_(std::make_unique<Scratch>()) {}

SceneRenderer::~SceneRenderer() = default;

bool SceneRenderer::Render(int width, int height) {
    stats_ = {};
    if (!backend_.BeginFrame(width, height)) return false;
    const Collected& scene = Collect();
    const LightState light = LightOf(scene.light);
    for (Camera* camera : scene.cameras) {
        if (!camera->Transform()) continue;
        ++stats_.cameras;
        BeginCameraView(*camera, width, height, light);
        DrawCameraView(*camera, scene);
    }
    DrawOverlay(width, height);
    backend_.EndFrame();
    return true;
}

LightState SceneRenderer::LightOf(const Light* sceneLight) {
    LightState light;
    light.ambient = RenderSettings::AmbientLight();
    if (sceneLight) {
        light.enabled = true;
        light.direction = glm::normalize(sceneLight->Direction());
        light.color = sceneLight->Color() * sceneLight->Intensity();
        light.color.a = 1.0f;
    }
    return light;
}

void SceneRenderer::BeginCameraView(const Camera& camera, int width, int height, const LightState& light) {
    const ViewportRect& rect = camera.Rect();
    ViewState view;
    view.x = static_cast<int>(std::lround(rect.x * static_cast<float>(width)));
    view.y = static_cast<int>(std::lround(rect.y * static_cast<float>(height)));
    view.width = std::max(1, static_cast<int>(std::lround(rect.width * static_cast<float>(width))));
    view.height = std::max(1, static_cast<int>(std::lround(rect.height * static_cast<float>(height))));
    view.view = camera.WorldToCameraMatrix();
    view.projection =
        camera.ProjectionMatrixFor(static_cast<float>(view.width) / static_cast<float>(view.height));
    view.cameraPosition = camera.Transform()->Position();
    view.clear = camera.ClearFlags();
    view.background = camera.BackgroundColor();
    backend_.BeginView(view, light);
}

// Opaque first, in scene order; the blended ones after, farthest first.
void SceneRenderer::DrawCameraView(const Camera& camera, const Collected& scene) {
    const Engine::Transform* eye = camera.Transform();
    const Vector3 eyePosition = eye->Position();
    std::vector<Blended>& blended = scratch_->blended;
    blended.clear();
    for (MeshRenderer* renderer : scene.meshes) {
        MeshFilter* filter = renderer->Filter();
        if (!filter || !filter->SharedMesh() || !filter->SharedMesh()->IsDrawable()) continue;
        const Material* material = renderer->DrawMaterial();
        if (!material) material = Material::Default().get();
        if (material->Transparent()) {
            blended.push_back({glm::length(renderer->Transform()->Position() - eyePosition),
                               renderer->SortingOrder(), renderer, nullptr, nullptr});
            continue;
        }
        backend_.DrawMesh(
            {filter->SharedMesh().get(), material, renderer->Transform()->LocalToWorldMatrix()});
        ++stats_.meshes;
    }
    for (ParticleSystem* system : scene.particles)
        if (system->ParticleCount() > 0)
            blended.push_back(
                {glm::length(system->Transform()->Position() - eyePosition), 0, nullptr, system, nullptr});
    for (SpriteRenderer* sprite : scene.sprites)
        if (sprite->Sprite())
            blended.push_back({glm::length(sprite->Transform()->Position() - eyePosition),
                               sprite->SortingOrder(), nullptr, nullptr, sprite});
    for (std::size_t i = 0; i < blended.size(); ++i) blended[i].sequence = i;
    std::sort(blended.begin(), blended.end(), [](const Blended& a, const Blended& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.distance != b.distance) return a.distance > b.distance;
        return a.sequence < b.sequence;
    });

    for (const Blended& item : blended) {
        if (item.mesh) {
            const Material* material = item.mesh->DrawMaterial();
            backend_.DrawMesh({item.mesh->Filter()->SharedMesh().get(), material,
                               item.mesh->Transform()->LocalToWorldMatrix()});
            ++stats_.meshes;
        } else if (item.particles) {
            DrawParticles(*item.particles, *eye);
        } else if (item.sprite) {
            WorldQuadsDraw draw;
            item.sprite->BuildQuad(draw);
            if (!draw.vertices.empty()) backend_.DrawWorldQuads(draw);
        }
    }
}

// The particles as camera-facing squares, farthest first.
void SceneRenderer::DrawParticles(const ParticleSystem& system, const Engine::Transform& eye) {
    const Vector3 eyePosition = eye.Position();
    const Vector3 right = eye.Right();
    const Vector3 up = eye.Up();
    WorldQuadsDraw& draw = scratch_->quads;
    draw.vertices.clear();
    const auto material =
        system.SharedMaterial() ? system.SharedMaterial() : ParticleSystem::DefaultMaterial();
    draw.material = material.get();
    draw.texture = {};
    if (material->MainTexture()) draw.texture.image = material->MainTexture().get();
    using Item = Scratch::Particle;
    std::vector<Item>& order = scratch_->particles;
    order.clear();
    order.reserve(system.Particles().size());
    const Vector3 forward = eye.Forward();
    for (const Particle& p : system.Particles()) {
        const Vector3 world = system.WorldPosition(p);
        order.push_back({world, glm::dot(world - eyePosition, forward), &p});
    }
    std::sort(order.begin(), order.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });
    draw.vertices.reserve(order.size() * 6);
    for (const Item& it : order)
        AddBillboard(draw.vertices, it.position, it.particle->startSize, right, up,
                     system.ParticleColor(*it.particle));
    backend_.DrawWorldQuads(draw);
    ++stats_.particleSystems;
    stats_.particles += static_cast<int>(order.size());
}

// The interface canvases on top of every camera.
void SceneRenderer::DrawOverlay(int width, int height) {
    backend_.BeginOverlay();
    std::vector<OverlayBatch>& batches = scratch_->batches;
    canvas_->Build(width, height, batches);
    for (const OverlayBatch& batch : batches) {
        if (batch.vertices.empty()) continue;
        backend_.DrawOverlay(batch);
        ++stats_.overlayBatches;
        stats_.overlayTriangles += static_cast<int>(batch.vertices.size() / 3);
    }
}

}  // namespace Engine::Render
