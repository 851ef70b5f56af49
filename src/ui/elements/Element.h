#pragma once
// Element: the base of anything that can stand in a list (ElementSet). The list clones one
// template element per value; each clone is initialised once when the list makes it, then shown
// and filled at every binding that uses it, and hidden when a shorter sequence is bound.

#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/UIBehaviour.h"

namespace Brevanto::Utils::UI {

class ElementSet;
class InfiniteElementSet;

class Element : public Engine::UI::UIBehaviour {
public:
    ~Element() override;

    // Nothing in the lists calls it; elements that keep state may use it to drop it.
    virtual void Clear() {}
    // Runs once on each clone, right after the list makes it (before it is first shown).
    virtual void Init() {}
    // Activates the element's object.
    virtual void Show();
    // Deactivates the element's object.
    virtual void Hide();

    static void DeclareType(Engine::Reflect::TypeBuilder<Element>& type);

private:
    friend class ElementSet;
    friend class InfiniteElementSet;

    // Set by the list once Init has completed on this clone; a clone whose Init threw gets it
    // again when the list next uses it, so every clone is initialised exactly once.
    bool initialised_ = false;
};

}  // namespace Brevanto::Utils::UI
