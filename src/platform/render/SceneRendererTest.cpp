/*
 * Builds small scenes, draws them through SceneRenderer into a NullBackend and checks the draw
 * records it kept along with the counters of Stats(). The fixture supplies a camera at z = -10
 * looking along +Z; a test adds its objects, calls Render and then reads the records by kind, or
 * the counters where several frames are compared. Expected numbers follow from that camera
 * position and from the order in which objects are created. The last test needs no renderer: it
 * checks the component families by which drawables are sorted.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/device/Screen.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullBackend.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/support/FrameDriver.h"

namespace Engine::Render {
namespace {

using Kind = DrawRecord::Kind;

// Gives each test a fresh scene with one enabled camera tagged MainCamera, so a test that adds no
// other camera expects exactly one View record per frame.
class SceneRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The same size the tests pass to Render, so screen and frame have one shape.
        Device::Screen::SetSize(540, 1110);
        GameObject* eye = GameObject::Create("Main Camera");
        eye->SetTag("MainCamera");
        eye->Transform()->SetPosition({0.0f, 0.0f, -10.0f});
        camera = eye->AddComponent<Camera>();
        camera->SetBackgroundColor(Color::Black());
    }
    void TearDown() override {
        // Screen size and render settings are reached through static calls and would outlast the
        // test, so both are put back for the next one.
        Device::Screen::Reset();
        RenderSettings::Reset();
    }

    ::Test::FrameDriver driver;
    // Declared before the renderer, which keeps a reference to it: members are built in this order
    // and destroyed in reverse, so the reference holds for the renderer's whole life.
    NullBackend backend;
    SceneRenderer renderer{backend};
    Camera* camera = nullptr;
};

// Two renderers share one material, then the first is changed through Material(), which must give
// it values of its own. The cube's record shows 0.5 and red, while the sphere still shows the
// shared 1.0 and has no FillColor at all. A change that leaked into the shared material would show
// in the second record.
TEST_F(SceneRendererTest, EachRendererDrawsWithItsOwnMaterialValues) {
    GameObject* a = CreatePrimitive(PrimitiveType::Cube, "a");
    GameObject* b = CreatePrimitive(PrimitiveType::Sphere, "b");
    b->Transform()->SetPosition({2.0f, 0.0f, 0.0f});
    auto paint = std::make_shared<Material>(Shaders::PAINT);
    paint->SetFloat("MaskTiling", 1.0f);
    a->GetComponent<MeshRenderer>()->SetSharedMaterial(paint);
    b->GetComponent<MeshRenderer>()->SetSharedMaterial(paint);
    a->GetComponent<MeshRenderer>()->Material()->SetColor("FillColor", Color::Red());
    a->GetComponent<MeshRenderer>()->Material()->SetFloat("MaskTiling", 0.5f);

    ASSERT_TRUE(renderer.Render(540, 1110));
    const auto meshes = backend.RecordsOf(Kind::Mesh);
    ASSERT_EQ(meshes.size(), 2u);
    // The cube was created first and both are opaque, so record 0 is the cube and record 1 the
    // sphere.
    EXPECT_EQ(meshes[0]->shader, Shaders::PAINT);
    EXPECT_EQ(meshes[0]->floats.at("MaskTiling"), 0.5f);
    EXPECT_EQ(meshes[0]->colors.at("FillColor"), Color::Red());
    EXPECT_EQ(meshes[0]->meshId, Primitives::Shared(PrimitiveType::Cube)->Id());
    EXPECT_EQ(meshes[1]->floats.at("MaskTiling"), 1.0f);
    EXPECT_EQ(meshes[1]->colors.count("FillColor"), 0u);
    // Column 3 of the model matrix holds the translation, so its first entry is the sphere's x of
    // 2.
    EXPECT_FLOAT_EQ(meshes[1]->model[3][0], 2.0f);

    const auto views = backend.RecordsOf(Kind::View);
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0]->view.width, 540);
    // No Light was added to the scene, so the view must carry a light that is switched off.
    EXPECT_FALSE(views[0]->light.enabled);
    EXPECT_EQ(renderer.Stats().meshes, 2);
}

// Five primitives are made but three drawn: an inactive object and a disabled renderer are two
// separate ways to hide one. The opaque cube is created last and must still come first, which
// shows that the order comes from sorting and not from creation.
TEST_F(SceneRendererTest, HiddenThingsAreNotDrawnAndBlendedOnesComeLastFarthestFirst) {
    GameObject* hidden = CreatePrimitive(PrimitiveType::Cube, "hidden");
    hidden->SetActive(false);
    GameObject* off = CreatePrimitive(PrimitiveType::Cube, "off");
    off->GetComponent<MeshRenderer>()->SetEnabled(false);
    GameObject* nearGlass = CreatePrimitive(PrimitiveType::Quad, "near");
    GameObject* farGlass = CreatePrimitive(PrimitiveType::Quad, "far");
    GameObject* solid = CreatePrimitive(PrimitiveType::Cube, "solid");
    // Seen from z = -10, the near quad is 5 units away and the far one 15. Near is created first,
    // so plain scene order would put it before far and fail the test.
    nearGlass->Transform()->SetPosition({0, 0, -5});
    farGlass->Transform()->SetPosition({0, 0, 5});
    for (GameObject* glass : {nearGlass, farGlass}) {
        Material* m = glass->GetComponent<MeshRenderer>()->Material();
        m->SetTransparent(true);
        // The draw record carries the material's name, so naming each material after its object
        // lets the checks below tell the draws apart.
        m->SetMaterialName(glass->Name());
    }
    solid->GetComponent<MeshRenderer>()->Material()->SetMaterialName("solid");
    GameObject* sun = GameObject::Create("Sun");
    sun->Transform()->SetEulerAngles({50.0f, 0.0f, 0.0f});
    sun->AddComponent<Light>()->SetIntensity(2.0f);

    renderer.Render(540, 1110);
    const auto meshes = backend.RecordsOf(Kind::Mesh);
    ASSERT_EQ(meshes.size(), 3u);
    EXPECT_EQ(meshes[0]->materialName, "solid");
    EXPECT_EQ(meshes[1]->materialName, "far");
    EXPECT_EQ(meshes[2]->materialName, "near");
    const LightState& light = backend.RecordsOf(Kind::View)[0]->light;
    EXPECT_TRUE(light.enabled);
    // Intensity is already multiplied into the colour the back-end gets: a red channel of 1 at
    // intensity 2 arrives as 2.
    EXPECT_FLOAT_EQ(light.color.r, 2.0f);
    // Pitching the light 50 degrees about X tips its forward direction downwards, so y is
    // -sin(50°), about -0.766.
    EXPECT_NEAR(light.direction.y, -std::sin(50.0f * 3.14159265f / 180.0f), 1e-4f);
}

TEST_F(SceneRendererTest, ParticlesBecomeCameraFacingQuadsInTheirColour) {
    GameObject* fx = GameObject::Create("Splash");
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->Main().startColor = Color(0.0f, 1.0f, 0.0f, 0.5f);
    ps->Main().startSize = 0.4f;
    // With the steady rate at zero, the burst of 9 at time 0 is the sole source of particles,
    // which makes the count exact.
    ps->Emission().rateOverTime = 0.0f;
    ps->Emission().bursts = {{0.0f, 9}};
    // Particles are emitted as frames run, so one step is needed before there is anything to draw.
    driver.Step();
    ASSERT_EQ(ps->ParticleCount(), 9);

    renderer.Render(540, 1110);
    const auto quads = backend.RecordsOf(Kind::WorldQuads);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0]->shader, Shaders::PARTICLES);
    // Two triangles of three vertices per particle: 9 × 6 = 54, all in a single draw.
    ASSERT_EQ(quads[0]->worldVertices.size(), 9u * 6u);
    for (const WorldVertex& v : quads[0]->worldVertices) EXPECT_EQ(v.color, Color(0.0f, 1.0f, 0.0f, 0.5f));
    // The camera looks along +Z: each quad lies in a plane of constant z, 0.4 wide.
    const auto& v = quads[0]->worldVertices;
    // Vertices 0 and 2 are opposite corners of the quad, and 0 and 1 the ends of one horizontal
    // edge, so these two checks cover its facing and its width.
    EXPECT_FLOAT_EQ(v[0].position.z, v[2].position.z);
    EXPECT_NEAR(v[1].position.x - v[0].position.x, 0.4f, 1e-5f);
    EXPECT_EQ(renderer.Stats().particles, 9);
}

// The image is 200 × 100 pixels of four bytes each. At the default 100 pixels per unit the quad
// must be 2 units wide, measured between the first two vertices, its top corners.
TEST_F(SceneRendererTest, SpritesAreQuadsOfTheirPixelSize) {
    GameObject* o = GameObject::Create("Sprite");
    auto* sprite = o->AddComponent<SpriteRenderer>();
    sprite->SetSprite(
        std::make_shared<Assets::Texture2D>(200, 100, std::vector<std::uint8_t>(200 * 100 * 4, 255)));
    sprite->SetColor(Color::Yellow());
    renderer.Render(540, 1110);
    const auto quads = backend.RecordsOf(Kind::WorldQuads);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0]->texture.image, sprite->Sprite().get());
    EXPECT_EQ(quads[0]->shader, Shaders::SPRITE);
    EXPECT_NEAR(quads[0]->worldVertices[1].position.x - quads[0]->worldVertices[0].position.x, 2.0f, 1e-5f);
    EXPECT_EQ(quads[0]->worldVertices[0].color, Color::Yellow());
}

// A disabled camera counts as none. The frame itself still succeeds, so Render returns true
// although no view was begun; false is kept for a frame the back-end skipped.
TEST_F(SceneRendererTest, WithoutACameraNothingOfTheSceneIsDrawn) {
    CreatePrimitive(PrimitiveType::Cube, "cube");
    camera->SetEnabled(false);
    ASSERT_TRUE(renderer.Render(540, 1110));
    EXPECT_TRUE(backend.RecordsOf(Kind::Mesh).empty());
    EXPECT_TRUE(backend.RecordsOf(Kind::View).empty());
    EXPECT_FALSE(renderer.Render(0, 0));  // no frame to draw into
}

// The renderer keeps what it found in the scenes between frames: every change of the scenes
// between two frames must show in the second.
TEST_F(SceneRendererTest, EachChangeOfTheScenesShowsInTheNextFrame) {
    // One change to the scene and the counts expected after it; `meshes` is per camera.
    struct Case {
        const char* name;
        std::function<void(GameObject* cube, GameObject* spare)> change;
        int meshes;
        int cameras;
    };
    const std::vector<Case> cases = {
        {"another cube", [](GameObject*, GameObject*) { CreatePrimitive(PrimitiveType::Cube, "b"); }, 2, 1},
        {"deactivated", [](GameObject* cube, GameObject*) { cube->SetActive(false); }, 0, 1},
        {"renderer off",
         [](GameObject* cube, GameObject*) { cube->GetComponent<MeshRenderer>()->SetEnabled(false); }, 0, 1},
        {"destroyed now", [](GameObject* cube, GameObject*) { DestroyImmediate(cube); }, 0, 1},
        {"renderer destroyed",
         [](GameObject* cube, GameObject*) { DestroyImmediate(cube->GetComponent<MeshRenderer>()); }, 0, 1},
        {"under an inactive parent",
         [](GameObject* cube, GameObject* spare) {
             // The parent is already inactive when the cube moves under it, so the cube vanishes
             // through the move alone, with its own active flag untouched.
             spare->SetActive(false);
             cube->SetParent(spare);
         },
         0, 1},
        {"a renderer added",
         [](GameObject*, GameObject* spare) {
             // The spare object has existed since the first frame, so here the renderer must
             // notice new components and not a new object.
             spare->AddComponent<MeshFilter>()->SetSharedMesh(Primitives::Shared(PrimitiveType::Cube));
             spare->AddComponent<MeshRenderer>();
         },
         2, 1},
        {"a second camera", [](GameObject*, GameObject* spare) { spare->AddComponent<Camera>(); }, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* cube = CreatePrimitive(PrimitiveType::Cube, "cube");
        GameObject* spare = GameObject::Create("spare");
        // This first frame makes the renderer collect and keep its drawables; without it the
        // second frame would collect afresh and the test would prove nothing.
        ASSERT_TRUE(renderer.Render(540, 1110));
        ASSERT_EQ(renderer.Stats().meshes, 1);
        c.change(cube, spare);
        ASSERT_TRUE(renderer.Render(540, 1110));
        EXPECT_EQ(renderer.Stats().cameras, c.cameras);
        // Meshes are counted once for each camera that draws them: one cube under two cameras
        // gives 2.
        EXPECT_EQ(renderer.Stats().meshes, c.meshes * c.cameras);
        // The leftovers are looked up in the scene because the change may have destroyed the cube
        // or added objects that no local names. They are gathered first and destroyed afterwards,
        // so the walk is finished before the scene changes. The fixture's camera stays for the
        // next case.
        std::vector<GameObject*> roots;
        ForEachSceneObject(
            [&](GameObject* object) {
                if (object->Root() == object && object != camera->GameObject()) roots.push_back(object);
                return true;
            },
            true);
        for (GameObject* root : roots) DestroyImmediate(root);
    }
}

// The renderer sorts drawables by family: each drawing class must be found by its own family
// exactly where GetComponent finds it, with no two classes sharing one.
TEST(DrawableFamilyTest, EachDrawingClassIsFoundByItsOwnFamily) {
    ::Test::FrameDriver driver;
    // All the drawing classes sit on one object, so if two shared a family, the lookup would
    // return the earlier one for both and the check of the later one would fail.
    GameObject* go = GameObject::Create("all");
    go->AddComponent<Light>();
    go->AddComponent<MeshFilter>();
    go->AddComponent<Camera>();
    go->AddComponent<SpriteRenderer>();
    go->AddComponent<ParticleSystem>();
    go->AddComponent<MeshRenderer>();
    EXPECT_EQ(go->FirstOfFamily(FAMILY_MESH_RENDERER), go->GetComponent<MeshRenderer>());
    EXPECT_EQ(go->FirstOfFamily(FAMILY_PARTICLE_SYSTEM), go->GetComponent<ParticleSystem>());
    EXPECT_EQ(go->FirstOfFamily(FAMILY_SPRITE_RENDERER), go->GetComponent<SpriteRenderer>());
    EXPECT_EQ(go->FirstOfFamily(FAMILY_CAMERA), go->GetComponent<Camera>());
    EXPECT_EQ(go->FirstOfFamily(FAMILY_LIGHT), go->GetComponent<Light>());
    EXPECT_EQ(go->FirstOfFamily(FAMILY_MESH_FILTER), go->GetComponent<MeshFilter>());
    EXPECT_EQ(go->GetComponent<MeshRenderer>()->Filter(), go->GetComponent<MeshFilter>());
    // A component that draws nothing must stay outside the families, or the renderer could take it
    // for a drawable.
    EXPECT_EQ(go->Transform()->Family(), FAMILY_NONE);
}

}  // namespace
}  // namespace Engine::Render
