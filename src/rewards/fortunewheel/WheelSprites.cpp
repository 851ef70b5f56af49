/*
 * Paints a fixed set of pictures from per-pixel formulas and hands out shared copies by name.
 * WheelSprites::Get answers from a cache that lasts as long as the process and calls Draw only on
 * a miss. GeneratedSprite asks for its picture once, in Awake, using the name held in its
 * reflected field. Inside the painters the order of the tests matters, because the first one that
 * matches decides the pixel's colour.
 */
#include "rewards/fortunewheel/WheelSprites.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>

#include "platform/engine/GameObject.h"
#include "platform/image/ShapePainter.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/Image.h"
#include "platform/ui/PaintedSprite.h"

namespace QuarvexSDK::FortuneWheel {

namespace {

using Engine::Imaging::Length;
using Engine::Imaging::Mix;
using Engine::Imaging::RoundedBoxDistance;
using Engine::Imaging::ShapePainter;
using Rgba = Engine::Imaging::Shade;

// The pictures are drawn in [-1, 1]², y upwards; uncovered pixels are clear black.
constexpr ShapePainter::Options UNIT{
    .space = ShapePainter::Space::Unit, .emptyR = 0.0f, .emptyG = 0.0f, .emptyB = 0.0f};

constexpr Rgba CLEAR{0, 0, 0, 0};
constexpr Rgba WHITE{1, 1, 1, 1};
constexpr Rgba GOLD{1.0f, 0.78f, 0.22f, 1};
constexpr Rgba DEEP_GOLD{0.72f, 0.45f, 0.08f, 1};
constexpr Rgba OUTLINE{0.30f, 0.12f, 0.05f, 1};

Engine::UI::SpritePtr Draw(std::string_view name) {
    if (name == "disc")
        return Engine::UI::PaintedSprite(256, 256, UNIT, [](float x, float y) {
            const float d = Length(x, y);
            return d <= 1.0f ? WHITE : CLEAR;
        });
    if (name == "rim")
        return Engine::UI::PaintedSprite(512, 512, UNIT, [](float x, float y) {
            // From the outside in: an outline down to 0.985, the gold band down to 0.885, a second
            // outline down to 0.87, then clear, so whatever lies behind shows through the middle.
            // The bulbs are tested before the band so that they lie on top of it; at radius 0.935
            // with a reach of 0.042 they stay within it.
            const float d = Length(x, y);
            if (d > 1.0f) return CLEAR;
            // The lights: 16 bulbs around the middle of the band.
            const float angle = std::atan2(y, x);
            // Rounds the pixel's angle to the nearest multiple of 22.5°, so only the closest bulb
            // has to be measured. A pixel at 30° gives 1.33, rounds to 1 and is compared with the
            // bulb at 22.5°.
            const float slot =
                std::round(angle / (2.0f * 3.14159265f / 16.0f)) * (2.0f * 3.14159265f / 16.0f);
            const float bx = 0.935f * std::cos(slot), by = 0.935f * std::sin(slot);
            const float bulb = Length(x - bx, y - by);
            if (bulb < 0.032f) return Mix(Rgba{1, 1, 0.85f, 1}, Rgba{1, 0.9f, 0.4f, 1}, bulb / 0.032f);
            // A ring 0.01 wide that fades the bulb into the gold: the weight is 0 at 0.032 and 1
            // at 0.042.
            if (bulb < 0.042f) return Mix(Rgba{1, 0.95f, 0.6f, 1}, GOLD, (bulb - 0.032f) / 0.01f);
            if (d > 0.985f) return OUTLINE;
            // The weight is 0 on the band's middle radius and 1 at its edges, which makes the band
            // look rounded; up to 0.25 more is added towards the bottom to darken it there.
            if (d > 0.885f)
                return Mix(GOLD, DEEP_GOLD, std::fabs(d - 0.935f) / 0.05f + 0.25f * (1 - y) * 0.5f);
            if (d > 0.87f) return OUTLINE;
            return CLEAR;
        });
    if (name == "pointer")
        return Engine::UI::PaintedSprite(96, 128, UNIT, [](float x, float y) {
            // A drop-shaped marker pointing down: a round head on top, a tip at the bottom.
            const float head = Length(x, y - 0.35f);
            // Zero at y = -1 and 0.62 at y = 0.35, the same as the head's radius, so the tip's
            // sides meet the head without a step. Changing one of these numbers means changing the
            // other.
            const float width = (y + 1.0f) / 1.35f * 0.62f;  // the tip widens upwards
            const bool inBody = (y < 0.35f && std::fabs(x) < width) || head < 0.62f;
            // The same outline drawn in by 0.16 (0.62 to 0.46 for the head); what lies between the
            // two becomes the white border.
            const bool inInner = (y < 0.35f && std::fabs(x) < width - 0.16f && y > -0.72f) || head < 0.46f;
            if (!inBody) return CLEAR;
            if (!inInner) return Rgba{1, 1, 1, 1};
            if (Length(x, y - 0.35f) < 0.16f) return Rgba{1, 0.92f, 0.6f, 1};
            return Mix(Rgba{0.95f, 0.18f, 0.22f, 1}, Rgba{0.65f, 0.05f, 0.12f, 1}, (0.8f - y) * 0.6f);
        });
    if (name == "hub")
        return Engine::UI::PaintedSprite(160, 160, UNIT, [](float x, float y) {
            const float d = Length(x, y);
            if (d > 1.0f) return CLEAR;
            if (d > 0.9f) return OUTLINE;
            // The highlight sits up and to the left of the centre and fades to nothing at a
            // distance of 1; the clamp stops the weight going below zero on the far side.
            const float light = std::clamp(1.0f - Length(x + 0.3f, y - 0.35f), 0.0f, 1.0f);
            return Mix(DEEP_GOLD, Rgba{1, 0.93f, 0.6f, 1}, light);
        });
    if (name == "gem")
        return Engine::UI::PaintedSprite(96, 96, UNIT, [](float x, float y) {
            // A cut gem: a flat crown over a pointed pavilion.
            const float ax = std::fabs(x);
            // The crown's half-width runs from 0.8 at y = 0.25 to 0.55 at y = 0.75. The pavilion
            // also reaches 0.8 at y = 0.25, so the two parts join without a notch.
            const bool crown = y >= 0.25f && y <= 0.75f && ax <= 0.55f + (y - 0.25f) * -0.5f + 0.25f;
            const bool pavilion = y < 0.25f && y > -0.9f && ax <= (y + 0.9f) / 1.15f * 0.8f;
            if (!crown && !pavilion) return CLEAR;
            if (crown) return ax < 0.25f ? Rgba{0.75f, 1, 1, 1} : Rgba{0.35f, 0.9f, 1, 1};
            return x < 0 ? Rgba{0.1f, 0.65f, 0.95f, 1} : Rgba{0.05f, 0.45f, 0.85f, 1};
        });
    if (name == "button")
        return Engine::UI::PaintedSprite(256, 96, UNIT, [](float x, float y) {
            // The distance is negative inside the shape and positive outside it, so anything above
            // zero is left clear.
            const float d = RoundedBoxDistance(x, y, 1.0f, 1.0f, 0.9f);
            if (d > 0.0f) return CLEAR;
            // Brighter on top, a darker lip at the bottom.
            if (y < -0.7f) return Rgba{0.72f, 0.72f, 0.72f, 1};
            return Mix(WHITE, Rgba{0.85f, 0.85f, 0.85f, 1}, (1.0f - y) * 0.5f);
        });
    if (name == "panel")
        return Engine::UI::PaintedSprite(256, 256, UNIT, [](float x, float y) {
            const float d = RoundedBoxDistance(x, y, 1.0f, 1.0f, 0.18f);
            if (d > 0.0f) return CLEAR;
            // Just inside the edge, a thin warm line frames the grey fill. Because it has its own
            // colour here, a tint on the image changes it along with the fill.
            if (d > -0.025f) return Rgba{1, 0.85f, 0.45f, 1};
            return Mix(WHITE, Rgba{0.8f, 0.8f, 0.8f, 1}, (1.0f - y) * 0.5f);
        });
    return nullptr;
}

}  // namespace

Engine::UI::SpritePtr WheelSprites::Get(std::string_view name) {
    // std::less<> lets find take the string_view directly, so a hit builds no temporary string.
    static std::map<std::string, Engine::UI::SpritePtr, std::less<>> cache;
    auto found = cache.find(name);
    if (found != cache.end()) return found->second;
    Engine::UI::SpritePtr sprite = Draw(name);
    // A null answer isn't stored, so unknown names don't fill the cache.
    if (sprite) cache.emplace(std::string(name), sprite);
    return sprite;
}

void GeneratedSprite::Awake() {
    if (Engine::UI::Image* image = GameObject()->GetComponent<Engine::UI::Image>()) {
        // An unknown name leaves whatever sprite the image already has.
        if (Engine::UI::SpritePtr sprite = WheelSprites::Get(shape_)) image->SetSprite(sprite);
    }
}

void GeneratedSprite::VisitFields(Engine::Reflect::FieldVisitor& visitor) {
    Engine::Behaviour::VisitFields(visitor);
    visitor.Field("shape", shape_);
}

}  // namespace QuarvexSDK::FortuneWheel
