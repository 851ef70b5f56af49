/*
 * Paints the stock shapes and shares the results. Draw turns a shape name into a function that
 * gives a grey and an alpha for a point, Get adds the size limits and a cache, and StockSprite
 * passes the sprite to the image on its own object. The greys stay close to white so that the
 * image's colour can tint them.
 */
#include "ui/stock/StockSprites.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <tuple>

#include "platform/engine/GameObject.h"
#include "platform/image/ShapePainter.h"
#include "platform/log/Log.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/ui/Image.h"
#include "platform/ui/PaintedSprite.h"

namespace Brevanto::Utils::UI {

namespace {

using Engine::Imaging::Grey;
using Engine::Imaging::Length;
using Engine::Imaging::RoundedBoxDistance;
using Engine::Imaging::SegmentDistance;
using Engine::Imaging::ShapePainter;

constexpr int MAX_SIZE = 2048;

// The shapes are drawn in pixel units, origin at the centre, y up.
constexpr ShapePainter::Options CENTRED{.space = ShapePainter::Space::Centred};

// The check mark in a box of half size s: a short stroke down to the left, a long one up.
float CheckDistance(float x, float y, float s) {
    // The strokes share an end point, so the smaller distance joins them into one mark. For s = 10
    // they run from (-5.5, 0.2) to (-1.5, -4) and on to (6, 4.5).
    return std::min(SegmentDistance(x, y, -0.55f * s, 0.02f * s, -0.15f * s, -0.4f * s),
                    SegmentDistance(x, y, -0.15f * s, -0.4f * s, 0.6f * s, 0.45f * s));
}

Engine::UI::SpritePtr Draw(const std::string& shape, int w, int h, float radius) {
    const float hx = w / 2.0f, hy = h / 2.0f;
    if (shape == "card")
        return Engine::UI::PaintedSprite(w, h, CENTRED, [=](float x, float y) {
            // The radius is capped at half the shorter side: a card of 100x40 with radius 30 gets
            // 20.
            const float d = RoundedBoxDistance(x, y, hx, hy, std::min({radius, hx, hy}));
            return Grey(1.0f - 0.06f * (hy - y) / h, d <= 0.0f ? 1.0f : 0.0f);
        });
    if (shape == "pill")
        return Engine::UI::PaintedSprite(w, h, CENTRED, [=](float x, float y) {
            const float d = RoundedBoxDistance(x, y, hx, hy, std::min(hx, hy));
            // A darker lip along the bottom edge gives the button some depth.
            const float lip = y < -hy + std::max(3.0f, h * 0.08f) ? 0.82f : 1.0f - 0.08f * (hy - y) / h;
            // The lip takes 8% of the height but at least 3 pixels: 8 at a height of 100, 3 at a
            // height of 20.
            return Grey(lip, d <= 0.0f ? 1.0f : 0.0f);
        });
    if (shape == "knob")
        return Engine::UI::PaintedSprite(w, h, CENTRED, [=](float x, float y) {
            const float r = std::min(hx, hy);
            const float d = Length(x, y);
            // The rim is the outer 14% of the radius: with r = 50 it begins 43 pixels from the
            // centre.
            return Grey(d > r * 0.86f ? 0.86f : 1.0f, d <= r ? 1.0f : 0.0f);
        });
    if (shape == "shield")
        return Engine::UI::PaintedSprite(w, h, CENTRED, [=](float x, float y) {
            // The top is a flat rounded edge; the sides curve in to a point at the bottom.
            const float u = x / hx, v = y / hy;
            // Both u and v run from -1 to 1. The half width grows from 0 at v = -1 to 0.9 at v =
            // 0.1, where it meets the straight part without a step.
            const float width = v > 0.1f ? 0.9f : 0.9f * std::sqrt(std::max(0.0f, (v + 1.0f) / 1.1f));
            const bool inside = v < 0.85f - 0.1f * u * u && std::fabs(u) < width;
            if (!inside) return Grey(1.0f, 0.0f);
            // Adding to y moves the mark down by 5% of the height.
            const bool check =
                CheckDistance(x, y + 0.05f * h, std::min(hx, hy) * 0.6f) < std::min(hx, hy) * 0.09f;
            return check ? Grey(1.0f, 0.0f) : Grey(1.0f - 0.12f * (1.0f - v) / 2.0f, 1.0f);
        });
    if (shape == "check")
        return Engine::UI::PaintedSprite(w, h, CENTRED, [=](float x, float y) {
            const float s = std::min(hx, hy);
            return Grey(1.0f, CheckDistance(x, y, s * 0.95f) < s * 0.14f ? 1.0f : 0.0f);
        });
    return nullptr;
}

}  // namespace

Engine::UI::SpritePtr StockSprites::Get(const std::string& shape, int width, int height, float radius) {
    // Checked before anything is drawn, so the divisions by width and height in Draw never meet a
    // zero.
    if (width < 1 || height < 1 || width > MAX_SIZE || height > MAX_SIZE) return nullptr;
    static std::map<std::tuple<std::string, int, int, float>, Engine::UI::SpritePtr> cache;
    const auto key = std::make_tuple(shape, width, height, radius);
    if (auto found = cache.find(key); found != cache.end()) return found->second;
    Engine::UI::SpritePtr sprite = Draw(shape, width, height, radius);
    // A failed drawing is not stored, so an unknown shape goes through Draw again on each request.
    if (sprite) cache.emplace(key, sprite);
    return sprite;
}

void StockSprite::Awake() {
    // The image must sit on the same object; without one the component does nothing and logs
    // nothing.
    Engine::UI::Image* image = GameObject()->GetComponent<Engine::UI::Image>();
    if (image == nullptr) return;
    if (Engine::UI::SpritePtr sprite = StockSprites::Get(shape_, width_, height_, radius_))
        image->SetSprite(sprite);
    else
        Engine::Log::Warning("StockSprite: no picture \"" + shape_ + "\" of " + std::to_string(width_) + "x" +
                             std::to_string(height_) + " on " + GameObject()->Name());
}

void StockSprite::VisitFields(Engine::Reflect::FieldVisitor& visitor) {
    Engine::Behaviour::VisitFields(visitor);
    visitor.Field("shape", shape_);
    visitor.Field("width", width_);
    visitor.Field("height", height_);
    visitor.Field("radius", radius_);
}

}  // namespace Brevanto::Utils::UI
