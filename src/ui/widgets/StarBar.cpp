/*
 * Turns a (current, total) pair into a row of booleans and has the element set bind one
 * StarElement to each of them.
 */
#include "ui/widgets/StarBar.h"

#include <algorithm>
#include <ranges>

#include "platform/log/Log.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/Registry.h"
#include "platform/reflect/TypeBuilder.h"
#include "ui/widgets/StarElement.h"

namespace Brevanto::Utils::UI {

void StarBar::OnSetUp(const std::pair<int, int>& value) {
    ElementSet* set = starsSet_.Get();
    // Without a set there is nowhere to draw, so the value is dropped.
    if (set == nullptr) return;
    const auto [current, total] = value;
    if (total > MAX_STARS)
        Engine::Log::Warning("Star bar " + Name() + " asked for " + std::to_string(total) + " stars; shows " +
                             std::to_string(MAX_STARS));
    // A negative total becomes 0. With (3, 5) the row below is three lit and two unlit; a current
    // above the total lights every star, and one of zero or less lights none.
    const int shown = std::clamp(total, 0, MAX_STARS);
    // Produced while the binding reads it: star i is lit when i < current.
    auto stars = std::views::iota(0, shown) | std::views::transform([current](int i) { return i < current; });
    set->SetUp<StarElement>(stars);
}

void StarBar::VisitFields(Engine::Reflect::FieldVisitor& visitor) {
    ElementFor<std::pair<int, int>>::VisitFields(visitor);
    visitor.Field("starsSet", starsSet_);
}

void StarBar::DeclareType(Engine::Reflect::TypeBuilder<StarBar>& type) {
    type.template Base<ElementFor<std::pair<int, int>>>();
}

}  // namespace Brevanto::Utils::UI
