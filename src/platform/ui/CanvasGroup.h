#pragma once
// CanvasGroup: one alpha, one interactable flag and one blocks-raycasts flag for a whole
// subtree. Alphas of nested groups multiply; a control is interactable only when every group
// above it allows it; a graphic takes pointer hits only when every group above it blocks them.
// A group with ignoreParentGroups starts the chain afresh. Disabled groups count for nothing.

#include "platform/engine/GameObject.h"
#include "platform/ui/UIBehaviour.h"
#include "platform/ui/UiFamily.h"

namespace Engine::UI {

class CanvasGroup : public UIBehaviour {
public:
    CanvasGroup() { SetFamily(FAMILY_CANVAS_GROUP); }
    ~CanvasGroup() override;

    float Alpha() const { return alpha_; }
    // Clamped to 0..1 (not a number counts as 0).
    void SetAlpha(float alpha);
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool value) { interactable_ = value; }
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool value) {
        blocksRaycasts_ = value;
        SetDirty(CanvasUpdate::Change::Draw);
    }
    bool IgnoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool value) {
        ignoreParentGroups_ = value;
        SetDirty(CanvasUpdate::Change::Draw);
    }

    // What the groups on `object` and above it say.
    static float AlphaFor(const Engine::GameObject* object);
    static bool AllowsInteraction(const Engine::GameObject* object);
    static bool AllowsRaycasts(const Engine::GameObject* object);

    CanvasGroup* AsCanvasGroup() override { return this; }
    void VisitFields(Reflect::FieldVisitor& visitor) override;
    static void DeclareType(Reflect::TypeBuilder<CanvasGroup>& type);

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace Engine::UI
