#pragma once
// Renderer: what every drawn component shares: its material and its place in the draw order.
// SharedMaterial may be shared by many renderers; Material() answers this renderer's own copy,
// made from the shared one on first use, so changing it changes nothing else. A clone of the
// object shares the original's material until it asks for its own.

#include <memory>

#include "platform/engine/Behaviour.h"
#include "platform/render/Material.h"

namespace Engine::Render {

class Renderer : public Behaviour {
public:
    Renderer() = default;
    ~Renderer() override;

    std::shared_ptr<Render::Material> SharedMaterial() const { return material_; }
    // Drops the renderer's own copy, if any.
    void SetSharedMaterial(std::shared_ptr<Render::Material> material);

    // The renderer's own material: a copy of the shared one (of the default one when none is
    // set), made on the first call.
    Render::Material* Material();
    // Makes `material` this renderer's own.
    void SetMaterial(std::shared_ptr<Render::Material> material);
    bool HasOwnMaterial() const { return ownsMaterial_; }

    // What draws: the own material when there is one, else the shared one (may be null).
    const Render::Material* DrawMaterial() const { return material_.get(); }

    // Lower numbers draw first among transparent surfaces and sprites.
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    void VisitFields(Reflect::FieldVisitor& visitor) override;

private:
    std::shared_ptr<Render::Material> material_;
    bool ownsMaterial_ = false;
    int sortingOrder_ = 0;
};

}  // namespace Engine::Render
