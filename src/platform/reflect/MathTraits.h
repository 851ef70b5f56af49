#pragma once
// The engine's vectors, quaternions and colours as visitor fields: records of their
// components ({"x":..,"y":..,"z":..}, {"r":..,"g":..,"b":..,"a":..}).

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Color.h"
#include "platform/reflect/FieldVisitor.h"

namespace Engine::Reflect {

namespace Detail {
template <class T>
void VisitComponents(T& value, FieldVisitor& v) {
    static const char* const kNames[] = {"x", "y", "z", "w"};
    for (int i = 0; i < T::length(); ++i) v.Field(kNames[i], value[i]);
}
}  // namespace Detail

template <glm::length_t L, class S, glm::qualifier Q>
requires(std::is_same_v<S, float> || std::is_same_v<S, int32_t>) struct FieldTraits<glm::vec<L, S, Q>> {
    using Vec = glm::vec<L, S, Q>;
    static void Visit(FieldVisitor& v, std::string_view name, Vec& value) {
        RecordRef ref{&value, [](void* p, FieldVisitor& inner) {
                          Detail::VisitComponents(*static_cast<Vec*>(p), inner);
                      }};
        v.Record(name, ref);
    }
};

// Quaternions are stored in x, y, z, w order, whatever glm's layout.
template <glm::qualifier Q>
struct FieldTraits<glm::qua<float, Q>> {
    using Quat = glm::qua<float, Q>;
    static void Visit(FieldVisitor& v, std::string_view name, Quat& value) {
        RecordRef ref{&value, [](void* p, FieldVisitor& inner) {
                          auto& q = *static_cast<Quat*>(p);
                          inner.Float("x", q.x);
                          inner.Float("y", q.y);
                          inner.Float("z", q.z);
                          inner.Float("w", q.w);
                      }};
        v.Record(name, ref);
    }
};

template <>
struct FieldTraits<Color> {
    static void Visit(FieldVisitor& v, std::string_view name, Color& value) {
        RecordRef ref{&value, [](void* p, FieldVisitor& inner) {
                          auto& c = *static_cast<Color*>(p);
                          inner.Float("r", c.r);
                          inner.Float("g", c.g);
                          inner.Float("b", c.b);
                          inner.Float("a", c.a);
                      }};
        v.Record(name, ref);
    }
};

}  // namespace Engine::Reflect
