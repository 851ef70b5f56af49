#include "platform/ui/Gradient.h"

#include <algorithm>
#include <cmath>

#include "platform/reflect/FieldVisitor.h"

namespace Engine::UI {

void GradientColorKey::VisitFields(Reflect::FieldVisitor& v) {
    v.Field("color", color);
    v.Field("time", time);
}

void GradientAlphaKey::VisitFields(Reflect::FieldVisitor& v) {
    v.Field("alpha", alpha);
    v.Field("time", time);
}

Gradient::Gradient()
    : colorKeys_{{Color::White(), 0.0f}, {Color::White(), 1.0f}}, alphaKeys_{{1.0f, 0.0f}, {1.0f, 1.0f}} {}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    colorKeys_ = std::move(colorKeys);
    alphaKeys_ = std::move(alphaKeys);
    Sort();
}

void Gradient::Sort() {
    std::stable_sort(colorKeys_.begin(), colorKeys_.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
    std::stable_sort(alphaKeys_.begin(), alphaKeys_.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
}

namespace {

// Index of the first key at or after t (clamped to the last), and the blend towards it from
// the key before.
template <class Key>
std::pair<size_t, float> Locate(const std::vector<Key>& keys, float t) {
    size_t next = 0;
    while (next < keys.size() && keys[next].time < t) ++next;
    if (next == 0) return {0, 1.0f};
    if (next == keys.size()) return {keys.size() - 1, 1.0f};
    const float span = keys[next].time - keys[next - 1].time;
    const float f = span > 0.0f ? (t - keys[next - 1].time) / span : 1.0f;
    return {next, f};
}

}  // namespace

Color Gradient::Evaluate(float time) const {
    if (std::isnan(time)) time = 0.0f;
    Color color = Color::White();
    if (!colorKeys_.empty()) {
        auto [i, f] = Locate(colorKeys_, time);
        if (mode_ == Mode::Fixed || f >= 1.0f || i == 0) {
            color = colorKeys_[i].color;
        } else {
            color = Color::Lerp(colorKeys_[i - 1].color, colorKeys_[i].color, f);
        }
    }
    float alpha = 1.0f;
    if (!alphaKeys_.empty()) {
        auto [i, f] = Locate(alphaKeys_, time);
        if (mode_ == Mode::Fixed || f >= 1.0f || i == 0) {
            alpha = alphaKeys_[i].alpha;
        } else {
            alpha = alphaKeys_[i - 1].alpha + (alphaKeys_[i].alpha - alphaKeys_[i - 1].alpha) * f;
        }
    }
    color.a = alpha;
    return color;
}

void Gradient::VisitFields(Reflect::FieldVisitor& v) {
    v.Field("colorKeys", colorKeys_);
    v.Field("alphaKeys", alphaKeys_);
    v.Field("mode", mode_);
    Sort();
}

}  // namespace Engine::UI
