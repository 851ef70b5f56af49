#include "platform/render/RenderSettings.h"

namespace Engine::Render {

namespace {
constexpr Color kDefaultAmbient{0.35f, 0.36f, 0.4f, 1.0f};
Color& Ambient() {
    static Color ambient = kDefaultAmbient;
    return ambient;
}
}  // namespace

Color RenderSettings::AmbientLight() {
    return Ambient();
}
void RenderSettings::SetAmbientLight(const Color& color) {
    Ambient() = color;
}
void RenderSettings::Reset() {
    Ambient() = kDefaultAmbient;
}

}  // namespace Engine::Render
