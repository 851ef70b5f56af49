#pragma once
// Reading the reward window's entries the way a player sees them: the entries a tab lists and
// the text of a label inside one.

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "rewards/progresswindow/TabPanel.h"

namespace Brevanto::ProgressTracker::UI::Testing {

// The active entries of a tab's list, in list order.
template <class V>
std::vector<V*> Entries(TabPanel* panel) {
    std::vector<V*> views;
    if (panel == nullptr || panel->ElementSet() == nullptr) return views;
    for (V* view : panel->ElementSet()->template GetActiveElements<V>()) views.push_back(view);
    return views;
}

// The text of the label at `path` below an entry, "<no label>" when there is none.
inline std::string TextOf(Engine::Component* view, const char* path) {
    Engine::GameObject* object = view->GameObject()->Find(path);
    auto* label = object != nullptr ? object->GetComponent<Engine::UI::Text>() : nullptr;
    return label != nullptr ? label->GetText() : "<no label>";
}

}  // namespace Brevanto::ProgressTracker::UI::Testing
