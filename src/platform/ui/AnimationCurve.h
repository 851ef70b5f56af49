#pragma once
// AnimationCurve: a value over time given by keys with in and out tangents; between two keys
// the curve is the cubic Hermite spline of their values and tangents (an infinite tangent holds
// the earlier key's value: a step). Before the first key and after the last the curve keeps
// their values. A curve without keys answers 0; one with a single key answers its value.

#include <vector>

namespace Engine::Reflect {
class FieldVisitor;
}

namespace Engine::UI {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    Keyframe() = default;
    Keyframe(float t, float v, float in = 0.0f, float out = 0.0f)
        : time(t), value(v), inTangent(in), outTangent(out) {}
    bool operator==(const Keyframe&) const = default;
    void VisitFields(Reflect::FieldVisitor& visitor);
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (timeStart, valueStart) to (timeEnd, valueEnd).
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // An S-shaped ease between the two points (flat tangents).
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    float Evaluate(float time) const;

    // Keys in time order.
    const std::vector<Keyframe>& Keys() const { return keys_; }
    void SetKeys(std::vector<Keyframe> keys);
    // Adds a key (a key at the same time is replaced); answers its index.
    int AddKey(Keyframe key);
    int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
    void RemoveKey(int index);
    int Length() const { return static_cast<int>(keys_.size()); }

    bool operator==(const AnimationCurve&) const = default;
    // Stored as {"keys": [{"time", "value", "inTangent", "outTangent"}, ...]}.
    void VisitFields(Reflect::FieldVisitor& visitor);

private:
    void Sort();

    std::vector<Keyframe> keys_;
};

}  // namespace Engine::UI
