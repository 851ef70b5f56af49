#include "core/GeometryHelper.h"

#include <cmath>

namespace Brevanto::Helpers {

float GeometryHelper::LookRotation2D(const Engine::Vector2& from, const Engine::Vector2& to, float offset) {
    return offset + std::atan2(from.y - to.y, from.x - to.x) * 57.29578f;
}

}  // namespace Brevanto::Helpers
