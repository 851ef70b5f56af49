#pragma once
// RawImage: a texture drawn in the rectangle, showing the part `uvRect` of it (the whole
// texture by default), tinted by its colour. Without a texture it draws its colour.

#include <memory>

#include "platform/assets/Texture2D.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Rect.h"

namespace Engine::UI {

class RawImage : public Graphic {
public:
    ~RawImage() override;

    const std::shared_ptr<Assets::Texture2D>& Texture() const { return texture_; }
    void SetTexture(std::shared_ptr<Assets::Texture2D> texture) { texture_ = std::move(texture); }
    UI::Rect UvRect() const { return uvRect_; }
    void SetUvRect(UI::Rect rect) { uvRect_ = rect; }
    // Sets the rectangle's size to the texture's pixel size (times the uv rectangle's size).
    void SetNativeSize();

    void PopulateMesh(UIMesh& mesh) const override;
    const Assets::Texture2D* MainTexture() const override { return texture_.get(); }

    void VisitFields(Reflect::FieldVisitor& visitor) override;
    static void DeclareType(Reflect::TypeBuilder<RawImage>& type);

private:
    std::shared_ptr<Assets::Texture2D> texture_;
    UI::Rect uvRect_{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace Engine::UI
