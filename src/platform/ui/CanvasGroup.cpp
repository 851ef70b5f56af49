#include "platform/ui/CanvasGroup.h"

#include <cmath>

#include "platform/engine/Mathf.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/Registry.h"
#include "platform/ui/RectTransform.h"

namespace Engine::UI {

// Its bases' destructors no longer count it as one (as a type test would not).
CanvasGroup::~CanvasGroup() {
    SetFamily(0);
}

void CanvasGroup::SetAlpha(float alpha) {
    const float value = std::isnan(alpha) ? 0.0f : Mathf::Clamp01(alpha);
    if (value == alpha_) return;
    alpha_ = value;
    SetDirty(CanvasUpdate::Change::Draw);
}

namespace {
// Visits the enabled groups from `object` upwards until one ignores its parents; `visit`
// answers false to stop early.
template <class F>
void ForEachGroup(const Engine::GameObject* object, F&& visit) {
    for (const Engine::GameObject* o = object; o != nullptr; o = o->Parent()) {
        bool stop = false;
        auto consider = [&](CanvasGroup* group) {
            if (group == nullptr || !group->Enabled()) return true;
            if (!visit(*group)) return false;
            if (group->IgnoreParentGroups()) stop = true;
            return true;
        };
        // Controls ask this every frame: use the rectangle's cached component list.
        if (const RectTransform* rt = RectTransformOf(o)) {
            for (UIBehaviour* b : rt->UIComponents())
                if (!consider(b->GetRoles().group)) return;
        } else {
            for (Component* c : o->Components())
                if (c->Family() == FAMILY_CANVAS_GROUP && !consider(static_cast<CanvasGroup*>(c))) return;
        }
        if (stop) return;
    }
}
}  // namespace

float CanvasGroup::AlphaFor(const Engine::GameObject* object) {
    float alpha = 1.0f;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        alpha *= g.Alpha();
        return true;
    });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const Engine::GameObject* object) {
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        if (!g.Interactable()) allowed = false;
        return allowed;
    });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const Engine::GameObject* object) {
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        if (!g.BlocksRaycasts()) allowed = false;
        return allowed;
    });
    return allowed;
}

void CanvasGroup::VisitFields(Reflect::FieldVisitor& v) {
    float alpha = alpha_;
    v.Field("alpha", alpha);
    SetAlpha(alpha);
    v.Field("interactable", interactable_);
    v.Field("blocksRaycasts", blocksRaycasts_);
    v.Field("ignoreParentGroups", ignoreParentGroups_);
    SetDirty(CanvasUpdate::Change::Structure);
}

void CanvasGroup::DeclareType(Reflect::TypeBuilder<CanvasGroup>& type) {
    type.Base<UIBehaviour>();
}

}  // namespace Engine::UI
