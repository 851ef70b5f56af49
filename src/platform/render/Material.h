#pragma once
// Material: which shader draws a surface and the values it is drawn with: a main colour, a
// main texture, and named float and colour properties. A material is a configuration asset
// too, so scene and prefab files can name one by path:
//
//     {"$type": "Engine.Render.Material", "shader": "Paint", "color": {...},
//      "floats": {"MaskTiling": 1}, "colors": {"FillColor": {...}}}
//
// A back-end hands every property to the shader uniform of the same name, when the shader has
// one. Setting a property the shader lacks still stores it. Main thread only.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/assets/ScriptableAsset.h"
#include "platform/assets/Texture2D.h"
#include "platform/engine/Color.h"

namespace Engine::Render {

// The built-in shaders.
namespace Shaders {
// Lit by the directional light and the ambient colour: main texture x main colour.
inline constexpr const char* STANDARD = "Standard";
// Main texture x main colour, no lighting.
inline constexpr const char* UNLIT = "Unlit";
// Standard, with "FillColor" covering the surface up from the bottom as "MaskTiling" falls
// from 1 (clean) to 0 (fully covered).
inline constexpr const char* PAINT = "Paint";
// Camera-facing particles: texture x particle colour x main colour, alpha blended.
inline constexpr const char* PARTICLES = "Particles";
// Sprites in the scene: texture x colour, alpha blended.
inline constexpr const char* SPRITE = "Sprite";
}  // namespace Shaders

class Material : public Assets::ScriptableAsset {
public:
    // The property name of the main colour, as shaders see it.
    static constexpr const char* MAIN_COLOR = "_Color";

    Material();
    explicit Material(std::string shader);
    Material(const Material& other);
    Material& operator=(const Material&) = delete;

    // The lit white material renderers start with. Shared: change a copy, not this one.
    static std::shared_ptr<Material> Default();
    // A copy with every property, named "<name> (Instance)".
    std::shared_ptr<Material> Clone() const;

    const std::string& MaterialName() const { return name_; }
    void SetMaterialName(std::string name) { name_ = std::move(name); }

    const std::string& Shader() const { return shader_; }
    void SetShader(std::string shader) { shader_ = std::move(shader); }

    // The main colour (the colour property MAIN_COLOR).
    Engine::Color Color() const { return color_; }
    void SetColor(const Engine::Color& color) { color_ = color; }

    // Named colours; MAIN_COLOR is the main colour. Reading a missing one answers black with
    // zero alpha.
    void SetColor(std::string_view name, const Engine::Color& color);
    Engine::Color GetColor(std::string_view name) const;
    bool HasColor(std::string_view name) const;

    // Named floats; reading a missing one answers 0.
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    bool HasFloat(std::string_view name) const;

    bool HasProperty(std::string_view name) const { return HasFloat(name) || HasColor(name); }

    const std::map<std::string, float>& Floats() const { return floats_; }
    const std::map<std::string, Engine::Color>& Colors() const { return colors_; }

    const std::shared_ptr<Assets::Texture2D>& MainTexture() const { return mainTexture_; }
    void SetMainTexture(std::shared_ptr<Assets::Texture2D> texture) { mainTexture_ = std::move(texture); }

    // Drawn after the opaque surfaces, blended by alpha, without writing depth.
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool transparent) { transparent_ = transparent; }

    void VisitFields(Reflect::FieldVisitor& visitor) override;

private:
    std::string name_ = "Material";
    std::string shader_ = Shaders::STANDARD;
    Engine::Color color_ = Engine::Color::White();
    std::map<std::string, float> floats_;
    std::map<std::string, Engine::Color> colors_;
    std::shared_ptr<Assets::Texture2D> mainTexture_;
    bool transparent_ = false;
};

}  // namespace Engine::Render
