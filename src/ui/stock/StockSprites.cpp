#include "ui/stock/StockSprites.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/ui/Image.h"

namespace Brevanto::Utils::UI {

namespace {

// A plain square root: the library's overflow-safe hypot costs many times as much, and these
// coordinates are small (the pictures are painted pixel by pixel at start-up).
inline float Length(float x, float y) {
    return std::sqrt(x * x + y * y);
}

constexpr int MAX_SIZE = 2048;

// Coverage of a shape at one pixel (0 outside, 1 inside) and its grey level; the tint colours it.
struct Shade {
    float alpha;
    float grey;
};

// Paints w×h pixels from a shading function of the pixel centre in pixel units (origin at the
// centre, y up), 2×2 supersampled so edges are smooth.
Engine::UI::SpritePtr Paint(int w, int h, const std::function<Shade(float x, float y)>& shade) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * h * 4);
    for (int py = 0; py < h; ++py) {
        for (int px = 0; px < w; ++px) {
            float alpha = 0.0f, grey = 0.0f;
            for (int sy = 0; sy < 2; ++sy) {
                for (int sx = 0; sx < 2; ++sx) {
                    const float x = px + (sx + 0.5f) / 2.0f - w / 2.0f;
                    const float y = h / 2.0f - (py + (sy + 0.5f) / 2.0f);
                    const Shade s = shade(x, y);
                    alpha += s.alpha;
                    grey += s.grey * s.alpha;
                }
            }
            std::uint8_t* out = &pixels[(static_cast<std::size_t>(py) * w + px) * 4];
            const float level = alpha > 0.0f ? grey / alpha : 1.0f;
            const auto byte = [](float v) {
                return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
            };
            out[0] = out[1] = out[2] = byte(level);
            out[3] = byte(alpha / 4.0f);
        }
    }
    return std::make_shared<Engine::UI::Sprite>(w, h, std::move(pixels));
}

// Signed distance to a rounded rectangle of half sizes (hx, hy) and corner radius r.
float RoundedBox(float x, float y, float hx, float hy, float r) {
    const float qx = std::fabs(x) - hx + r, qy = std::fabs(y) - hy + r;
    return Length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
}

// Distance from a point to the segment a-b.
float Segment(float x, float y, float ax, float ay, float bx, float by) {
    const float dx = bx - ax, dy = by - ay;
    const float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return Length(x - ax - t * dx, y - ay - t * dy);
}

// The check mark in a box of half size s: a short stroke down to the left, a long one up.
float CheckDistance(float x, float y, float s) {
    return std::min(Segment(x, y, -0.55f * s, 0.02f * s, -0.15f * s, -0.4f * s),
                    Segment(x, y, -0.15f * s, -0.4f * s, 0.6f * s, 0.45f * s));
}

Engine::UI::SpritePtr Draw(const std::string& shape, int w, int h, float radius) {
    const float hx = w / 2.0f, hy = h / 2.0f;
    if (shape == "card")
        return Paint(w, h, [=](float x, float y) {
            const float d = RoundedBox(x, y, hx, hy, std::min({radius, hx, hy}));
            return Shade{d <= 0.0f ? 1.0f : 0.0f, 1.0f - 0.06f * (hy - y) / h};
        });
    if (shape == "pill")
        return Paint(w, h, [=](float x, float y) {
            const float d = RoundedBox(x, y, hx, hy, std::min(hx, hy));
            // A darker lip along the bottom edge gives the button some depth.
            const float lip = y < -hy + std::max(3.0f, h * 0.08f) ? 0.82f : 1.0f - 0.08f * (hy - y) / h;
            return Shade{d <= 0.0f ? 1.0f : 0.0f, lip};
        });
    if (shape == "knob")
        return Paint(w, h, [=](float x, float y) {
            const float r = std::min(hx, hy);
            const float d = Length(x, y);
            return Shade{d <= r ? 1.0f : 0.0f, d > r * 0.86f ? 0.86f : 1.0f};
        });
    if (shape == "shield")
        return Paint(w, h, [=](float x, float y) {
            // The top is a flat rounded edge; the sides curve in to a point at the bottom.
            const float u = x / hx, v = y / hy;
            const float width = v > 0.1f ? 0.9f : 0.9f * std::sqrt(std::max(0.0f, (v + 1.0f) / 1.1f));
            const bool inside = v < 0.85f - 0.1f * u * u && std::fabs(u) < width;
            if (!inside) return Shade{0.0f, 1.0f};
            const bool check =
                CheckDistance(x, y + 0.05f * h, std::min(hx, hy) * 0.6f) < std::min(hx, hy) * 0.09f;
            return check ? Shade{0.0f, 1.0f} : Shade{1.0f, 1.0f - 0.12f * (1.0f - v) / 2.0f};
        });
    if (shape == "check")
        return Paint(w, h, [=](float x, float y) {
            const float s = std::min(hx, hy);
            return Shade{CheckDistance(x, y, s * 0.95f) < s * 0.14f ? 1.0f : 0.0f, 1.0f};
        });
    return nullptr;
}

}  // namespace

Engine::UI::SpritePtr StockSprites::Get(const std::string& shape, int width, int height, float radius) {
    if (width < 1 || height < 1 || width > MAX_SIZE || height > MAX_SIZE) return nullptr;
    static std::map<std::tuple<std::string, int, int, float>, Engine::UI::SpritePtr> cache;
    const auto key = std::make_tuple(shape, width, height, radius);
    if (auto found = cache.find(key); found != cache.end()) return found->second;
    Engine::UI::SpritePtr sprite = Draw(shape, width, height, radius);
    if (sprite) cache.emplace(key, sprite);
    return sprite;
}

void StockSprite::Awake() {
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
