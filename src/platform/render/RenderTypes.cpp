#include "platform/render/RenderTypes.h"

#include "platform/assets/AssetTypes.h"
#include "platform/reflect/EngineTypes.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

namespace Engine::Render {

void RegisterRenderTypes(Reflect::Registry& registry) {
    Reflect::RegisterEngineTypes(registry);
    Assets::RegisterAssetTypes(registry);
    registry.Register<Material>("Engine.Render.Material").Base<Assets::ScriptableAsset>();
    registry.Register<Mesh>("Engine.Render.Mesh").Base<Assets::Asset>();
    registry.Register<MeshFilter>("Engine.Render.MeshFilter").Base<Component>();
    registry.Register<Renderer>("Engine.Render.Renderer").Base<Behaviour>();
    registry.Register<MeshRenderer>("Engine.Render.MeshRenderer").Base<Renderer>();
    registry.Register<SpriteRenderer>("Engine.Render.SpriteRenderer").Base<Renderer>();
    registry.Register<Camera>("Engine.Render.Camera").Base<Behaviour>();
    registry.Register<Light>("Engine.Render.Light").Base<Behaviour>();
    registry.Register<ParticleSystem>("Engine.Render.ParticleSystem").Base<Behaviour>();
    registry.Register<Animator>("Engine.Render.Animator").Base<Behaviour>();
}

}  // namespace Engine::Render
