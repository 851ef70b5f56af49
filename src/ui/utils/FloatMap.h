#pragma once
// Value records that map a parameter onto a range: FloatMap from `from` to `to` with the
// parameter held to [0, 1]; FloatMap2 from the range [from1, to1] onto [from2, to2], unclamped.

#include "platform/reflect/FieldVisitor.h"

namespace Brevanto::Utils {

struct FloatMap {
    float from = 0.0f;
    float to = 0.0f;

    float Evaluate(float t) const;
    void VisitFields(Engine::Reflect::FieldVisitor& visitor) {
        visitor.Field("from", from);
        visitor.Field("to", to);
    }
};

struct FloatMap2 {
    float from1 = 0.0f;
    float to1 = 0.0f;
    float from2 = 0.0f;
    float to2 = 0.0f;

    // An empty source range (from1 == to1) has no slope: it answers from2.
    float Evaluate(float t) const;
    void VisitFields(Engine::Reflect::FieldVisitor& visitor) {
        visitor.Field("from1", from1);
        visitor.Field("to1", to1);
        visitor.Field("from2", from2);
        visitor.Field("to2", to2);
    }
};

}  // namespace Brevanto::Utils
