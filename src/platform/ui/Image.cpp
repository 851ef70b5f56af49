#include "platform/ui/Image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/assets/Resources.h"
#include "platform/engine/Mathf.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/Registry.h"
#include "platform/ui/RectTransform.h"

namespace Engine::UI {

namespace {

// A radial sweep in the unit square: its centre and the counter-clockwise range of angles, in
// degrees, that a full fill covers.
struct Sweep {
    Vector2 center;
    float start;
    float span;
};

int Quadrant(int origin) {
    return ((origin % 4) + 4) % 4;
}

Sweep SweepOf(Image::FillMethod method, int origin) {
    const int o = Quadrant(origin);
    switch (method) {
        case Image::FillMethod::Radial90: {
            static const Sweep sweeps[4] = {
                {{0, 0}, 0, 90}, {{0, 1}, 270, 90}, {{1, 1}, 180, 90}, {{1, 0}, 90, 90}};
            return sweeps[o];
        }
        case Image::FillMethod::Radial180: {
            static const Sweep sweeps[4] = {
                {{0.5f, 0}, 0, 180}, {{0, 0.5f}, -90, 180}, {{0.5f, 1}, 180, 180}, {{1, 0.5f}, 90, 180}};
            return sweeps[o];
        }
        default: {
            static const Sweep sweeps[4] = {{{0.5f, 0.5f}, -90, 360},
                                            {{0.5f, 0.5f}, 0, 360},
                                            {{0.5f, 0.5f}, 90, 360},
                                            {{0.5f, 0.5f}, 180, 360}};
            return sweeps[o];
        }
    }
}

// Where the ray from `c` at `degrees` leaves the unit square.
Vector2 BoundaryPoint(Vector2 c, float degrees) {
    const float radians = degrees * Mathf::Deg2Rad;
    const Vector2 dir{std::cos(radians), std::sin(radians)};
    float t = INFINITY;
    for (int axis = 0; axis < 2; ++axis) {
        if (std::fabs(dir[axis]) < 1e-7f) continue;
        const float limit = dir[axis] > 0 ? 1.0f - c[axis] : -c[axis];
        t = std::min(t, limit / dir[axis]);
    }
    Vector2 p = c + dir * (std::isfinite(t) ? t : 0.0f);
    return {Mathf::Clamp01(p.x), Mathf::Clamp01(p.y)};
}

}  // namespace

Image::~Image() = default;

void Image::SetFillAmount(float amount) {
    fillAmount_ = std::isnan(amount) ? 0.0f : Mathf::Clamp01(amount);
}

UI::Rect Image::DrawingRect() const {
    const UI::RectTransform* rt = RectTransform();
    if (rt == nullptr) return {};
    UI::Rect r = rt->Rect();
    if (!preserveAspect_ || !sprite_ || sprite_->Width() <= 0 || sprite_->Height() <= 0 || r.width <= 0 ||
        r.height <= 0)
        return r;
    const float spriteRatio = static_cast<float>(sprite_->Width()) / static_cast<float>(sprite_->Height());
    const float rectRatio = r.width / r.height;
    const Vector2 pivot = rt->Pivot();
    if (spriteRatio > rectRatio) {
        const float height = r.width / spriteRatio;
        r.y += (r.height - height) * pivot.y;
        r.height = height;
    } else {
        const float width = r.height * spriteRatio;
        r.x += (r.width - width) * pivot.x;
        r.width = width;
    }
    return r;
}

void Image::SetNativeSize() {
    UI::RectTransform* rt = RectTransform();
    if (rt == nullptr || !sprite_) return;
    rt->SetAnchorMax(rt->AnchorMin());
    rt->SetSizeDelta({static_cast<float>(sprite_->Width()), static_cast<float>(sprite_->Height())});
}

const Assets::Texture2D* Image::MainTexture() const {
    return sprite_.get();
}

void Image::PopulateMesh(UIMesh& mesh) const {
    mesh.Clear();
    if (RectTransform() == nullptr) return;
    const UI::Rect r = DrawingRect();
    if (type_ == Type::Filled) {
        PopulateFilled(mesh, r);
        return;
    }
    mesh.AddQuad(r.Min(), r.Max(), {0.0f, 0.0f}, {1.0f, 1.0f}, DrawColor());
}

void Image::PopulateFilled(UIMesh& mesh, const UI::Rect& r) const {
    const float f = fillAmount_;
    if (f <= 0.0f) return;
    const Engine::Color color = DrawColor();
    auto place = [&](Vector2 uv) { return r.Min() + uv * r.Size(); };

    if (fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical) {
        const int axis = fillMethod_ == FillMethod::Horizontal ? 0 : 1;
        Vector2 lo{0.0f, 0.0f}, hi{1.0f, 1.0f};
        if (fillOrigin_ == 1)
            lo[axis] = 1.0f - f;
        else
            hi[axis] = f;
        mesh.AddQuad(place(lo), place(hi), lo, hi, color);
        return;
    }

    const Sweep sweep = SweepOf(fillMethod_, fillOrigin_);
    float lo = sweep.start, hi = sweep.start + sweep.span * f;
    if (fillClockwise_) {
        hi = sweep.start + sweep.span;
        lo = hi - sweep.span * f;
    }
    // The outline: the boundary at both ends of the sweep and the square's corners between.
    std::vector<std::pair<float, Vector2>> rim;
    rim.emplace_back(lo, BoundaryPoint(sweep.center, lo));
    static const std::array<Vector2, 4> corners{Vector2{0, 0}, Vector2{1, 0}, Vector2{1, 1}, Vector2{0, 1}};
    for (Vector2 corner : corners) {
        const Vector2 d = corner - sweep.center;
        if (std::fabs(d.x) < 1e-6f && std::fabs(d.y) < 1e-6f) continue;
        float angle = std::atan2(d.y, d.x) * Mathf::Rad2Deg;
        angle = lo + std::fmod(std::fmod(angle - lo, 360.0f) + 360.0f, 360.0f);
        if (angle > lo + 1e-4f && angle < hi - 1e-4f) rim.emplace_back(angle, corner);
    }
    rim.emplace_back(hi, BoundaryPoint(sweep.center, hi));
    std::sort(rim.begin() + 1, rim.end() - 1, [](const auto& a, const auto& b) { return a.first < b.first; });

    const uint32_t center = mesh.AddVertex(place(sweep.center), sweep.center, color);
    uint32_t previous = mesh.AddVertex(place(rim.front().second), rim.front().second, color);
    for (size_t i = 1; i < rim.size(); ++i) {
        const uint32_t next = mesh.AddVertex(place(rim[i].second), rim[i].second, color);
        mesh.AddTriangle(center, previous, next);
        previous = next;
    }
}

float Image::PreferredWidth() const {
    return sprite_ ? static_cast<float>(sprite_->Width()) : 0.0f;
}
float Image::PreferredHeight() const {
    return sprite_ ? static_cast<float>(sprite_->Height()) : 0.0f;
}

void Image::VisitFields(Reflect::FieldVisitor& v) {
    Graphic::VisitFields(v);
    v.Field("sprite", sprite_);
    v.Field("type", type_);
    v.Field("fillMethod", fillMethod_);
    float amount = fillAmount_;
    v.Field("fillAmount", amount);
    SetFillAmount(amount);
    v.Field("fillClockwise", fillClockwise_);
    v.Field("fillOrigin", fillOrigin_);
    v.Field("preserveAspect", preserveAspect_);
    SetDirty(CanvasUpdate::Change::Structure);
}

void Image::DeclareType(Reflect::TypeBuilder<Image>& type) {
    type.Base<Graphic>();
}

}  // namespace Engine::UI
