/*
 * Spreads the making of clones for a long list over several frames. Bind runs the base binding
 * through a wrapper that stops it after the existing clones plus one frame's worth of new ones,
 * then moves the values not reached into pending_. Update passes pending_ to MakePending on later
 * frames until it is used up. Bind and Clear reset pending_ before anything else, so values of an
 * old binding cannot land among new ones.
 */
#include "ui/elements/PacedElementSet.h"

#include <exception>
#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "platform/reflect/Registry.h"

namespace Brevanto::Utils::UI {

// Stops a binding after `limit` values, so the list fills only that many now.
class LimitedBinding final : public ElementSet::Binding {
public:
    LimitedBinding(Binding& inner, std::size_t limit)
        : Binding(inner.ElementType(), inner.Finder()), inner_(inner), limit_(limit) {}
    bool Next() override {
        // Reaching the limit does not prove that values remain: with a limit of 3 and exactly 3
        // values, a fourth call still sets stopped_. Bind therefore also checks the size of the
        // rest.
        if (count_ >= limit_) {
            stopped_ = true;
            return false;
        }
        if (!inner_.Next()) return false;
        ++count_;
        return true;
    }
    void Fill(Element& element) override { inner_.Fill(element); }
    std::unique_ptr<ElementSet::ValueList> TakeRemaining() override { return inner_.TakeRemaining(); }
    void FillFrom(ElementSet::ValueList& values, std::size_t index, Element& element) override {
        inner_.FillFrom(values, index, element);
    }
    bool Stopped() const { return stopped_; }

private:
    Binding& inner_;
    std::size_t limit_;
    std::size_t count_ = 0;
    bool stopped_ = false;
};

// The values of a binding that have no clone yet, and how to fill one.
class PacedElementSet::Pending final : public ElementSet::Binding {
public:
    Pending(const Binding& from, std::unique_ptr<ValueList> values, OwnSetUpFunction setUp)
        : Binding(from.ElementType(), from.Finder()), values_(std::move(values)), setUp_(setUp) {}
    std::size_t Left() const { return values_->Size() - next_; }
    // Whether a value is left; Fill takes it.
    bool Next() override { return next_ < values_->Size(); }
    // next_ moves on before setUp_ runs, so a value counts as taken even when its fill throws.
    void Fill(Element& element) override { setUp_(*values_, next_++, element); }
    std::unique_ptr<ValueList> TakeRemaining() override { return nullptr; }
    void FillFrom(ValueList& values, std::size_t index, Element& element) override {
        setUp_(values, index, element);
    }

private:
    std::unique_ptr<ValueList> values_;
    OwnSetUpFunction setUp_;
    std::size_t next_ = 0;
};

PacedElementSet::PacedElementSet() = default;
PacedElementSet::~PacedElementSet() = default;

int PacedElementSet::PendingCount() const {
    return pending_ ? static_cast<int>(pending_->Left()) : 0;
}

void PacedElementSet::Bind(Binding& binding) {
    pending_.reset();
    const Binding::OwnSetUpFunction setUp = binding.OwnSetUp();
    if (clonesPerFrame_ <= 0 || setUp == nullptr) return ElementSet::Bind(binding);
    // Must come before Clones() is counted, or destroyed clones would raise the limit.
    ForgetDestroyedClones();
    // With 13 clones and a pace of 3 the limit is 16, so a binding of 20 values leaves 4 pending.
    LimitedBinding limited(binding, Clones().size() + static_cast<std::size_t>(clonesPerFrame_));
    ElementSet::Bind(limited);
    if (!limited.Stopped()) return;
    std::unique_ptr<ValueList> rest = binding.TakeRemaining();
    if (rest && rest->Size() > 0) pending_ = std::make_unique<Pending>(binding, std::move(rest), setUp);
}

void PacedElementSet::Clear() {
    pending_.reset();
    ElementSet::Clear();
}

void PacedElementSet::Update() {
    if (pending_) MakePending(clonesPerFrame_);
}

void PacedElementSet::MakePending(int count) {
    for (int i = 0; i < count && pending_ && pending_->Next(); ++i) {
        Element* element = nullptr;
        try {
            element = MakeClone(*pending_, Owner());
            EnsureInitialised(*element);
            element->Show();
            pending_->Fill(*element);
        } catch (...) {
            // The values bound so far stay shown; the rest are dropped, as a failing binding does.
            if (element != nullptr) element->Owner()->SetActive(false);
            pending_.reset();
            Engine::Log::Exception(std::current_exception());
            return;
        }
    }
    // Frees the values in the frame that fills the last one: 4 left at 3 a frame end in the second
    // frame, after one clone.
    if (pending_ && !pending_->Next()) pending_.reset();
}

void PacedElementSet::VisitFields(Engine::Reflect::FieldVisitor& visitor) {
    ElementSet::VisitFields(visitor);
    visitor.Field("clonesPerFrame", clonesPerFrame_);
}

void PacedElementSet::DeclareType(Engine::Reflect::TypeBuilder<PacedElementSet>& type) {
    type.Base<ElementSet>();
}

}  // namespace Brevanto::Utils::UI
