/*
 * Paints each named shape from a function that maps a point to a grey level and an opacity, and
 * keeps the finished sprite in a map for later requests. The component reads its shape name from
 * its reflected field and asks for the sprite when it wakes.
 */
#include "rewards/progresswindow/ProgressSprites.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>

#include "platform/engine/GameObject.h"
#include "platform/image/ShapePainter.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/Registry.h"
#include "platform/ui/Image.h"
#include "platform/ui/PaintedSprite.h"

namespace Brevanto::ProgressTracker::UI {

namespace {

using Engine::Imaging::Grey;
using Engine::Imaging::Length;
using Engine::Imaging::RoundedBoxDistance;
using Engine::Imaging::SegmentDistance;
using Engine::Imaging::ShapePainter;

constexpr float PI = 3.14159265f;

// The shapes are drawn in [-1, 1]², y upwards.
constexpr ShapePainter::Options UNIT{.space = ShapePainter::Space::Unit};

// The star's 10 corners, outer and inner by turns, from the top.
struct StarCorners {
    float x[10];
    float y[10];
    StarCorners() {
        for (int i = 0; i < 10; ++i) {
            // Even corners are the tips and odd ones the notches. Corner 0 lies at 90 degrees, so
            // it lands at x = 0, y = 0.98 - 0.06 = 0.92; each next corner is 36 degrees further
            // counter-clockwise.
            const float radius = i % 2 == 0 ? 0.98f : 0.42f;
            const float angle = PI / 2.0f + static_cast<float>(i) * PI / 5.0f;
            x[i] = radius * std::cos(angle);
            y[i] = radius * std::sin(angle) - 0.06f;
        }
    }
};

bool InStar(float x, float y) {
    // Built at the first call and then shared, so the sines and cosines are not worked out again
    // for every point.
    static const StarCorners corners;
    return Engine::Imaging::InsidePolygon(x, y, corners.x, corners.y, 10);
}

Engine::UI::SpritePtr Draw(std::string_view name) {
    if (name == "star")
        return Engine::UI::PaintedSprite(96, 96, UNIT, [](float x, float y) {
            if (!InStar(x, y)) return Grey(1.0f, 0.0f);
            // Lit from the top left.
            return Grey(InStar(x * 1.25f + 0.05f, y * 1.25f - 0.05f) ? 1.0f : 0.8f, 1.0f);
        });
    if (name == "check")
        return Engine::UI::PaintedSprite(96, 96, UNIT, [](float x, float y) {
            // Two strokes that meet at (-0.18, -0.45). The nearer one counts, and a point within
            // 0.15 of it is opaque, so the ends and the joint come out round.
            const float d = std::min(SegmentDistance(x, y, -0.62f, 0.02f, -0.18f, -0.45f),
                                     SegmentDistance(x, y, -0.18f, -0.45f, 0.66f, 0.5f));
            return Grey(1.0f, d < 0.15f ? 1.0f : 0.0f);
        });
    if (name == "card")
        return Engine::UI::PaintedSprite(256, 128, UNIT, [](float x, float y) {
            // The distance is negative inside the box, so the rim is the band between -0.05 and 0.
            const float d = RoundedBoxDistance(x, y, 1.0f, 1.0f, 0.22f);
            if (d > 0.0f) return Grey(1.0f, 0.0f);
            // A soft darker rim and a slight fall-off towards the bottom.
            const float rim = d > -0.05f ? 0.82f : 1.0f;
            // The fall-off runs from 0.93 at y = -1 to 1.0 at y = 1; on the rim at the bottom that
            // gives 0.82 * 0.93, about 0.76.
            return Grey(rim * (0.93f + 0.07f * (y + 1.0f) * 0.5f), 1.0f);
        });
    if (name == "pill")
        return Engine::UI::PaintedSprite(256, 48, UNIT, [](float x, float y) {
            const float d = RoundedBoxDistance(x, y, 1.0f, 1.0f, 0.99f);
            if (d > 0.0f) return Grey(1.0f, 0.0f);
            // The brighter band covers the top 0.65 of a height of 2, about a third of the bar.
            return Grey(y > 0.35f ? 1.0f : 0.88f, 1.0f);
        });
    if (name == "ring")
        return Engine::UI::PaintedSprite(128, 128, UNIT, [](float x, float y) {
            const float d = Length(x, y);
            if (d > 0.95f || d < 0.68f) return Grey(1.0f, 0.0f);
            // Three quarters of a turn, fading towards its tail.
            const float angle = std::atan2(y, x) + PI;
            if (angle > 1.5f * PI) return Grey(1.0f, 0.0f);
            // Opacity grows from 0.25 at the left end to 1.0 at the top; halfway along the arc it
            // is 0.625.
            return Grey(1.0f, 0.25f + 0.75f * angle / (1.5f * PI));
        });
    return nullptr;
}

}  // namespace

Engine::UI::SpritePtr ProgressSprites::Get(std::string_view name) {
    static std::map<std::string, Engine::UI::SpritePtr, std::less<>> cache;
    if (auto found = cache.find(name); found != cache.end()) return found->second;
    Engine::UI::SpritePtr sprite = Draw(name);
    // A null result is not stored, so an unknown name adds no entry to the map.
    if (sprite) cache.emplace(std::string(name), sprite);
    return sprite;
}

void ProgressSprite::Awake() {
    // Without an image, or with a name that is not drawn, the object keeps the look it had.
    if (auto* image = GameObject()->GetComponent<Engine::UI::Image>())
        if (Engine::UI::SpritePtr sprite = ProgressSprites::Get(shape_)) image->SetSprite(sprite);
}

void ProgressSprite::VisitFields(Engine::Reflect::FieldVisitor& visitor) {
    Engine::Behaviour::VisitFields(visitor);
    visitor.Field("shape", shape_);
}

void ProgressSprite::DeclareType(Engine::Reflect::TypeBuilder<ProgressSprite>& type) {
    type.template Base<Engine::Behaviour>();
}

}  // namespace Brevanto::ProgressTracker::UI
