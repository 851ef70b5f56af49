#pragma once
// Button: a control that runs its click listeners when it is clicked (pressed and released on
// it with the left button or a finger, without dragging away) while interactable. Listeners
// come from template data (PersistentCall, bound by method name) and from code.

#include "platform/ui/EventHandlers.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace Engine::UI {

class Button : public Selectable, public IPointerClickHandler {
public:
    using ButtonClickedEvent = UIEvent<>;

    ~Button() override;

    ButtonClickedEvent& OnClick() { return onClick_; }
    // Runs the listeners when active and interactable (what a click does).
    void Press();

    void OnPointerClick(PointerEventData& eventData) override;

    void VisitFields(Reflect::FieldVisitor& visitor) override;
    static void DeclareType(Reflect::TypeBuilder<Button>& type);

private:
    ButtonClickedEvent onClick_;
};

}  // namespace Engine::UI
