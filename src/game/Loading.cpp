/*
 * Paints the loading picture in code, assembles its objects and runs its animation beside the
 * background load. Build creates the scene's objects and hands the light, dots and cover to the
 * script, so these pointers are set before Start launches the two routines. The routines meet only
 * in shared fields: the fade in LoadGameScene changes rotatorSpeed and blinkerDelay, which Update
 * and Blinker read on their next pass. The sprites get functions that compute their pixels, four
 * bytes each in the order red, green, blue, alpha.
 */
#include "game/Loading.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/AsyncOperation.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace UI = Engine::UI;
using Engine::Color;
using Engine::Vector2;

namespace {

// The game scene fades in from this colour, so the cover hands over without a seam.
const Color COVER{0.05f, 0.06f, 0.14f, 0.0f};
const Color SKY{0.24f, 0.20f, 0.55f, 1.0f};

using Shade = float (*)(float x, float y);  // coverage 0..1 at a point of the unit square

// A square sprite of `size` pixels in `color`, its alpha scaled by the shade at each pixel
// (painted only if read in a run that shows nothing).
UI::SpritePtr Paint(int size, Color color, Shade shade) {
    // The lambda may run after Paint has returned, so it captures size, colour and shade by value;
    // references would dangle.
    return std::make_shared<UI::Sprite>(size, size, [size, color, shade] {
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4);
        // Adding 0.5 rounds to the nearest byte instead of down: 0.9 gives 229.5 + 0.5 = 230. The
        // clamp keeps a value outside 0..1 from wrapping around.
        const auto byte = [](float v) {
            return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
        };
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                // Sampling at pixel centres keeps the shape symmetric: with size 64 the first
                // column lies at 0.0078 and the last at 0.9922, equally far from the edges.
                const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size);
                const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size);
                std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(size) +
                                           static_cast<std::size_t>(x)) *
                                          4];
                p[0] = byte(color.r);
                p[1] = byte(color.g);
                p[2] = byte(color.b);
                p[3] = byte(color.a * shade(u, v));
            }
        return pixels;
    });
}

// Distance from the centre of the unit square, doubled so that it is 1 at the middle of each side
// and about 1.41 in the corners. The shades rely on this scale to fit their circle to the sprite.
float Radius(float x, float y) {
    return std::sqrt((x - 0.5f) * (x - 0.5f) + (y - 0.5f) * (y - 0.5f)) * 2.0f;
}

// A round dot with a soft edge.
float Dot(float x, float y) {
    // Full coverage up to a radius of 23/24, about 0.958, then a linear fall to 0 at the rim; a
    // larger factor makes the edge harder.
    return std::clamp((1.0f - Radius(x, y)) * 24.0f, 0.0f, 1.0f);
}

// Twelve soft rays from the centre, fading out toward the rim.
float Rays(float x, float y) {
    const float r = Radius(x, y);
    // Without this exit the squared falloff below would rise again beyond the rim and light up the
    // corners.
    if (r >= 1.0f) return 0.0f;
    const float angle = std::atan2(y - 0.5f, x - 0.5f);
    // The cosine peaks twelve times per turn. A ray is full where it exceeds 0.56 and gone below
    // 0.16, which leaves clear gaps between the rays.
    const float ray = std::clamp(std::cos(angle * 12.0f) * 2.5f - 0.4f, 0.0f, 1.0f);
    // The central glow ends at a radius of 1/2.2, about 0.45. Taking the larger of ray and glow,
    // not their sum, keeps the coverage within 1.
    const float glow = std::clamp(1.0f - r * 2.2f, 0.0f, 1.0f);
    return std::max(ray * (1.0f - r) * (1.0f - r), glow * 0.8f);
}

// A drum seen from the front: a ring of slats in the paint colours around a dark hub.
std::vector<std::uint8_t> PaintDrumEmblem(int size) {
    static const Color SLATS[] = {{1.0f, 0.35f, 0.37f, 1.0f},  {1.0f, 0.78f, 0.24f, 1.0f},
                                  {0.25f, 0.80f, 0.55f, 1.0f}, {0.27f, 0.62f, 1.0f, 1.0f},
                                  {0.66f, 0.42f, 1.0f, 1.0f},  {1.0f, 0.52f, 0.25f, 1.0f}};
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size);
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size);
            const float r = Radius(u, v);
            Color c{0, 0, 0, 0};
            if (r < 0.42f) {
                c = {0.17f, 0.18f, 0.26f, 1.0f};
            } else if (r < 0.96f) {
                // Maps the angle from -pi..pi to 0..1 of a turn. Eighteen slats then run through
                // the six colours three times: a turn of 0.3 gives slat 5.4, a gap value of 0.4
                // and so the colour at index 5.
                float turn = std::atan2(v - 0.5f, u - 0.5f) / (2.0f * Engine::Mathf::PI) + 0.5f;
                const float slat = turn * 18.0f;
                const float gap = slat - std::floor(slat);
                // The first 8 % of each slat and the band between radius 0.42 and 0.47 take the
                // light colour, which separates the slats from each other and from the hub.
                if (gap > 0.08f && r > 0.47f)
                    c = SLATS[static_cast<int>(slat) % 6];
                else
                    c = {0.96f, 0.95f, 0.98f, 1.0f};
            }
            c.a *= std::clamp((1.0f - r) * 48.0f, 0.0f, 1.0f);
            std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(size) +
                                       static_cast<std::size_t>(x)) *
                                      4];
            p[0] = static_cast<std::uint8_t>(c.r * 255.0f);
            p[1] = static_cast<std::uint8_t>(c.g * 255.0f);
            p[2] = static_cast<std::uint8_t>(c.b * 255.0f);
            p[3] = static_cast<std::uint8_t>(c.a * 255.0f);
        }
    return pixels;
}

UI::SpritePtr DrumEmblem(int size) {
    return std::make_shared<UI::Sprite>(size, size, [size] { return PaintDrumEmblem(size); });
}

// The anchor is passed twice, so the rectangle keeps the given size instead of stretching with its
// parent. The pivot is the middle, so the position places the rectangle's centre relative to the
// anchor.
UI::RectTransform* Rect(const std::string& name, Engine::GameObject* parent, Vector2 anchor, Vector2 position,
                        Vector2 size) {
    Engine::GameObject* object = Engine::GameObject::Create(name, parent);
    auto* rect = object->AddComponent<UI::RectTransform>();
    rect->SetLayout(anchor, anchor, {0.5f, 0.5f}, position, size);
    return rect;
}

UI::Image* Picture(const std::string& name, Engine::GameObject* parent, Vector2 anchor, Vector2 position,
                   Vector2 size, UI::SpritePtr sprite, Color color = Color::White()) {
    auto* image = Rect(name, parent, anchor, position, size)->GameObject()->AddComponent<UI::Image>();
    image->SetSprite(std::move(sprite));
    image->SetColor(color);
    image->SetRaycastTarget(false);
    return image;
}

UI::Text* Caption(const std::string& name, Engine::GameObject* parent, Vector2 position, Vector2 size,
                  const std::string& text, int fontSize, Color color) {
    auto* label = Rect(name, parent, {0.5f, 0.5f}, position, size)->GameObject()->AddComponent<UI::Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetAlignment(UI::TextAnchor::MiddleCenter);
    label->SetFontStyle(UI::Text::FontStyle::Bold);
    label->SetRaycastTarget(false);
    return label;
}

}  // namespace

// Objects on the canvas are created back to front, because later ones draw over earlier ones:
// light, shadow, emblem, captions, dots, cover. Keep each shadow ahead of the thing that casts it.
Loading* Loading::Build(Engine::Scene& scene) {
    Engine::GameObject* eye = scene.CreateObject("Main Camera");
    eye->SetTag("MainCamera");
    eye->AddComponent<Engine::Render::Camera>()->SetBackgroundColor(SKY);

    Engine::GameObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<UI::RectTransform>();
    canvas->AddComponent<UI::Canvas>();
    auto* scaler = canvas->AddComponent<UI::CanvasScaler>();
    scaler->SetUiScaleMode(UI::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    // The positions and sizes below are in units of this 540 by 1110 canvas; a match of 0.5 weighs
    // width and height equally when the screen has another shape.
    scaler->SetReferenceResolution({540.0f, 1110.0f});
    scaler->SetMatchWidthOrHeight(0.5f);

    Engine::GameObject* object = scene.CreateObject("Loading");
    auto* loading = object->AddComponent<Loading>();
    const Vector2 centre{0.5f, 0.5f};
    loading->BGLight =
        Picture("BG Light", canvas, centre, {0, 120}, {1300, 1300}, Paint(256, {1, 0.95f, 0.8f, 0.35f}, Rays))
            ->RectTransform();
    Picture("Emblem Shadow", canvas, centre, {0, 108}, {300, 300}, Paint(128, {0, 0, 0, 0.25f}, Dot));
    Picture("Emblem", canvas, centre, {0, 120}, {290, 290}, DrumEmblem(256));
    Caption("Title Shadow", canvas, {3, -97}, {520, 90}, "PAINTBALL", 72, {0.08f, 0.06f, 0.22f, 0.5f});
    Caption("Title", canvas, {0, -92}, {520, 90}, "PAINTBALL", 72, Color::White());
    Caption("Hint", canvas, {0, -160}, {520, 40}, "Hold to shoot, paint every slat", 26,
            {1.0f, 1.0f, 1.0f, 0.75f});

    // All three dots share these two sprites, and UpdateBlinks only swaps which one a dot points
    // to.
    loading->BlinkerBlack = Paint(64, {0.10f, 0.09f, 0.26f, 0.9f}, Dot);
    loading->BlinkerWhite = Paint(64, Color::White(), Dot);
    UI::Image** dots[] = {&loading->Blinker_1, &loading->Blinker_2, &loading->Blinker_3};
    // The dots stand in a row 46 units apart, at x = -46, 0 and 46, anchored to the bottom centre.
    for (int i = 0; i < 3; ++i)
        *dots[i] = Picture("Blinker_" + std::to_string(i + 1), canvas, {0.5f, 0.0f},
                           {static_cast<float>(i - 1) * 46.0f, 190.0f}, {26, 26}, loading->BlinkerBlack);
    loading->UpdateBlinks();

    // The cover stays last so that it draws over everything.
    auto* cover = Rect("Fade", canvas, centre, {0, 0}, {4000, 4000})->GameObject()->AddComponent<UI::Image>();
    cover->SetColor(COVER);
    cover->SetRaycastTarget(false);
    loading->FadeImg = cover;
    return loading;
}

// The routines are independent: if the load cannot start, its routine ends and the dots keep
// running.
void Loading::Start() {
    StartRoutine(Blinker());
    StartRoutine(LoadGameScene());
}

void Loading::Update() {
    if (BGLight == nullptr) return;
    // Turning by speed times frame time keeps the rate independent of the frame rate, and reading
    // the speed anew each frame lets the fade slow the light at once.
    BGLight->SetLocalRotation(
        BGLight->LocalRotation() *
        Engine::Quaternions::AngleAxis(rotatorSpeed * Engine::Time::DeltaTime(), Engine::Vectors::Forward));
}

// The index is the number of white dots, counted from the first: 2 gives white, white, black. The
// values -1 and 4, which Blinker also reaches, look like 0 and 3.
void Loading::UpdateBlinks() {
    const auto show = [this](UI::Image* dot, bool black) {
        if (dot != nullptr) dot->SetSprite(black ? BlinkerBlack : BlinkerWhite);
    };
    show(Blinker_1, blinkerIndex <= 0);
    show(Blinker_2, blinkerIndex < 2);
    show(Blinker_3, blinkerIndex < 3);
}

// Counts up to 4 and down to -1, one step beyond the visible range at both ends, so all white and
// all black each last three steps. The direction turns after the step that overshoots; a full
// cycle takes ten steps, 2 s at the starting delay.
Engine::Routine Loading::Blinker() {
    // Each step waits the delay of its own start, so a slowed delay shows from the next dot on.
    for (;;) {
        co_await Engine::WaitForSeconds{blinkerDelay};
        blinkerIndex += blinkerForward ? 1 : -1;
        if (blinkerIndex < 0) blinkerForward = true;
        if (blinkerIndex > 3) blinkerForward = false;
        UpdateBlinks();
    }
}

Engine::Routine Loading::LoadGameScene() {
    load_ = Engine::SceneManager::LoadSceneAsync(GAME_SCENE);
    if (load_ == nullptr) {
        Engine::Log::Error(std::string("Loading: the scene \"") + GAME_SCENE + "\" is not available");
        co_return;
    }
    // Activation must be held back before the first wait, or a quick load could switch scenes
    // before the cover has faded in.
    load_->SetAllowSceneActivation(false);
    while (!load_->IsDone()) {
        // Each pass takes one of three branches: wait for the load, darken by one step, or release
        // the scene. Every branch waits at least a frame; a pass without a wait would block the
        // game.
        if (load_->Progress() < ACTIVATION_PROGRESS) {
            co_await Engine::NextFrame{};
        } else if (FadeShown() && FadeImg != nullptr && FadeImg->Color().a < FADE_END) {
            Color color = FadeImg->Color();
            // From 0, nineteen steps of 0.05 reach FADE_END. By then the light turns at about 1.35
            // degrees per second and the dot delay has grown to about 29 s, so both seem to stand
            // still.
            color.a += FADE_STEP;
            FadeImg->SetColor(color);
            rotatorSpeed *= 0.9f;
            blinkerDelay *= 1.3f;
            co_await Engine::WaitForSeconds{0.1f};
            co_await Engine::NextFrame{};
        } else {
            // Also reached directly when the fade is switched off or there is no cover. Repeating
            // the call on later passes changes nothing while the loop waits for the load to
            // finish.
            load_->SetAllowSceneActivation(true);
            co_await Engine::NextFrame{};
        }
    }
}
