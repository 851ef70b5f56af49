#include "SampleScene.h"

#include <cmath>
#include <memory>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace RenderSample {

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;
namespace UI = Engine::UI;
namespace R = Engine::Render;

class Spin : public Engine::Behaviour {
public:
    void Update() override {
        Transform()->Rotate({0.0f, 35.0f * Engine::Time::DeltaTime(), 0.0f}, Engine::Space::World);
    }
};

// Scrolls the list a little once the first layouts are done, so its first item is cut by the
// viewport's top edge.
class ScrollOnce : public Engine::Behaviour {
public:
    void Update() override {
        if (Engine::Time::FrameCount() != 3) return;
        if (auto* scroll = GetComponent<UI::ScrollRect>())
            if (UI::RectTransform* content = scroll->Content()) content->SetAnchoredPosition({0.0f, 30.0f});
    }
};

std::shared_ptr<Engine::Assets::Texture2D> Checker(int size, int cells) {
    std::vector<std::uint8_t> pixels(static_cast<size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const bool light = ((x * cells / size) + (y * cells / size)) % 2 == 0;
            std::uint8_t* p = &pixels[(static_cast<size_t>(y) * size + x) * 4];
            p[0] = p[1] = p[2] = light ? 255 : 170;
            p[3] = 255;
        }
    return std::make_shared<Engine::Assets::Texture2D>(size, size, std::move(pixels));
}

// A white disc with a soft edge, for the progress ring.
std::shared_ptr<Engine::Assets::Texture2D> Ring(int size) {
    std::vector<std::uint8_t> pixels(static_cast<size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) - 0.5f;
            const float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(size) - 0.5f;
            const float r = std::sqrt(dx * dx + dy * dy);
            const float inside = std::clamp((0.5f - r) * static_cast<float>(size), 0.0f, 1.0f) *
                                 std::clamp((r - 0.3f) * static_cast<float>(size), 0.0f, 1.0f);
            std::uint8_t* p = &pixels[(static_cast<size_t>(y) * size + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<std::uint8_t>(inside * 255.0f);
        }
    return std::make_shared<Engine::Assets::Texture2D>(size, size, std::move(pixels));
}

UI::RectTransform* Rect(const std::string& name, GameObject* parent, Vector2 anchorMin, Vector2 anchorMax,
                        Vector2 pivot, Vector2 position, Vector2 size) {
    GameObject* o = GameObject::Create(name, parent);
    auto* rt = o->AddComponent<UI::RectTransform>();
    rt->SetLayout(anchorMin, anchorMax, pivot, position, size);
    return rt;
}

UI::Text* Label(GameObject* parent, const std::string& text, int size, Color color,
                UI::TextAnchor alignment = UI::TextAnchor::MiddleCenter) {
    auto* rt = Rect(parent->Name() + " Label", parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-12, -4});
    auto* label = rt->GameObject()->AddComponent<UI::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(color);
    label->SetAlignment(alignment);
    label->SetRaycastTarget(false);
    return label;
}

GameObject* gCanvas = nullptr;

void BuildWorld() {
    R::RenderSettings::SetAmbientLight({0.38f, 0.4f, 0.46f, 1.0f});

    GameObject* eye = GameObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    auto* camera = eye->AddComponent<R::Camera>();
    camera->SetFieldOfView(47.0f);
    camera->SetBackgroundColor({0.08f, 0.1f, 0.17f, 1.0f});
    eye->Transform()->SetPosition({0.0f, 2.8f, -9.5f});
    eye->Transform()->LookAt(Vector3(0.0f, 0.6f, 0.0f));

    GameObject* sun = GameObject::Create("Sun");
    sun->Transform()->SetEulerAngles({50.0f, -30.0f, 0.0f});
    sun->AddComponent<R::Light>()->SetIntensity(0.9f);

    GameObject* floor = R::CreatePrimitive(R::PrimitiveType::Plane, "Floor");
    floor->Transform()->SetPosition({0.0f, -0.6f, 0.0f});
    floor->Transform()->SetLocalScale({0.8f, 1.0f, 0.8f});
    floor->GetComponent<R::MeshRenderer>()->Material()->SetColor({0.3f, 0.32f, 0.36f, 1.0f});

    GameObject* cube = R::CreatePrimitive(R::PrimitiveType::Cube, "Crate");
    cube->Transform()->SetPosition({0.0f, 0.6f, 0.0f});
    cube->Transform()->SetLocalScale(Vector3(1.25f));
    cube->Transform()->SetEulerAngles({15.0f, 30.0f, 0.0f});
    cube->AddComponent<Spin>();
    R::Material* crate = cube->GetComponent<R::MeshRenderer>()->Material();
    crate->SetColor({1.0f, 0.45f, 0.1f, 1.0f});
    crate->SetMainTexture(Checker(64, 4));

    GameObject* ball = R::CreatePrimitive(R::PrimitiveType::Sphere, "PaintBall");
    ball->Transform()->SetPosition({1.25f, -0.1f, -0.9f});
    ball->Transform()->SetLocalScale(Vector3(0.8f));
    auto paint = std::make_shared<R::Material>(R::Shaders::PAINT);
    paint->SetColor({0.85f, 0.85f, 0.9f, 1.0f});
    paint->SetColor("FillColor", {0.2f, 0.8f, 0.3f, 1.0f});
    paint->SetFloat("MaskTiling", 0.5f);
    ball->GetComponent<R::MeshRenderer>()->SetSharedMaterial(paint);

    GameObject* fx = GameObject::Create("Burst");
    fx->Transform()->SetPosition({-1.05f, 1.9f, 0.4f});
    auto* burst = fx->AddComponent<R::ParticleSystem>();
    auto& main = burst->Main();
    main.duration = 1.2f;
    main.loop = true;
    main.startLifetime = 1.1f;
    main.startSpeed = 1.1f;
    main.startSize = 0.16f;
    main.startColor = {1.0f, 0.85f, 0.1f, 1.0f};
    main.gravityModifier = 0.15f;
    burst->Emission().rateOverTime = 0.0f;
    burst->Emission().bursts = {{0.0f, 70}};
    burst->Shape().shape = R::ParticleShapeType::Sphere;
    burst->Shape().radius = 0.2f;
}

void BuildCanvas() {
    gCanvas = GameObject::Create("Canvas");
    gCanvas->AddComponent<UI::RectTransform>();
    gCanvas->AddComponent<UI::Canvas>();
    auto* scaler = gCanvas->AddComponent<UI::CanvasScaler>();
    scaler->SetUiScaleMode(UI::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({540.0f, 1110.0f});
    scaler->SetMatchWidthOrHeight(0.5f);

    auto* header = Rect("Header", gCanvas, {0, 1}, {1, 1}, {0.5f, 1}, {0, -16}, {-32, 300});
    header->GameObject()->AddComponent<UI::Image>()->SetColor({0.0f, 0.0f, 0.0f, 0.55f});
    const char* lines[] = {
        "Hello, <b>world</b>! <color=#FFCC33>Brevanto</color>",
        "Привет, мир! Как дела?",
        "\u0645\u0631\u062D\u0628\u0627 \u0628\u0627\u0644\u0639\u0627\u0644\u0645",
        "こんにちは世界、日本語",
    };
    const char* names[] = {"LatinLabel", "CyrillicLabel", "ArabicLabel", "JapaneseLabel"};
    for (int i = 0; i < 4; ++i) {
        auto* row = Rect(names[i], header->GameObject(), {0, 1}, {1, 1}, {0.5f, 1},
                         {0.0f, -10.0f - 70.0f * static_cast<float>(i)}, {-20, 66});
        Label(row->GameObject(), lines[i], 30, Color::White());
    }

    auto* ring = Rect("ProgressRing", gCanvas, {1, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {-64, 110}, {88, 88});
    auto* fill = ring->GameObject()->AddComponent<UI::Image>();
    fill->SetSprite(Ring(128));
    fill->SetColor({0.3f, 0.95f, 0.5f, 1.0f});
    fill->SetType(UI::Image::Type::Filled);
    fill->SetFillMethod(UI::Image::FillMethod::Radial360);
    fill->SetFillOrigin(static_cast<int>(UI::Image::Origin360::Top));
    fill->SetFillAmount(0.7f);

    const char* buttonNames[] = {"PlayButton", "ShopButton"};
    const char* buttonTexts[] = {"Play", "Shop"};
    const Color buttonColors[] = {{0.15f, 0.5f, 0.95f, 1.0f}, {0.85f, 0.25f, 0.45f, 1.0f}};
    for (int i = 0; i < 2; ++i) {
        const float x0 = 0.5f * static_cast<float>(i);
        auto* rt = Rect(buttonNames[i], gCanvas, {x0, 0}, {x0 + 0.5f, 0}, {0.5f, 0}, {0, 306}, {-40, 76});
        auto* image = rt->GameObject()->AddComponent<UI::Image>();
        image->SetColor(buttonColors[i]);
        auto* button = rt->GameObject()->AddComponent<UI::Button>();
        button->SetTargetGraphic(image);
        const std::string name = buttonTexts[i];
        button->OnClick().AddListener(
            [name] { Engine::Log::Message("render-sample: " + name + " pressed"); });
        Label(rt->GameObject(), buttonTexts[i], 34, Color::White())->SetFontStyle(UI::Text::FontStyle::Bold);
    }

    auto* list = Rect("ScrollList", gCanvas, {0, 0}, {1, 0}, {0.5f, 0}, {0, 16}, {-32, 270});
    list->GameObject()->AddComponent<UI::Image>()->SetColor({0.12f, 0.12f, 0.18f, 0.92f});
    auto* scroll = list->GameObject()->AddComponent<UI::ScrollRect>();
    auto* viewport = Rect("Viewport", list->GameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-16, -16});
    viewport->GameObject()->AddComponent<UI::RectMask2D>();
    auto* content = Rect("Content", viewport->GameObject(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 600});
    auto* column = content->GameObject()->AddComponent<UI::VerticalLayoutGroup>();
    column->SetSpacing(8.0f);
    column->SetChildControlWidth(true);
    column->SetChildControlHeight(true);
    column->SetChildForceExpandHeight(false);
    content->GameObject()->AddComponent<UI::ContentSizeFitter>()->SetVerticalFit(
        UI::ContentSizeFitter::FitMode::PreferredSize);
    scroll->SetViewport(viewport);
    scroll->SetContent(content);
    scroll->SetHorizontal(false);
    list->GameObject()->AddComponent<ScrollOnce>();
    for (int i = 0; i < 12; ++i) {
        auto* item = Rect("Item" + std::to_string(i + 1), content->GameObject(), {0, 1}, {1, 1}, {0.5f, 1},
                          {0, 0}, {0, 56});
        item->GameObject()->AddComponent<UI::Image>()->SetColor(i % 2 == 0 ? Color(0.25f, 0.27f, 0.36f, 1.0f)
                                                                           : Color(0.2f, 0.22f, 0.3f, 1.0f));
        item->GameObject()->AddComponent<UI::LayoutElement>()->SetPreferredHeight(56.0f);
        Label(item->GameObject(), "Item " + std::to_string(i + 1) + " · Предмет · 項目", 24,
              Color(0.92f, 0.94f, 1.0f, 1.0f), UI::TextAnchor::MiddleLeft);
    }
}

UI::Rect ScreenRectOf(const std::string& path) {
    if (!gCanvas) return {};
    GameObject* o = gCanvas->Find(path);
    auto* rt = o ? o->GetComponent<UI::RectTransform>() : nullptr;
    if (!rt) return {};
    const auto corners = rt->WorldCorners();
    return UI::Rect::MinMax(corners[0].x, corners[0].y, corners[2].x, corners[2].y);
}

}  // namespace

void BuildScene(Engine::Scene&) {
    BuildWorld();
    BuildCanvas();
}

std::vector<Probe> Probes() {
    std::vector<Probe> probes;
    for (const char* name : {"LatinLabel", "CyrillicLabel", "ArabicLabel", "JapaneseLabel"})
        probes.push_back({name, ScreenRectOf(std::string("Header/") + name)});
    probes.push_back({"Header", ScreenRectOf("Header")});
    probes.push_back({"PlayButton", ScreenRectOf("PlayButton")});
    probes.push_back({"ShopButton", ScreenRectOf("ShopButton")});
    probes.push_back({"ProgressRing", ScreenRectOf("ProgressRing")});
    probes.push_back({"ScrollList", ScreenRectOf("ScrollList")});
    probes.push_back({"Viewport", ScreenRectOf("ScrollList/Viewport")});
    probes.push_back({"Item1", ScreenRectOf("ScrollList/Viewport/Content/Item1")});
    // The middle of the screen, where the camera's target (the cube) is.
    if (auto* camera = Engine::Render::Camera::Main()) {
        const Vector3 p = camera->WorldToScreenPoint({0.0f, 0.6f, 0.0f});
        probes.push_back({"Cube", UI::Rect{p.x - 10.0f, p.y - 10.0f, 20.0f, 20.0f}});
        const Vector3 b = camera->WorldToScreenPoint({-1.05f, 1.9f, 0.4f});
        probes.push_back({"Burst", UI::Rect{b.x - 70.0f, b.y - 70.0f, 140.0f, 140.0f}});
    }
    return probes;
}

}  // namespace RenderSample
