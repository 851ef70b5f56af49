/*
 * Binds a value sequence to a window of recycled clones and holds the parts of the scroll step
 * that need no value type. Bind checks the setup, sizes the content for the whole sequence, fills
 * one window and stores the values last. UpdateElements then asks TargetPivot where the window
 * belongs and shifts rows with MoveBy. A null valuesCache_ means the list is at rest: the scroll
 * step returns at once until the next binding.
 */
#include "ui/elements/InfiniteElementSet.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/log/Log.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/Registry.h"

namespace Brevanto::Utils::UI {

namespace {
// More rows than this in one view means a broken template or viewport size.
constexpr double MAX_WINDOW = 100000.0;
}  // namespace

InfiniteElementSet::~InfiniteElementSet() = default;

// Null also covers a clone destroyed since the binding, because the slots hold weak handles.
Element* InfiniteElementSet::WindowElementAt(int slot) const {
    if (slot < 0 || static_cast<std::size_t>(slot) >= currentElementsList_.size()) return nullptr;
    return currentElementsList_[static_cast<std::size_t>(slot)].Get();
}

void InfiniteElementSet::Bind(Binding& binding) {
    if (!CheckElementType(binding.ElementType(), binding.Finder())) return;
    Engine::UI::ScrollRect* scroll = scrollRect_.Get();
    Engine::UI::RectTransform* content = scroll != nullptr ? scroll->Content() : nullptr;
    Engine::UI::RectTransform* view = nullptr;
    if (scroll != nullptr)
        view = scroll->Viewport() != nullptr ? scroll->Viewport() : scroll->RectTransform();
    if (content == nullptr || view == nullptr) {
        Engine::Log::Error("Cannot init InfiniteElementSet <b>" + Name() +
                           "</b>, its scroll view has no content!");
        return;
    }
    const Engine::UI::RectTransform* templateRect = Engine::UI::RectTransformOf(Template()->Owner());
    const float height = (templateRect != nullptr ? templateRect->Rect().height : 0.0f) + spacing_;
    // One row more than fills the view, for the row cut off at the edge: 500 / 100 rounds up to 5,
    // plus 1 makes 6.
    const double rows = std::ceil(static_cast<double>(view->Rect().height) / height) + 1.0;
    // The negated comparisons also reject NaN, and the upper bound keeps the later cast to int in
    // range.
    if (!(height > 0.0f) || !std::isfinite(height) || !(rows >= 1.0) || rows > MAX_WINDOW) {
        Engine::Log::Error("Cannot init InfiniteElementSet <b>" + Name() + "</b>, row height " +
                           std::to_string(height) + " does not fit its view!");
        return;
    }

    // The early returns lie above this line, so a list that fails its checks keeps its previous
    // window and values.
    std::unique_ptr<ValueList> values = binding.TakeRemaining();
    const std::size_t count = values->Size();
    ForgetDestroyedClones();
    elementHeight_ = height;
    visibleElementCount_ = static_cast<int>(rows);
    content->SetSizeDelta({content->SizeDelta().x, height * static_cast<float>(count)});
    currentPivot_ = 0;
    // Dropped before the fill loop, so a fill that throws leaves the list at rest instead of
    // scrolling a half-built window.
    valuesCache_.reset();
    Clear();
    currentElementsList_.assign(static_cast<std::size_t>(visibleElementCount_), {});
    // Must match the window in size: UpdateElements writes the shifted order here and swaps the
    // two vectors.
    elementsCache_.assign(static_cast<std::size_t>(visibleElementCount_), {});

    const std::size_t shown = std::min(count, static_cast<std::size_t>(visibleElementCount_));
    for (std::size_t i = 0; i < shown; ++i) {
        Element* element = i < Clones().size() ? CloneFor(binding, i) : MakeClone(binding, content->Owner());
        EnsureInitialised(*element);
        currentElementsList_[i] = element;
        try {
            binding.FillFrom(*values, i, *element);
            Engine::UI::RectTransform* rect = Engine::UI::RectTransformOf(element->Owner());
            rect->SetAnchoredPosition({rect->AnchoredPosition().x, -height * static_cast<float>(i)});
            element->Show();
        } catch (...) {
            // The rows before this one stay shown; without kept values the scroll step rests.
            element->Owner()->SetActive(false);
            throw;
        }
    }
    valuesCache_ = std::move(values);
}

int InfiniteElementSet::TargetPivot() const {
    const double y = scrollRect_->Content()->AnchoredPosition().y;
    if (!std::isfinite(y)) return currentPivot_;
    const double h = elementHeight_;
    // With h = 100, y = 250 gives ceil(1.5) = 2, while y = 200 still gives 1.
    double target = std::ceil((y - h) / h);
    // Negative when there are fewer values than slots: 3 values and 6 slots give -3, which
    // UpdateElements treats as pivot 0.
    const double last = static_cast<double>(valuesCache_->Size()) - visibleElementCount_;
    if (target < 0.0)
        target = 0.0;
    else if (target > last)
        target = last;
    return static_cast<int>(target);
}

void InfiniteElementSet::DropWindow() {
    Engine::Log::Error("InfiniteElementSet <b>" + Name() +
                       "</b> lost a row; it scrolls again after the next binding");
    valuesCache_.reset();
}

// A recycled row jumps a whole window: with six rows of 100, dy = -600 takes row 0 to the place of
// row 6.
void InfiniteElementSet::MoveBy(Element& element, float dy) {
    Engine::UI::RectTransform* rect = Engine::UI::RectTransformOf(element.Owner());
    const Engine::Vector2 position = rect->AnchoredPosition();
    rect->SetAnchoredPosition({position.x, position.y + dy});
}

void InfiniteElementSet::VisitFields(Engine::Reflect::FieldVisitor& visitor) {
    ElementSet::VisitFields(visitor);
    visitor.Field("spacing", spacing_);
    visitor.Field("scrollRect", scrollRect_);
}

void InfiniteElementSet::DeclareType(Engine::Reflect::TypeBuilder<InfiniteElementSet>& type) {
    type.Base<ElementSet>();
}

}  // namespace Brevanto::Utils::UI
