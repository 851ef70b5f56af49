#pragma once
// StarBar: a count out of a total as a row of stars, the first `current` lit. A total of zero or
// less shows no star; a total past MAX_STARS shows MAX_STARS, so a corrupt count can never make
// the bar build thousands of clones.

#include <utility>

#include "platform/engine/WeakHandle.h"
#include "ui/elements/ElementFor.h"
#include "ui/elements/ElementSet.h"

namespace Engine::Reflect {
class FieldVisitor;
}

namespace Brevanto::Utils::UI {

class StarBar : public ElementFor<std::pair<int, int>> {
public:
    static constexpr int MAX_STARS = 20;

    ElementSet* StarsSet() const { return starsSet_.Get(); }
    void SetStarsSet(ElementSet* set) { starsSet_ = set; }

    void VisitFields(Engine::Reflect::FieldVisitor& visitor) override;
    static void DeclareType(Engine::Reflect::TypeBuilder<StarBar>& type);

protected:
    void OnClicked() override {}
    void OnSetUp(const std::pair<int, int>& value) override;

private:
    Engine::WeakHandle<ElementSet> starsSet_;
};

}  // namespace Brevanto::Utils::UI
