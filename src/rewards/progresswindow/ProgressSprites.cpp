#include "rewards/progresswindow/ProgressSprites.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/Registry.h"
#include "platform/ui/Image.h"

namespace Brevanto::ProgressTracker::UI {

namespace {

// A plain square root: the library's overflow-safe hypot costs many times as much, and these
// coordinates are small (the pictures are painted pixel by pixel at start-up).
inline float Length(float x, float y) {
    return std::sqrt(x * x + y * y);
}

constexpr float PI = 3.14159265f;

// Coverage (0..1) and brightness (0..1) of a white shape at (x, y) in [-1, 1]², y upwards.
struct Shade {
    float cover = 0.0f;
    float light = 1.0f;
};

Engine::UI::SpritePtr Paint(int w, int h, const std::function<Shade(float, float)>& shade) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * h * 4);
    for (int py = 0; py < h; ++py) {
        for (int px = 0; px < w; ++px) {
            float cover = 0.0f, light = 0.0f;
            // 4 samples a pixel, so the edges are smooth.
            for (int s = 0; s < 4; ++s) {
                const float x = ((px + (s % 2 + 0.5f) / 2.0f) / w) * 2.0f - 1.0f;
                const float y = 1.0f - ((py + (s / 2 + 0.5f) / 2.0f) / h) * 2.0f;
                const Shade c = shade(x, y);
                cover += c.cover;
                light += c.light * c.cover;
            }
            const float l = cover > 0.0f ? light / cover : 1.0f;
            std::uint8_t* out = &pixels[(static_cast<std::size_t>(py) * w + px) * 4];
            const auto byte = [](float v) {
                return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
            };
            out[0] = out[1] = out[2] = byte(l);
            out[3] = byte(cover / 4.0f);
        }
    }
    return std::make_shared<Engine::UI::Sprite>(w, h, std::move(pixels));
}

float RoundedBox(float x, float y, float hx, float hy, float r) {
    const float qx = std::fabs(x) - hx + r, qy = std::fabs(y) - hy + r;
    return Length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
}

// Distance from (x, y) to the segment a-b.
float Segment(float x, float y, float ax, float ay, float bx, float by) {
    const float dx = bx - ax, dy = by - ay;
    const float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return Length(x - ax - t * dx, y - ay - t * dy);
}

bool InStar(float x, float y) {
    // A point is inside when it lies within the polygon of 10 corners (crossing count).
    float cx[10], cy[10];
    for (int i = 0; i < 10; ++i) {
        const float radius = i % 2 == 0 ? 0.98f : 0.42f;
        const float angle = PI / 2.0f + static_cast<float>(i) * PI / 5.0f;
        cx[i] = radius * std::cos(angle);
        cy[i] = radius * std::sin(angle) - 0.06f;
    }
    bool inside = false;
    for (int i = 0, j = 9; i < 10; j = i++)
        if ((cy[i] > y) != (cy[j] > y) && x < (cx[j] - cx[i]) * (y - cy[i]) / (cy[j] - cy[i]) + cx[i])
            inside = !inside;
    return inside;
}

Engine::UI::SpritePtr Draw(std::string_view name) {
    if (name == "star")
        return Paint(96, 96, [](float x, float y) {
            if (!InStar(x, y)) return Shade{0.0f};
            // Lit from the top left.
            return Shade{1.0f, InStar(x * 1.25f + 0.05f, y * 1.25f - 0.05f) ? 1.0f : 0.8f};
        });
    if (name == "check")
        return Paint(96, 96, [](float x, float y) {
            const float d = std::min(Segment(x, y, -0.62f, 0.02f, -0.18f, -0.45f),
                                     Segment(x, y, -0.18f, -0.45f, 0.66f, 0.5f));
            return Shade{d < 0.15f ? 1.0f : 0.0f};
        });
    if (name == "card")
        return Paint(256, 128, [](float x, float y) {
            const float d = RoundedBox(x, y, 1.0f, 1.0f, 0.22f);
            if (d > 0.0f) return Shade{0.0f};
            // A soft darker rim and a slight fall-off towards the bottom.
            const float rim = d > -0.05f ? 0.82f : 1.0f;
            return Shade{1.0f, rim * (0.93f + 0.07f * (y + 1.0f) * 0.5f)};
        });
    if (name == "pill")
        return Paint(256, 48, [](float x, float y) {
            const float d = RoundedBox(x, y, 1.0f, 1.0f, 0.99f);
            if (d > 0.0f) return Shade{0.0f};
            return Shade{1.0f, y > 0.35f ? 1.0f : 0.88f};
        });
    if (name == "ring")
        return Paint(128, 128, [](float x, float y) {
            const float d = Length(x, y);
            if (d > 0.95f || d < 0.68f) return Shade{0.0f};
            // Three quarters of a turn, fading towards its tail.
            const float angle = std::atan2(y, x) + PI;
            if (angle > 1.5f * PI) return Shade{0.0f};
            return Shade{0.25f + 0.75f * angle / (1.5f * PI)};
        });
    return nullptr;
}

}  // namespace

Engine::UI::SpritePtr ProgressSprites::Get(std::string_view name) {
    static std::map<std::string, Engine::UI::SpritePtr, std::less<>> cache;
    if (auto found = cache.find(name); found != cache.end()) return found->second;
    Engine::UI::SpritePtr sprite = Draw(name);
    if (sprite) cache.emplace(std::string(name), sprite);
    return sprite;
}

void ProgressSprite::Awake() {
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
