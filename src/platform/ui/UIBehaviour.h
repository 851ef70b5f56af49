#pragma once
// Base of the interface components. It gives every interface object a rectangle transform
// (replacing a plain one when the component first wakes up) and lets the canvas pass find
// what a component is without a chain of casts.

#include <cstdint>

#include "platform/engine/Behaviour.h"
#include "platform/ui/CanvasUpdate.h"
#include "platform/ui/LayoutInterfaces.h"

namespace Engine::Reflect {
template <class T>
class TypeBuilder;
}

namespace Engine::UI {

class RectTransform;
class Graphic;
class Canvas;
class CanvasGroup;
class RectMask2D;
class ILayoutElement;
class ILayoutController;

class UIBehaviour : public Behaviour {
public:
    UIBehaviour();
    ~UIBehaviour() override;

    // Changes whenever an interface component is made or destroyed anywhere, so caches of
    // "which components of this object are interface components" know when to look again.
    static uint64_t Epoch();

    // The object's rectangle transform; nullptr while the object still has a plain one.
    UI::RectTransform* RectTransform() const;
    // Active in the hierarchy and enabled.
    bool IsActive() const { return IsActiveAndEnabled(); }

    void Awake() override;
    // Components joining or leaving change what the canvas pass collects; overrides call these.
    void OnEnable() override;
    void OnDisable() override;

    virtual Graphic* AsGraphic() { return nullptr; }
    virtual Canvas* AsCanvas() { return nullptr; }
    virtual CanvasGroup* AsCanvasGroup() { return nullptr; }
    virtual RectMask2D* AsRectMask() { return nullptr; }
    virtual ILayoutElement* AsLayoutElement() { return nullptr; }
    virtual ILayoutController* AsLayoutController() { return nullptr; }

    // What the component is, asked of the As* functions once: the canvas pass reads it for
    // every component every frame.
    struct Roles {
        Graphic* graphic = nullptr;
        Canvas* canvas = nullptr;
        CanvasGroup* group = nullptr;
        RectMask2D* mask = nullptr;
        ILayoutElement* element = nullptr;
        ILayoutController* controller = nullptr;
        bool computesLayoutInput = false;
        bool mayIgnoreLayout = false;
    };
    const Roles& GetRoles() {
        if (!rolesKnown_) {
            roles_ = Roles{AsGraphic(),  AsCanvas(),        AsCanvasGroup(),
                           AsRectMask(), AsLayoutElement(), AsLayoutController()};
            roles_.computesLayoutInput = roles_.element != nullptr && roles_.element->ComputesLayoutInput();
            roles_.mayIgnoreLayout = roles_.element != nullptr && roles_.element->MayIgnoreLayout();
            rolesKnown_ = true;
        }
        return roles_;
    }

    static void DeclareType(Reflect::TypeBuilder<UIBehaviour>& type);

protected:
    // For setters of what the canvas pass reads: its canvas redoes `change` next pass.
    void SetDirty(CanvasUpdate::Change change) const { CanvasUpdate::MarkDirty(Owner(), change); }

private:
    Roles roles_;
    bool rolesKnown_ = false;
};

}  // namespace Engine::UI
