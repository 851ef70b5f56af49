/*
 * Builds the playable scene in code, from materials and meshes up to the save data, level, player,
 * camera and interface. MakeRoadPiece, MakeDrum and MakeBall are factories that Build hands to the
 * level and the player as function pointers, so pieces can be made later during play. Objects
 * whose components need wiring are created inactive, given their references and only then
 * activated, which makes the order of steps in Build matter. Meshes take their materials from one
 * shared Look.
 */
#include "game/GameScene.h"

#include <cmath>
#include <memory>
#include <string>

#include "game/CameraFollow.h"
#include "game/Drum.h"
#include "game/DrumColorPart.h"
#include "game/FPSCounter.h"
#include "game/FireBase.h"
#include "game/GameParticles.h"
#include "game/GameTypes.h"
#include "game/LevelSystem.h"
#include "game/PaintBall.h"
#include "game/PlayerSystem.h"
#include "game/RoadColor.h"
#include "game/Rotator.h"
#include "game/SaveSystem.h"
#include "game/UISystem.h"
#include "platform/assets/PrefabAsset.h"
#include "platform/assets/Resources.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/Instantiate.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using Engine::Color;
using Engine::GameObject;
using Engine::Vector3;
namespace Render = Engine::Render;
namespace Physics = Engine::Physics;

namespace {

// Distance from the drum's axis to its slats; the rings of planks are laid out from it too, so
// they stay outside the slats.
constexpr float SLAT_RADIUS = 2.2f;
constexpr float SLAT_HEIGHT = 1.0f;  // centre of the slats above the road; the balls fly here
// Each drum builds this many variants and the level is told the same number, so both must come
// from here.
constexpr int VARIANTS = 11;

// Splits 0xRRGGBB into its bytes and scales each to 0..1, always opaque: 0xFF5A5F gives 255, 90
// and 95, or 1.0, 0.353 and 0.373.
Color Hex(unsigned rgb) {
    return Color(static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
                 static_cast<float>((rgb >> 8) & 0xFF) / 255.0f, static_cast<float>(rgb & 0xFF) / 255.0f,
                 1.0f);
}

// Each call makes a separate material, so two calls with the same colour can still be recoloured
// apart.
std::shared_ptr<Render::Material> Lit(Color color, const char* shader = Render::Shaders::STANDARD) {
    auto material = std::make_shared<Render::Material>(shader);
    material->SetColor(color);
    return material;
}

// One set of materials for everything made here. The meshes hold these very objects, so
// recolouring one changes each mesh that still uses it.
struct Look {
    std::shared_ptr<Render::Material> road = Lit(Hex(0xF3EEE6));
    std::shared_ptr<Render::Material> stripe = Lit(Hex(0xFFFFFF));
    std::shared_ptr<Render::Material> pipe = Lit(Hex(0x6C63FF));
    std::shared_ptr<Render::Material> slat = [] {
        auto m = Lit(Hex(0xE9ECF2), Render::Shaders::PAINT);
        m->SetFloat("MaskTiling", 1.0f);
        // The paint shader has a second colour beside its base colour; this is the value it starts
        // with.
        m->SetColor("FillColor", Hex(0xFF5A5F));
        return m;
    }();
    std::shared_ptr<Render::Material> hub = Lit(Hex(0x2B2D42));
    std::shared_ptr<Render::Material> plank = Lit(Hex(0x1B1B24));
    std::shared_ptr<Render::Material> coin = Lit(Hex(0xFFC83D));
    std::shared_ptr<Render::Material> body = Lit(Hex(0x3D5AFE));
    std::shared_ptr<Render::Material> skin = Lit(Hex(0xFFD7B5));
    std::shared_ptr<BlackDrumConfig> planks = [] {
        auto config = std::make_shared<BlackDrumConfig>();
        config->BlockMaterial = {Lit(Hex(0x1B1B24)), Lit(Hex(0x23233A)), Lit(Hex(0x2A1F2D))};
        return config;
    }();
};

// Made on first use rather than at program load, and kept until the program ends, so pieces made
// late in play get the same materials.
Look& TheLook() {
    static Look look;
    return look;
}

// Position and scale are local to the parent, so under a scaled parent they are multiplied by its
// scale.
Engine::GameObject* Mesh(const std::string& name, Engine::GameObject* parent, Render::PrimitiveType type,
                         Vector3 position, Vector3 scale, const std::shared_ptr<Render::Material>& material) {
    Engine::GameObject* object = Engine::GameObject::Create(name, parent);
    object->Transform()->SetLocalPosition(position);
    object->Transform()->SetLocalScale(scale);
    object->AddComponent<Render::MeshFilter>()->SetSharedMesh(Render::Primitives::Shared(type));
    object->AddComponent<Render::MeshRenderer>()->SetSharedMaterial(material);
    return object;
}

// A trigger reports what passes through it without stopping it; without the flag the box is a
// solid obstacle.
Physics::BoxCollider* Solid(Engine::GameObject* object, bool trigger = false) {
    auto* collider = object->AddComponent<Physics::BoxCollider>();
    collider->SetIsTrigger(trigger);
    return collider;
}

// Variant v: more rings, more and wider planks as v grows.
void MakeVariant(Engine::GameObject* variant, int v) {
    // Variants 0 to 4 have one ring, 5 to 10 have two.
    const int rings = v < 5 ? 1 : 2;
    for (int r = 0; r < rings; ++r) {
        Engine::GameObject* ring = Engine::GameObject::Create("Ring " + std::to_string(r + 1), variant);
        // Each ring has its own rotator, so the two rings of one variant can turn independently.
        ring->AddComponent<Rotator>();
        // The first ring lies at 3.1 from the axis and the second at 3.8, so their planks can pass
        // each other.
        const float radius = SLAT_RADIUS + 0.9f + static_cast<float>(r) * 0.7f;
        // Integer division: variant 4 has 4 planks on its one ring, while variant 5 starts over
        // with 2 on the inner ring and 3 on the outer.
        const int planks = 2 + (v % 5) / 2 + r;
        const float arc = 16.0f + static_cast<float>(v) * 1.6f;  // degrees each plank covers
        // Turns the arc into a length at this radius: 16 degrees at 3.1 is about 0.87. A plank on
        // the outer ring is therefore wider for the same angle.
        const float width = 2.0f * Engine::Mathf::PI * radius * arc / 360.0f;
        for (int p = 0; p < planks; ++p) {
            // Spreads the planks evenly and starts the second ring 37 degrees further round, so
            // its planks don't begin in line with the first ring's.
            const float angle =
                360.0f * static_cast<float>(p) / static_cast<float>(planks) + static_cast<float>(r) * 37.0f;
            // The pivot sits on the drum's axis and carries the angle; the plank only has to be
            // pushed out by the radius to face outward.
            Engine::GameObject* pivot = Engine::GameObject::Create("Plank " + std::to_string(p + 1), ring);
            pivot->Transform()->SetLocalEulerAngles({0.0f, angle, 0.0f});
            Engine::GameObject* plank =
                Mesh("Plank", pivot, Render::PrimitiveType::Cube, {0.0f, SLAT_HEIGHT, -radius},
                     {width, 1.9f, 0.22f}, TheLook().plank);
            plank->SetTag("BlockDrum");
            Solid(plank);
            // A pass close beside the plank counts as a near miss.
            Engine::GameObject* zone = Engine::GameObject::Create("Near Miss", plank);
            zone->SetTag("NearMiss");
            // The zone is a child of the plank, so the scales multiply: width times (1 + 1.2 /
            // width) is width + 1.2, which is 0.6 beyond each side whatever the plank's width. In
            // depth it is three times the plank, 0.66.
            zone->Transform()->SetLocalScale({1.0f + 1.2f / width, 1.0f, 3.0f});
            Solid(zone, true);
        }
    }
}

}  // namespace

// A piece starts at its own origin and runs 5 units forward. Deck and rails are 5.02 long, so
// pieces laid 5 apart overlap by 0.02 and show no gap. The deck's top is at height 0.
Engine::GameObject* GameScene::MakeRoadPiece(Engine::GameObject* parent) {
    Look& look = TheLook();
    Engine::GameObject* piece = Engine::GameObject::Create("Road", parent);
    Mesh("Deck", piece, Render::PrimitiveType::Cube, {0.0f, -0.15f, 2.5f}, {4.2f, 0.3f, 5.02f}, look.road)
        ->AddComponent<RoadColor>();
    // The top of the stripe is 0.015 above the deck, enough to keep the two surfaces from
    // flickering through each other. It is 2 long on a 5 long piece, so a row of pieces gives a
    // dashed line.
    Mesh("Stripe", piece, Render::PrimitiveType::Cube, {0.0f, 0.005f, 1.5f}, {0.16f, 0.02f, 2.0f},
         look.stripe);
    // Both rails of every piece use the pipe material that the level also receives in Build, so
    // one change of its colour reaches them all.
    Mesh("Rail L", piece, Render::PrimitiveType::Cube, {-2.25f, 0.1f, 2.5f}, {0.3f, 0.5f, 5.02f}, look.pipe);
    Mesh("Rail R", piece, Render::PrimitiveType::Cube, {2.25f, 0.1f, 2.5f}, {0.3f, 0.5f, 5.02f}, look.pipe);
    return piece;
}

Engine::GameObject* GameScene::MakeDrum(Engine::GameObject* parent) {
    Look& look = TheLook();
    Engine::GameObject* object = Engine::GameObject::Create("Drum", parent);
    object->SetActive(false);  // wakes once its parts are in place
    auto* drum = object->AddComponent<Drum>();
    // The plank materials are shared by all drums, not copied for each.
    drum->BlackDrumConf = look.planks;
    Mesh("Hub", object, Render::PrimitiveType::Cylinder, {0.0f, SLAT_HEIGHT, 0.0f},
         {SLAT_RADIUS * 1.8f, 0.9f, SLAT_RADIUS * 1.8f}, look.hub);
    Engine::GameObject* ring = Engine::GameObject::Create("ColorDrum", object);
    drum->ColorDrum = ring->Transform();
    // An equal share of the circumference, less 6 percent to leave a narrow gap between
    // neighbouring slats.
    const float width = 2.0f * Engine::Mathf::PI * SLAT_RADIUS / Drum::SLATS * 0.94f;
    for (int i = 0; i < Drum::SLATS; ++i) {
        Engine::GameObject* slat = Mesh("Slat " + std::to_string(i + 1), ring, Render::PrimitiveType::Cube,
                                        {0, 0, 0}, {width, 1.7f, 0.18f}, look.slat);
        // Steps of 9 degrees close the circle with 40 slats, so this number and Drum::SLATS have
        // to change together.
        const float angle = 9.0f * static_cast<float>(i);
        slat->Transform()->SetLocalEulerAngles({0.0f, angle, 0.0f});
        // Turns the offset by the slat's own angle, which puts it on the circle facing outward:
        // slat 0 is at z -2.2, the player's side, and slat 20 at z 2.2.
        slat->Transform()->SetLocalPosition(Engine::Quaternions::Euler(0.0f, angle, 0.0f) *
                                            Vector3(0.0f, SLAT_HEIGHT, -SLAT_RADIUS));
        slat->SetTag("ColorDrum");
        Solid(slat);
        auto* part = slat->AddComponent<DrumColorPart>();
        // A child of the slat, so it turns with the drum, and its numbers are multiplied by the
        // slat's scale: 0.75 up is 1.275 in the drum's units.
        part->Coin = Mesh("Coin", slat, Render::PrimitiveType::Cylinder, {0.0f, 0.75f, -0.3f},
                          {0.7f, 0.05f, 0.5f}, look.coin);
        part->Coin->Transform()->SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
        // Hidden at first; the slat's DrumColorPart keeps the pointer through which it can be
        // shown.
        part->Coin->SetActive(false);
    }
    for (int v = 0; v < VARIANTS; ++v) {
        Engine::GameObject* variant = Engine::GameObject::Create("Variant " + std::to_string(v), object);
        MakeVariant(variant, v);
        // Added in order, so the index in this list is the variant number.
        drum->BlockDiffucityObjects.push_back(variant);
    }
    object->SetActive(true);
    return object;
}

// Made inactive and activated at the end, so PaintBall wakes with its collider, body and effects
// already in place.
Engine::GameObject* GameScene::MakeBall(Engine::GameObject* parent) {
    Engine::GameObject* ball = Engine::GameObject::Create("PaintBall", parent);
    ball->SetActive(false);
    ball->Transform()->SetLocalScale(Vector3(0.36f));
    ball->AddComponent<Render::MeshFilter>()->SetSharedMesh(
        Render::Primitives::Shared(Render::PrimitiveType::Sphere));
    ball->AddComponent<Render::MeshRenderer>()->SetSharedMaterial(TheLook().body);
    ball->AddComponent<Physics::SphereCollider>();
    auto* body = ball->AddComponent<Physics::Rigidbody>();
    body->SetMass(0.25f);
    // Without gravity a ball keeps the height it was fired at, which is the height of the slats'
    // centres.
    body->SetUseGravity(false);
    auto* paint = ball->AddComponent<PaintBall>();
    paint->PaintEffect = GameParticles::Splash;
    paint->SuperBoomEffect = GameParticles::Boom;
    ball->SetActive(true);
    return ball;
}

// Either `camera` or `canvas` may be null, and Build then makes its own. The level and the player
// are activated last, when the camera and the interface exist as well.
GameScene::Parts GameScene::Build(Engine::Scene& scene, Engine::GameObject* camera,
                                  Engine::GameObject* canvas) {
    Look& look = TheLook();
    Parts parts;
    // The catalogues and screens below load their sprites and materials one by one: read and
    // decode them together first.
    const Engine::Assets::Resources::Prefetch sprites("Sprites/Game");
    const Engine::Assets::Resources::Prefetch materials("Materials");
    Render::RenderSettings::SetAmbientLight(Hex(0x8C93B8));

    // Catalogues and saved progress.
    Engine::GameObject* saveObject = scene.CreateObject("SaveSystem");
    // Inactive until the catalogues are set, so SaveSystem doesn't wake without them.
    saveObject->SetActive(false);
    auto* save = saveObject->AddComponent<SaveSystem>();
    // The shop's catalogues ship as data; without them the game has one plain road and skin.
    RegisterGameTypes();
    // The game's types have to be registered before this first load of a catalogue.
    save->RoadConfig = Engine::Assets::Resources::Load<RoadConfig>("Configs/Game/Roads");
    // A missing catalogue and an empty one are treated alike, so later code can count on at least
    // one road. The same holds for skins and paint balls below.
    if (!save->RoadConfig || save->RoadConfig->Roads.empty()) {
        save->RoadConfig = std::make_shared<RoadConfig>();
        Road road;
        road.RoadMaterial = look.road;
        save->RoadConfig->Roads.push_back(road);
    }
    save->SkinConfig = Engine::Assets::Resources::Load<SkinConfig>("Configs/Game/Skins");
    if (!save->SkinConfig || save->SkinConfig->Skins.empty()) {
        save->SkinConfig = std::make_shared<SkinConfig>();
        save->SkinConfig->Skins.push_back(Skin{});
    }
    save->PaintBallConfig = Engine::Assets::Resources::Load<PaintBallConfig>("Configs/Game/PaintBalls");
    if (!save->PaintBallConfig || save->PaintBallConfig->PaintBalls.empty()) {
        save->PaintBallConfig = std::make_shared<PaintBallConfig>();
        const unsigned ballColors[] = {0xFF5A5F, 0xFFB400, 0x00A699, 0x7B61FF,
                                       0x3DB2FF, 0xFF7EB6, 0x8BD346, 0xFF8A3D};
        int open = 0;
        for (unsigned rgb : ballColors) {
            PaintBallAsset ball;
            ball.MainColor = Hex(rgb);
            // The first four colours are open from the start; the fifth has index 4 and opens at
            // level 8, then 10, 12 and 14 follow.
            ball.OpenLevel = open < 4 ? 0 : open * 2;
            ++open;
            save->PaintBallConfig->PaintBalls.push_back(ball);
        }
    }
    // Starts empty. The level gets the same object further down, so colours added through either
    // one are seen by both.
    save->NormalColorPalette = std::make_shared<ColorPaletteConfig>();
    saveObject->SetActive(true);

    // ConsentGiven is left unset, so the component waits for its default consent.
    scene.CreateObject("FireBase")->AddComponent<FireBase>();

    Engine::GameObject* sun = scene.CreateObject("Directional Light");
    sun->Transform()->SetEulerAngles({50.0f, -30.0f, 0.0f});
    sun->AddComponent<Render::Light>()->SetIntensity(0.9f);

    // The level controller at the world origin; its children are the level.
    Engine::GameObject* levelObject = scene.CreateObject("LevelSystem");
    // Stays inactive until the end of Build, because its player and interface are made only later.
    levelObject->SetActive(false);
    auto* level = levelObject->AddComponent<LevelSystem>();
    // Passed as functions, so the level can make as many road pieces and drums as it needs.
    level->LevelPart = MakeRoadPiece;
    level->ColorCirclePart = MakeDrum;
    level->DrumVariantCount = VARIANTS;
    level->NormalColorPallete = save->NormalColorPalette;
    level->BonusLevelPalette = std::make_shared<ColorPaletteConfig>();
    for (unsigned rgb : {0xFF5A5F, 0xFFB400, 0x8BD346, 0x3DB2FF, 0x7B61FF, 0xFF7EB6})
        level->BonusLevelPalette->DrumColors.push_back(Hex(rgb));
    // The same material as on the rails, not a copy.
    level->OutsidePipeMaterial = look.pipe;
    level->OutsidePalette = std::make_shared<ColorPaletteConfig>();
    for (unsigned rgb : {0x6C63FF, 0x00A699, 0xFF7E67, 0x3DB2FF, 0xB05CFF, 0x2EC4B6, 0xF4A259})
        level->OutsidePalette->DrumColors.push_back(Hex(rgb));
    level->WinEffectSource = GameParticles::WinConfetti;
    parts.level = level;

    // The player, in front of the first drum.
    Engine::GameObject* playerObject = scene.CreateObject("Player");
    playerObject->SetActive(false);
    // Stands PlayerPositionOffset before z 10; the camera's start below is worked out from the
    // same expression.
    playerObject->Transform()->SetPosition({0.0f, 0.0f, 10.0f - level->PlayerPositionOffset});
    auto* player = playerObject->AddComponent<PlayerSystem>();
    Engine::GameObject* holder = Engine::GameObject::Create("PlayerHolder", playerObject);
    // Body, head and gun hang under their own holder, apart from the shoot point and the charge,
    // so the figure can be replaced without losing those.
    Engine::GameObject* skinHolder = Engine::GameObject::Create("SkinHolder", holder);
    Mesh("Body", skinHolder, Render::PrimitiveType::Cylinder, {0.0f, 0.55f, 0.0f}, {0.6f, 0.45f, 0.6f},
         look.body);
    Mesh("Head", skinHolder, Render::PrimitiveType::Sphere, {0.0f, 1.3f, 0.0f}, {0.5f, 0.5f, 0.5f},
         look.skin);
    Mesh("Gun", skinHolder, Render::PrimitiveType::Cube, {0.0f, SLAT_HEIGHT, 0.35f}, {0.18f, 0.18f, 0.6f},
         look.hub);
    Engine::GameObject* shootPoint = Engine::GameObject::Create("ShootPoint", holder);
    // At the height of the slats' centres, so a ball fired level meets the middle of a slat.
    shootPoint->Transform()->SetLocalPosition({0.0f, SLAT_HEIGHT, 0.8f});
    Engine::GameObject* charge = Mesh("Charge", holder, Render::PrimitiveType::Sphere,
                                      {0.0f, SLAT_HEIGHT, 0.9f}, Vector3(0.7f), look.coin);
    // Hidden at first; the player gets a pointer to it below.
    charge->SetActive(false);
    player->SkinHolder = skinHolder->Transform();
    player->PlayerHolder = holder->Transform();
    player->ShootPoint = shootPoint->Transform();
    player->NearMissEffectEnergyCondensing = charge;
    player->Level = level;
    player->BallTemplate = MakeBall;
    // Level and player point at each other, and both links are set before either one wakes.
    level->Player = player;
    parts.player = playerObject;

    // Camera rig behind and above the player.
    if (!camera) {
        // Made only when none was passed in. A camera from the caller must already have a Camera
        // component, which the next step uses.
        camera = scene.CreateObject("Main Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<Render::Camera>();
    }
    camera->GetComponent<Render::Camera>()->SetBackgroundColor(Hex(0xC9D6FF));
    // Starts 7.5 behind the player, the same as the follow distance set below, so the view doesn't
    // have to jump when following begins.
    camera->Transform()->SetPosition({0.0f, 6.2f, 10.0f - level->PlayerPositionOffset - 7.5f});
    camera->Transform()->SetEulerAngles({24.0f, 0.0f, 0.0f});
    auto* follow = camera->AddComponent<CameraFollow>();
    follow->FollowTarget = playerObject->Transform();
    follow->Distance = 7.5f;
    parts.camera = camera;

    if (!canvas) {
        canvas = scene.CreateObject("Canvas");
        canvas->AddComponent<Engine::UI::RectTransform>();
        canvas->AddComponent<Engine::UI::Canvas>();
        auto* scaler = canvas->AddComponent<Engine::UI::CanvasScaler>();
        scaler->SetUiScaleMode(Engine::UI::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({540.0f, 1110.0f});
        // Gives width and height equal weight when the screen's shape differs from the reference
        // resolution.
        scaler->SetMatchWidthOrHeight(0.5f);
    }
    // The interface needs the level as it is built, so the level gets its own pointer back only
    // afterwards.
    UISystem* ui = UISystem::Build(canvas, level);
    // The frame-rate readout, small in the bottom corner.
    Engine::GameObject* fps = Engine::GameObject::Create("FPS", canvas);
    fps->AddComponent<Engine::UI::RectTransform>()->SetLayout({1, 0}, {1, 0}, {1, 0}, {-12, 12}, {140, 30});
    auto* fpsLabel = fps->AddComponent<Engine::UI::Text>();
    fpsLabel->SetFontSize(20);
    fpsLabel->SetColor({0.1f, 0.11f, 0.2f, 0.7f});
    fpsLabel->SetAlignment(Engine::UI::TextAnchor::LowerRight);
    // The readout lies over the interface and must not catch presses.
    fpsLabel->SetRaycastTarget(false);
    // Added after the label that it writes to.
    fps->AddComponent<FPSCounter>();
    level->UI = ui;
    parts.canvas = canvas;

    // The reward programme's button with its badge: it opens the programme's window.
    if (auto rewards =
            Engine::Assets::Resources::Load<Engine::Assets::PrefabAsset>("Prefabs/ProgressTrackerButton");
        rewards != nullptr && rewards->Root() != nullptr)
        Engine::Instantiate(rewards->Root(), scene.CreateObject("Rewards"));

    // Everything is wired by now. The level wakes before the player that depends on it.
    levelObject->SetActive(true);
    playerObject->SetActive(true);
    return parts;
}
