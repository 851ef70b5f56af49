#pragma once
// InfiniteElementSet: an element list for long vertical lists inside a scroll view. It keeps
// the whole sequence but makes only as many clones as fit in the view plus one; as the content
// scrolls, the clone that leaves at one end moves to the other and is rebound to the value that
// comes into view. Row k sits at anchored y = -k * (template height + spacing) inside the
// content, whichever clone shows it. Its owner calls UpdateElements after each binding and then
// every frame. Main thread only.

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/engine/WeakHandle.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "ui/elements/ElementSet.h"

namespace Brevanto::Utils::UI {

class InfiniteElementSet : public ElementSet {
public:
    ~InfiniteElementSet() override;

    float Spacing() const { return spacing_; }
    void SetSpacing(float spacing) { spacing_ = spacing; }
    Engine::UI::ScrollRect* ScrollRect() const { return scrollRect_.Get(); }
    void SetScrollRect(Engine::UI::ScrollRect* scrollRect) { scrollRect_ = scrollRect; }

    // The distance from one row to the next (set by the binding).
    float ElementHeight() const { return elementHeight_; }
    // Index of the value shown by the window's first clone.
    int CurrentPivot() const { return currentPivot_; }
    // Number of clones in the window (set by the binding).
    int VisibleElementCount() const { return visibleElementCount_; }
    // Number of values of the last binding.
    int ValueCount() const { return valuesCache_ ? static_cast<int>(valuesCache_->Size()) : 0; }
    // The window's clone in slot `slot` (0 is the topmost), or null for an empty slot.
    Element* WindowElementAt(int slot) const;

    // The scroll step: recycles clones, one row at a time, until the window covers the
    // content's scroll position. Recycled clones are rebound with their own SetUp(value).
    // Throws std::bad_cast when E or T do not match the last binding.
    template <class E, class T>
    requires std::derived_from<E, ElementFor<T>>
    void UpdateElements();

    static void DeclareType(Engine::Reflect::TypeBuilder<InfiniteElementSet>& type);
    void VisitFields(Engine::Reflect::FieldVisitor& visitor) override;

protected:
    void Bind(Binding& binding) override;

private:
    // The row the window should start at for the content's current position, or no move
    // (the current pivot) when the position is not a number.
    int TargetPivot() const;
    // A clone of the window was destroyed from outside: the window stops until the next binding.
    void DropWindow();
    static void MoveBy(Element& element, float dy);

    float spacing_ = 0.0f;
    Engine::WeakHandle<Engine::UI::ScrollRect> scrollRect_;

    std::unique_ptr<ValueList> valuesCache_;
    float elementHeight_ = 0.0f;
    int currentPivot_ = 0;
    int visibleElementCount_ = 0;
    std::vector<Engine::WeakHandle<Element>> currentElementsList_;
    std::vector<Engine::WeakHandle<Element>> elementsCache_;
};

template <class E, class T>
requires std::derived_from<E, ElementFor<T>>
void InfiniteElementSet::UpdateElements() {
    if (scrollRect_.Get() == nullptr || scrollRect_->Content() == nullptr || !valuesCache_ ||
        valuesCache_->Size() == 0)
        return;
    if (valuesCache_->ValueType() != typeid(T)) throw std::bad_cast();
    const auto& values = static_cast<const TypedValueList<T>&>(*valuesCache_).values;
    const int n = visibleElementCount_;
    const int target = TargetPivot();
    const float shift = elementHeight_ * static_cast<float>(n);

    // The window moves before the clone is rebound, so a rebinding that throws leaves it
    // consistent: every clone still sits at the row of its slot.
    auto rebind = [&](Element* element, int valueIndex) {
        dynamic_cast<E&>(*element).SetUp(values[static_cast<std::size_t>(valueIndex)]);
    };
    while (currentPivot_ < target) {
        Element* leaving = currentElementsList_[0].Get();
        if (leaving == nullptr) return DropWindow();
        ++currentPivot_;
        std::copy(currentElementsList_.begin() + 1, currentElementsList_.end(), elementsCache_.begin());
        elementsCache_[static_cast<std::size_t>(n - 1)] = currentElementsList_[0];
        currentElementsList_.swap(elementsCache_);
        MoveBy(*leaving, -shift);
        rebind(leaving, currentPivot_ + n - 1);
    }
    if (target < currentPivot_) {
        if (target < 0) {
            currentPivot_ = 0;
            return;
        }
        while (target < currentPivot_) {
            Element* leaving = currentElementsList_[static_cast<std::size_t>(n - 1)].Get();
            if (leaving == nullptr) return DropWindow();
            --currentPivot_;
            std::copy(currentElementsList_.begin(), currentElementsList_.end() - 1,
                      elementsCache_.begin() + 1);
            elementsCache_[0] = currentElementsList_[static_cast<std::size_t>(n - 1)];
            currentElementsList_.swap(elementsCache_);
            MoveBy(*leaving, shift);
            rebind(leaving, currentPivot_);
        }
    }
}

}  // namespace Brevanto::Utils::UI
