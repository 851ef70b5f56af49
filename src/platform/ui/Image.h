#pragma once
// Image: a sprite drawn in the rectangle, tinted by its colour. A filled image draws only a
// part of it: a horizontal or vertical bar from one edge, or a radial sweep (a quarter from a
// corner, a half from an edge's middle, or the whole turn about the centre), covering
// `fillAmount` (0..1) of the sweep. Sliced and tiled images draw as simple ones, since sprites
// carry no borders.

#include <cstdint>

#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutInterfaces.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Sprite.h"

namespace Engine::UI {

class Image : public Graphic, public ILayoutElement {
public:
    enum class Type : int32_t { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod : int32_t {
        Horizontal = 0,
        Vertical = 1,
        Radial90 = 2,
        Radial180 = 3,
        Radial360 = 4
    };
    // fillOrigin values, by method.
    enum class OriginHorizontal : int32_t { Left = 0, Right = 1 };
    enum class OriginVertical : int32_t { Bottom = 0, Top = 1 };
    enum class Origin90 : int32_t { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
    enum class Origin180 : int32_t { Bottom = 0, Left = 1, Top = 2, Right = 3 };
    enum class Origin360 : int32_t { Bottom = 0, Right = 1, Top = 2, Left = 3 };

    ~Image() override;

    const SpritePtr& Sprite() const { return sprite_; }
    void SetSprite(SpritePtr sprite) {
        sprite_ = std::move(sprite);
        SetDirty(CanvasUpdate::Change::Layout);
    }
    Type ImageType() const { return type_; }
    void SetType(Type type) {
        type_ = type;
        SetDirty(CanvasUpdate::Change::Layout);
    }
    FillMethod Method() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { fillMethod_ = method; }
    float FillAmount() const { return fillAmount_; }
    // Clamped to 0..1; a value that is not a number counts as 0.
    void SetFillAmount(float amount);
    bool FillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }
    int FillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin) { fillOrigin_ = origin; }
    bool PreserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool preserve) {
        preserveAspect_ = preserve;
        SetDirty(CanvasUpdate::Change::Layout);
    }

    // The part of the rectangle the sprite is drawn in (smaller with preserveAspect).
    UI::Rect DrawingRect() const;
    // Sets the rectangle's size to the sprite's pixel size.
    void SetNativeSize();

    void PopulateMesh(UIMesh& mesh) const override;
    const Assets::Texture2D* MainTexture() const override;

    float MinWidth() const override { return 0.0f; }
    float PreferredWidth() const override;
    float FlexibleWidth() const override { return -1.0f; }
    float MinHeight() const override { return 0.0f; }
    float PreferredHeight() const override;
    float FlexibleHeight() const override { return -1.0f; }
    LayoutSizes SizesFor(int axis) const override {
        return {0.0f, axis == 0 ? PreferredWidth() : PreferredHeight(), -1.0f, 0};
    }
    ILayoutElement* AsLayoutElement() override { return this; }
    bool ComputesLayoutInput() const override { return false; }
    bool MayIgnoreLayout() const override { return false; }

    void VisitFields(Reflect::FieldVisitor& visitor) override;
    static void DeclareType(Reflect::TypeBuilder<Image>& type);

private:
    void PopulateFilled(UIMesh& mesh, const UI::Rect& rect) const;

    SpritePtr sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    float fillAmount_ = 1.0f;
    bool fillClockwise_ = true;
    int32_t fillOrigin_ = 0;
    bool preserveAspect_ = false;
};

}  // namespace Engine::UI
