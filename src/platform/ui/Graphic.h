#pragma once
// Graphic: something drawn on a canvas (image, raw image, text). It has a colour, may be a
// target of pointer hits, and carries the tint that a selectable control fades in and out.
// What reaches the screen is colour x tint, with the alpha of the canvas groups above it.

#include "platform/engine/Color.h"
#include "platform/ui/UIBehaviour.h"
#include "platform/ui/UIMesh.h"

namespace Engine::Reflect {
template <class T>
class TypeBuilder;
}

namespace Engine::Assets {
class Texture2D;
}

namespace Engine::UI {

class Text;

class Graphic : public UIBehaviour {
public:
    ~Graphic() override;

    Engine::Color Color() const { return color_; }
    void SetColor(Engine::Color color) { color_ = color; }
    // Whether pointer hits stop at this graphic.
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool target) {
        raycastTarget_ = target;
        SetDirty(CanvasUpdate::Change::Draw);
    }

    // Fades the tint to `target` over `duration` seconds (real time when ignoreTimeScale, else
    // game time); a duration of 0 or less sets it at once. Without useAlpha the tint's alpha
    // stays as it was.
    void CrossFadeColor(Engine::Color target, float duration, bool ignoreTimeScale, bool useAlpha);
    // The tint now (white unless a control set one).
    Engine::Color TintColor() const;
    // Colour x tint.
    Engine::Color DrawColor() const;

    // Whether a hit at this screen point counts, once the point lies in the rectangle.
    virtual bool IsRaycastLocationValid(Vector2 screenPoint) const;
    // Fills `mesh` with the triangles to draw (local space). The base draws the rectangle.
    virtual void PopulateMesh(UIMesh& mesh) const;
    // What the canvas renderer draws it with, asked once a graphic a frame instead of testing
    // its type: a text draws its glyphs, others their mesh mapped onto this texture (or none).
    virtual const Text* AsText() const { return nullptr; }
    virtual const Assets::Texture2D* MainTexture() const { return nullptr; }

    Graphic* AsGraphic() override { return this; }
    void VisitFields(Reflect::FieldVisitor& visitor) override;
    static void DeclareType(Reflect::TypeBuilder<Graphic>& type);

private:
    Engine::Color color_ = Engine::Color::White();
    bool raycastTarget_ = true;
    Engine::Color tintFrom_ = Engine::Color::White();
    Engine::Color tintTo_ = Engine::Color::White();
    double fadeStart_ = 0.0;
    float fadeDuration_ = 0.0f;
    bool fadeRealTime_ = true;
};

}  // namespace Engine::UI
