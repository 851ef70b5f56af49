#pragma once
// ElementSet: a list on the interface canvas. It holds one template element and clones it as
// needed, one clone per value of the sequence bound to it. Clone i serves the i-th value of
// every binding; clones beyond a shorter sequence are hidden, and none is ever destroyed, so
// rebinding a list as long as before creates nothing. Each clone becomes the last child of the
// set's object, so the children's order is the list's order. Main thread only.
//
//     set->SetUp<LanguageButton>(views);                       // element.SetUp(value) each
//     set->SetUp<StarElement>(stars, [](bool lit, StarElement& star) { ... });
//     set->SetUp<ToolbarButton>(tabs, this, &Toolbar::OnTabClicked);

#include <concepts>
#include <cstddef>
#include <iterator>
#include <memory>
#include <optional>
#include <ranges>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/WeakHandle.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/HandleTraits.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/UIBehaviour.h"
#include "ui/elements/Element.h"
#include "ui/elements/ElementFor.h"

namespace Brevanto::Utils::UI {

namespace Detail {
// The name of a type without its namespace, as the set's messages show it.
std::string ShortTypeName(const std::type_info& type);

// E is an ElementFor of some value type that the range's values convert to.
template <class E, class R>
concept BindsTo = requires {
    typename E::ValueType;
}
&&std::derived_from<E, ElementFor<typename E::ValueType>>&&
    std::convertible_to<std::ranges::range_reference_t<R>, typename E::ValueType>;
}  // namespace Detail

class ElementSet : public Engine::UI::UIBehaviour {
public:
    // The values of one binding, kept by a list that needs them after the binding.
    class ValueList {
    public:
        virtual ~ValueList() = default;
        virtual std::size_t Size() const = 0;
        virtual const std::type_info& ValueType() const = 0;
    };
    template <class T>
    class TypedValueList final : public ValueList {
    public:
        std::size_t Size() const override { return values.size(); }
        const std::type_info& ValueType() const override { return typeid(T); }
        std::vector<T> values;
    };

    // One binding, seen without its element and value types, so that a derived list can
    // replace the binding step.
    class Binding {
    public:
        virtual ~Binding() = default;
        // The element type's component on a clone (or on the template), or null.
        Element* ElementOn(Engine::GameObject& object) const { return find_(object); }
        const std::type_info& ElementType() const { return *elementType_; }
        Element* (*Finder() const)(Engine::GameObject&) { return find_; }
        // Moves to the next value; false after the last. Values are enumerated once.
        virtual bool Next() = 0;
        // Fills `element` (a component found by ElementOn) from the current value.
        virtual void Fill(Element& element) = 0;
        // Takes every value not enumerated yet, in order.
        virtual std::unique_ptr<ValueList> TakeRemaining() = 0;
        // Fills `element` from a value taken by TakeRemaining.
        virtual void FillFrom(ValueList& values, std::size_t index, Element& element) = 0;
        // Fills an element from a value taken by TakeRemaining with the element's own SetUp.
        using OwnSetUpFunction = void (*)(ValueList& values, std::size_t index, Element& element);
        // Set when this binding fills each element with its own SetUp and its values can be
        // kept: such a binding may be finished later, without the caller's range and function.
        virtual OwnSetUpFunction OwnSetUp() const { return nullptr; }

    protected:
        Binding(const std::type_info& elementType, Element* (*find)(Engine::GameObject&))
            : elementType_(&elementType), find_(find) {}

    private:
        const std::type_info* elementType_;
        Element* (*find_)(Engine::GameObject&);
    };

    // The shown clones, as components of type T (null for a clone without one), looked at
    // while iterating.
    template <class T>
    class ActiveElements {
    public:
        class iterator {
        public:
            using value_type = T*;
            using difference_type = std::ptrdiff_t;
            iterator() = default;
            iterator(const ElementSet* set, std::size_t index) : set_(set), index_(index) { Skip(); }
            T* operator*() const { return ElementSet::ComponentAs<T>(set_->elements_[index_].Get()); }
            iterator& operator++() {
                ++index_;
                Skip();
                return *this;
            }
            iterator operator++(int) {
                iterator copy = *this;
                ++*this;
                return copy;
            }
            bool operator==(std::default_sentinel_t) const {
                return set_ == nullptr || index_ >= set_->elements_.size();
            }

        private:
            void Skip() {
                while (set_ != nullptr && index_ < set_->elements_.size() &&
                       !IsShown(set_->elements_[index_].Get()))
                    ++index_;
            }
            const ElementSet* set_ = nullptr;
            std::size_t index_ = 0;
        };
        explicit ActiveElements(const ElementSet* set) : set_(set) {}
        iterator begin() const { return iterator(set_, 0); }
        std::default_sentinel_t end() const { return {}; }

    private:
        const ElementSet* set_;
    };

    ~ElementSet() override;

    // The template, set in the editor.
    Element* Template() const { return element_.Get(); }
    void SetTemplate(Element* element) { element_ = element; }

    // The binding step: fills the i-th clone with initMethod(value, element) for the i-th value.
    template <class E, std::ranges::input_range R, class F>
    requires std::derived_from<E, Element> && std::invocable<F&, std::ranges::range_reference_t<R>, E&> void
    SetUp(R&& values, F&& initMethod) {
        TypedBinding<E, R, std::remove_reference_t<F>> binding(values, initMethod);
        Bind(binding);
    }
    // The binding step with each element's own SetUp(value).
    template <class E, std::ranges::input_range R>
    requires Detail::BindsTo<E, R>
    void SetUp(R&& values) { SetUp<E>(std::forward<R>(values), OwnSetUpOf<E>{}); }
    // As SetUp(values), then subscribes the handler on every clone, shown or hidden. The same
    // method of the same object stays subscribed once however often it is passed.
    template <class E, std::ranges::input_range R, class O, class Ret>
    requires Detail::BindsTo<E, R>
    void SetUp(R&& values, O* target, Ret (O::*onClick)(ElementFor<typename E::ValueType>&)) {
        // Every clone is made now, so each gets the handler.
        SetUp<E>(std::forward<R>(values), &SetUpElement<E>);
        for (auto& handle : elements_)
            if (Element* clone = handle.Get())
                if (E* typed = clone->Owner()->template GetComponent<E>()) {
                    typed->OnClick().RemoveListener(target, onClick);
                    typed->OnClick().AddListener(target, onClick);
                }
    }
    template <class E, std::ranges::input_range R, class Ret>
    requires Detail::BindsTo<E, R>
    void SetUp(R&& values, Ret (*onClick)(ElementFor<typename E::ValueType>&)) {
        SetUp<E>(std::forward<R>(values), &SetUpElement<E>);
        for (auto& handle : elements_)
            if (Element* clone = handle.Get())
                if (E* typed = clone->Owner()->template GetComponent<E>()) {
                    typed->OnClick().RemoveListener(onClick);
                    typed->OnClick().AddListener(onClick);
                }
    }

    // Hides the template and every clone (each clone's Hide runs).
    virtual void Clear();

    // Clones whose own object is active.
    int ActiveElementsCount() const;
    template <class T>
    ActiveElements<T> GetActiveElements() const {
        return ActiveElements<T>(this);
    }
    // The clone at `index`, shown or not, as a T (null when it is none); throws
    // std::out_of_range for an index outside the clones.
    template <class T>
    T* GetElementAt(int index) const {
        CheckIndex(index);
        return ComponentAs<T>(elements_[static_cast<std::size_t>(index)].Get());
    }
    // Number of clones made so far (the longest sequence ever bound).
    int ElementCount() const { return static_cast<int>(elements_.size()); }

    // Whether the template can serve as an E; logs why not.
    template <class E>
    bool IsElementOfType() const {
        return CheckElementType(typeid(E), &FindAs<E>);
    }

    // Editor hook: with no template set, the first child's element becomes the template.
    void ValidateSettings();

    void VisitFields(Engine::Reflect::FieldVisitor& visitor) override;
    static void DeclareType(Engine::Reflect::TypeBuilder<ElementSet>& type);

protected:
    // The binding step behind every SetUp form.
    virtual void Bind(Binding& binding);

    bool CheckElementType(const std::type_info& type, Element* (*find)(Engine::GameObject&)) const;
    // Clones the template under `parent` and initialises the clone (its list slot is taken
    // before Init runs, so a failing Init loses no clone). Throws when cloning fails.
    Element* MakeClone(Binding& binding, Engine::GameObject* parent);
    // Runs Init on a clone whose Init has not completed yet.
    static void EnsureInitialised(Element& element);
    // Clone i as the binding's element type; throws when it has none (the template changed).
    Element* CloneFor(Binding& binding, std::size_t index) const;
    // Drops clones destroyed from outside, so positions stay meaningful.
    void ForgetDestroyedClones();
    void CheckIndex(int index) const;

    std::vector<Engine::WeakHandle<Element>>& Clones() { return elements_; }
    const std::vector<Engine::WeakHandle<Element>>& Clones() const { return elements_; }

private:
    template <class E>
    static Element* FindAs(Engine::GameObject& object) {
        return object.GetComponent<E>();
    }
    template <class T>
    static T* ComponentAs(Element* element) {
        if (element == nullptr) return nullptr;
        if (T* direct = dynamic_cast<T*>(element)) return direct;
        return element->Owner()->template GetComponent<T>();
    }
    static bool IsShown(const Element* element) {
        return element != nullptr && element->Owner()->ActiveSelf();
    }

    template <class E>
    static void SetUpElement(const typename E::ValueType& value, E& element) {
        element.SetUp(value);
    }
    // The fill of the one-argument SetUp, told apart from a caller's function by its type.
    template <class E>
    struct OwnSetUpOf {
        void operator()(const typename E::ValueType& value, E& element) const { element.SetUp(value); }
    };

    template <class E, class R, class F>
    class TypedBinding final : public Binding {
    public:
        using Value = std::ranges::range_value_t<R>;
        TypedBinding(R& range, F& fill) : Binding(typeid(E), &FindAs<E>), range_(range), fill_(fill) {}

        bool Next() override {
            if (!it_) {
                it_.emplace(std::ranges::begin(range_));
            } else if (*it_ != std::ranges::end(range_)) {
                ++*it_;
            }
            return *it_ != std::ranges::end(range_);
        }
        void Fill(Element& element) override { fill_(**it_, dynamic_cast<E&>(element)); }
        std::unique_ptr<ValueList> TakeRemaining() override {
            auto list = std::make_unique<TypedValueList<Value>>();
            if constexpr (std::constructible_from<Value, std::ranges::range_reference_t<R>>) {
                if constexpr (std::ranges::sized_range<R>) list->values.reserve(std::ranges::size(range_));
                while (Next()) list->values.emplace_back(**it_);
            } else {
                throw std::logic_error("ElementSet: the values of this binding cannot be kept");
            }
            return list;
        }
        OwnSetUpFunction OwnSetUp() const override {
            if constexpr (std::is_same_v<F, OwnSetUpOf<E>> &&
                          std::constructible_from<Value, std::ranges::range_reference_t<R>>) {
                return [](ValueList& values, std::size_t index, Element& element) {
                    auto& typed = dynamic_cast<TypedValueList<Value>&>(values);
                    dynamic_cast<E&>(element).SetUp(typed.values.at(index));
                };
            } else {
                return nullptr;
            }
        }
        void FillFrom(ValueList& values, std::size_t index, Element& element) override {
            auto& typed = dynamic_cast<TypedValueList<Value>&>(values);
            if constexpr (std::invocable<F&, Value&, E&>) {
                fill_(typed.values.at(index), dynamic_cast<E&>(element));
            } else if constexpr (std::copy_constructible<Value>) {
                Value copy = typed.values.at(index);
                fill_(std::move(copy), dynamic_cast<E&>(element));
            } else {
                throw std::logic_error("ElementSet: the kept values cannot fill this element");
            }
        }

    private:
        R& range_;
        F& fill_;
        std::optional<std::ranges::iterator_t<R>> it_;
    };

    Engine::WeakHandle<Element> element_;
    std::vector<Engine::WeakHandle<Element>> elements_;
};

}  // namespace Brevanto::Utils::UI
