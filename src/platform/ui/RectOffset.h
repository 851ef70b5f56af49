#pragma once
// Padding on the four sides of a rectangle, in canvas units.

#include <cstdint>

namespace Engine::Reflect {
class FieldVisitor;
}

namespace Engine::UI {

struct RectOffset {
    int32_t left = 0;
    int32_t right = 0;
    int32_t top = 0;
    int32_t bottom = 0;

    int Horizontal() const { return left + right; }
    int Vertical() const { return top + bottom; }
    bool operator==(const RectOffset&) const = default;
    void VisitFields(Reflect::FieldVisitor& visitor);
};

}  // namespace Engine::UI
