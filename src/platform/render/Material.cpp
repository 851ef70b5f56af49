#include "platform/render/Material.h"

#include "platform/assets/Resources.h"
#include "platform/reflect/FieldTraits.h"

namespace Engine::Render {

Material::Material() = default;
Material::Material(std::string shader) : shader_(std::move(shader)) {}

Material::Material(const Material& other)
    : Assets::ScriptableAsset(),
      name_(other.name_),
      shader_(other.shader_),
      color_(other.color_),
      floats_(other.floats_),
      colors_(other.colors_),
      mainTexture_(other.mainTexture_),
      transparent_(other.transparent_) {}

std::shared_ptr<Material> Material::Default() {
    static const std::shared_ptr<Material> material = [] {
        auto m = std::make_shared<Material>(Shaders::STANDARD);
        m->SetMaterialName("Default-Material");
        return m;
    }();
    return material;
}

std::shared_ptr<Material> Material::Clone() const {
    auto copy = std::make_shared<Material>(*this);
    copy->name_ = name_ + " (Instance)";
    return copy;
}

void Material::SetColor(std::string_view name, const Engine::Color& color) {
    if (name == MAIN_COLOR) {
        color_ = color;
        return;
    }
    auto it = colors_.find(std::string(name));
    if (it != colors_.end())
        it->second = color;
    else
        colors_.emplace(std::string(name), color);
}

Engine::Color Material::GetColor(std::string_view name) const {
    if (name == MAIN_COLOR) return color_;
    auto it = colors_.find(std::string(name));
    return it != colors_.end() ? it->second : Engine::Color::Clear();
}

bool Material::HasColor(std::string_view name) const {
    return name == MAIN_COLOR || colors_.find(std::string(name)) != colors_.end();
}

void Material::SetFloat(std::string_view name, float value) {
    auto it = floats_.find(std::string(name));
    if (it != floats_.end())
        it->second = value;
    else
        floats_.emplace(std::string(name), value);
}

float Material::GetFloat(std::string_view name) const {
    auto it = floats_.find(std::string(name));
    return it != floats_.end() ? it->second : 0.0f;
}

bool Material::HasFloat(std::string_view name) const {
    return floats_.find(std::string(name)) != floats_.end();
}

void Material::VisitFields(Reflect::FieldVisitor& visitor) {
    visitor.Field("shader", shader_);
    visitor.Field("color", color_);
    visitor.Field("floats", floats_);
    visitor.Field("colors", colors_);
    visitor.Field("mainTexture", mainTexture_);
    visitor.Field("transparent", transparent_);
}

}  // namespace Engine::Render
