/*
 * Turns a click on a label into a link id, tells the listeners, and opens the id if it passes
 * IsWebAddress. Text finds the label on first use and keeps it in a weak handle, so a label that
 * has gone is searched for again.
 */
#include "ui/widgets/HyperLink.h"

#include <algorithm>
#include <cctype>

#include "platform/device/Application.h"
#include "platform/log/Log.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/Registry.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/PointerEventData.h"

namespace Brevanto::Utils::UI {

Engine::UI::Text* HyperLink::Text() {
    if (Engine::UI::Text* cached = text_.Get()) return cached;
    Engine::UI::Text* found = GetComponent<Engine::UI::Text>();
    text_ = found;
    return found;
}

void HyperLink::OnPointerClick(Engine::UI::PointerEventData& eventData) {
    Engine::UI::Text* label = Text();
    if (label == nullptr) return;
    const int index = label->FindLinkAt(eventData.position);
    // Covers a click beside the links, as well as an index the label's list does not hold.
    if (index < 0 || index >= static_cast<int>(label->Links().size())) return;
    // A copy, so the id stays valid if a listener changes the label's text during Raise.
    const std::string id = label->Links()[static_cast<std::size_t>(index)].id;
    onLinkClicked_.Raise(id);
    // Read after Raise, so a listener can still switch opening on or off for this very click.
    if (!openLinkOnClick_) return;
    if (!IsWebAddress(id)) {
        Engine::Log::Warning("Link \"" + id + "\" of " + Name() + " is no web address; not opened");
        return;
    }
    Engine::Device::Application::OpenUrl(id);
}

bool HyperLink::IsWebAddress(std::string_view id) {
    std::string lower(id.substr(0, std::min<std::size_t>(id.size(), 8)));
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::size_t hostStart = 0;
    if (lower.rfind("https://", 0) == 0)
        hostStart = 8;
    else if (lower.rfind("http://", 0) == 0)
        hostStart = 7;
    else
        return false;
    if (hostStart >= id.size()) return false;
    const char first = id[hostStart];
    if (first == '/' || first == '?' || first == '#') return false;
    // Control characters and spaces have no place in an address handed to the system.
    return std::none_of(id.begin(), id.end(), [](char c) {
        // Where char is signed, bytes above 0x7f are negative and would count as control
        // characters without this cast.
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
}

void HyperLink::VisitFields(Engine::Reflect::FieldVisitor& visitor) {
    Engine::UI::UIBehaviour::VisitFields(visitor);
    visitor.Field("openLinkOnClick", openLinkOnClick_);
    visitor.Field("text", text_);
}

void HyperLink::DeclareType(Engine::Reflect::TypeBuilder<HyperLink>& type) {
    type.template Base<Engine::UI::UIBehaviour>();
}

}  // namespace Brevanto::Utils::UI
