#pragma once
// HyperLink: a rich-text label whose links can be clicked. A click on a link tells OnLinkClicked
// the link's id and, with openLinkOnClick, opens the id as a web address. Only http and https
// addresses are opened (and never through a shell); any other id — a custom scheme, a file path —
// is logged and left alone, so a label can never launch something else. Text from outside the
// program must be escaped before it reaches the label (RichText::Escape), so it cannot forge a
// link. Main thread only.

#include <string>
#include <string_view>

#include "platform/engine/Event.h"
#include "platform/engine/WeakHandle.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBehaviour.h"

namespace Engine::Reflect {
class FieldVisitor;
template <class T>
class TypeBuilder;
}  // namespace Engine::Reflect

namespace Brevanto::Utils::UI {

class HyperLink : public Engine::UI::UIBehaviour, public Engine::UI::IPointerClickHandler {
public:
    Engine::Event<std::string>& OnLinkClicked() { return onLinkClicked_; }
    // The label on the same object unless one was set; looked up once.
    Engine::UI::Text* Text();
    void SetText(Engine::UI::Text* text) { text_ = text; }
    bool OpenLinkOnClick() const { return openLinkOnClick_; }
    void SetOpenLinkOnClick(bool open) { openLinkOnClick_ = open; }

    void OnPointerClick(Engine::UI::PointerEventData& eventData) override;

    // Whether a link id may be opened as an address: http or https with a host.
    static bool IsWebAddress(std::string_view id);

    void VisitFields(Engine::Reflect::FieldVisitor& visitor) override;
    static void DeclareType(Engine::Reflect::TypeBuilder<HyperLink>& type);

private:
    bool openLinkOnClick_ = true;
    Engine::Event<std::string> onLinkClicked_;
    Engine::WeakHandle<Engine::UI::Text> text_;
};

}  // namespace Brevanto::Utils::UI
