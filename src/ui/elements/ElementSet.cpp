/*
 * Binds a sequence to a pool of clones of one template. Bind first checks the template, then drops
 * dead handles, hides everything, and walks the values, reusing the clone at each position or
 * appending a new one. Init, Show and Fill follow in that order for each value, so a fill works on
 * an element that has already been shown. A bad template is logged and leaves the list as it was,
 * while failures during the walk are thrown to the caller.
 */
#include "ui/elements/ElementSet.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "platform/log/Log.h"
#include "platform/reflect/Instantiate.h"
#include "platform/reflect/Registry.h"

namespace Brevanto::Utils::UI {

namespace Detail {

// A registered type answers with its registry name. Otherwise the demangled name is cut after its
// last top-level "::", so "A::B<C::D>" gives "B<C::D>".
std::string ShortTypeName(const std::type_info& type) {
    if (const auto* info = Engine::Reflect::Registry::Global().Find(std::type_index(type)))
        return info->ShortName();
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled != nullptr) ? demangled : type.name();
    // __cxa_demangle allocates with malloc, so the buffer is ours to free once copied; free
    // accepts the null of a failed call.
    std::free(demangled);
    // Keep what follows the last namespace separator outside template arguments.
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (c == '<')
            ++depth;
        else if (c == '>')
            --depth;
        else if (depth == 0 && c == ':' && i + 1 < name.size() && name[i + 1] == ':')
            start = i + 2;
    }
    return name.substr(start);
}

}  // namespace Detail

ElementSet::~ElementSet() = default;

bool ElementSet::CheckElementType(const std::type_info& type, Element* (*find)(Engine::GameObject&)) const {
    Element* source = element_.Get();
    if (source == nullptr) {
        Engine::Log::Error("Cannot init ElementSet <b>" + Name() + "</b>, element source is null!");
        return false;
    }
    if (find(*source->Owner()) != nullptr) return true;
    Engine::Log::Error("Cannot init ElementSet <b>" + Name() + "</b> for type <b>" +
                       Detail::ShortTypeName(type) + "</b>!  <b>" + source->Name() +
                       "</b> does not have this component attached!");
    return false;
}

void ElementSet::Bind(Binding& binding) {
    if (!CheckElementType(binding.ElementType(), binding.Finder())) return;
    Element* source = element_.Get();
    // Deactivating such a template would take the list down with it, and cloning it would copy the
    // list too.
    if (Owner()->IsChildOf(source->Owner())) {
        Engine::Log::Error("Cannot init ElementSet <b>" + Name() + "</b>, element source <b>" +
                           source->Name() + "</b> holds the set itself!");
        return;
    }
    // Must precede the walk, which uses positions in elements_ as value indices.
    ForgetDestroyedClones();
    source->Owner()->SetActive(false);
    Clear();

    std::size_t index = 0;
    while (binding.Next()) {
        // With 3 clones and 5 values, indices 0 to 2 reuse clones and 3 and 4 append one each.
        Element* element = index < elements_.size() ? CloneFor(binding, index) : MakeClone(binding, Owner());
        // Stays ahead of Show: if Init throws, the clone is still inactive from Clear or
        // MakeClone.
        EnsureInitialised(*element);
        try {
            element->Show();
            binding.Fill(*element);
        } catch (...) {
            // Only the values bound before this one stay shown.
            element->Owner()->SetActive(false);
            throw;
        }
        ++index;
    }
}

Element* ElementSet::CloneFor(Binding& binding, std::size_t index) const {
    Element* clone = elements_[index].Get();
    Element* element = clone != nullptr ? binding.ElementOn(*clone->Owner()) : nullptr;
    if (element == nullptr)
        throw std::runtime_error("ElementSet " + Name() + ": clone " + std::to_string(index) + " has no " +
                                 Detail::ShortTypeName(binding.ElementType()) +
                                 " (was the template replaced?)");
    return element;
}

Element* ElementSet::MakeClone(Binding& binding, Engine::GameObject* parent) {
    Element* source = element_.Get();
    Engine::GameObject* object = Engine::Instantiate(source->Owner(), parent);
    Element* element = object != nullptr ? binding.ElementOn(*object) : nullptr;
    if (element == nullptr) {
        // Without this the unusable copy would stay behind as a child of the parent, known to no
        // slot.
        if (object != nullptr) Engine::DestroyImmediate(object);
        throw std::runtime_error("ElementSet " + Name() + ": cannot clone " + source->Name() + " as " +
                                 Detail::ShortTypeName(binding.ElementType()));
    }
    // Inactive like the template, so nothing of it shows before the list shows it.
    object->SetActive(false);
    elements_.emplace_back(element);
    return element;
}

void ElementSet::EnsureInitialised(Element& element) {
    if (element.initialised_) return;
    element.Init();
    // Set only after Init returns, so an exception leaves the clone due for another try.
    element.initialised_ = true;
}

void ElementSet::ForgetDestroyedClones() {
    // Later clones move up: after losing the middle one of three, the third serves value 1.
    std::erase_if(elements_, [](const Engine::WeakHandle<Element>& clone) { return clone.Get() == nullptr; });
}

void ElementSet::Clear() {
    if (Element* source = element_.Get()) source->Owner()->SetActive(false);
    for (std::size_t i = 0; i < elements_.size(); ++i) {
        if (Element* clone = elements_[i].Get()) {
            // The object is already inactive when an overridden Hide runs.
            clone->Owner()->SetActive(false);
            clone->Hide();
        }
    }
}

int ElementSet::ActiveElementsCount() const {
    // Counts each clone's own active flag, so clones under an inactive list still count.
    return static_cast<int>(
        std::count_if(elements_.begin(), elements_.end(),
                      [](const Engine::WeakHandle<Element>& clone) { return IsShown(clone.Get()); }));
}

void ElementSet::CheckIndex(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= elements_.size())
        throw std::out_of_range("ElementSet " + Name() + ": index " + std::to_string(index) +
                                " is outside its " + std::to_string(elements_.size()) + " elements");
}

void ElementSet::ValidateSettings() {
    // An existing template is kept; only the first child is looked at, and one without an Element
    // leaves the template null.
    if (element_.Get() != nullptr || Owner() == nullptr || Owner()->ChildCount() == 0) return;
    element_ = Owner()->Child(0)->GetComponent<Element>();
}

void ElementSet::VisitFields(Engine::Reflect::FieldVisitor& visitor) {
    visitor.Field("element", element_);
    visitor.Field("elements", elements_);
}

void ElementSet::DeclareType(Engine::Reflect::TypeBuilder<ElementSet>& type) {
    type.Base<Engine::UI::UIBehaviour>();
}

}  // namespace Brevanto::Utils::UI
