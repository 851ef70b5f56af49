#pragma once
// Elements and a fixture shared by the list tests: an element bound to an int that records
// every call the list makes on it, on a canvas driven by a manual frame clock.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Image.h"
#include "platform/ui/UiTestSupport.h"
#include "ui/elements/ElementFor.h"
#include "ui/elements/ElementSet.h"
#include "ui/elements/ElementTypes.h"

namespace Brevanto::Utils::UI::Testing {

// What the elements were asked to do, in order, across all of them.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

class NumberRow : public ElementFor<int> {
public:
    // Values whose fill fails, and how many Init calls fail before one succeeds.
    static inline int failingValue = -1;
    static inline int failingInits = 0;

    void Awake() override {
        ElementFor<int>::Awake();
        ++awakes;
    }
    void Init() override {
        Journal().push_back("init");
        if (failingInits > 0) {
            --failingInits;
            throw std::runtime_error("init failed");
        }
        ++inits;
    }
    void Show() override {
        ElementFor<int>::Show();
        Journal().push_back("show");
    }
    void Hide() override {
        ElementFor<int>::Hide();
        Journal().push_back("hide");
    }

    int awakes = 0;
    int inits = 0;
    int clicks = 0;
    std::vector<int> filled;
    bool activeWhenFilled = false;

    static void DeclareType(Engine::Reflect::TypeBuilder<NumberRow>& type) { type.Base<ElementFor<int>>(); }

protected:
    void OnClicked() override {
        ++clicks;
        Journal().push_back("clicked " + std::to_string(Value()));
    }
    void OnSetUp(const int& value) override {
        Journal().push_back("fill " + std::to_string(value));
        activeWhenFilled = Owner()->ActiveSelf();
        if (value == failingValue) throw std::runtime_error("cannot show " + std::to_string(value));
        filled.push_back(value);
    }
};

// A second element type, for templates that cannot serve as a NumberRow.
class LabelRow : public ElementFor<std::pair<std::string, std::string>> {
public:
    static void DeclareType(Engine::Reflect::TypeBuilder<LabelRow>& type) {
        type.Base<ElementFor<std::pair<std::string, std::string>>>();
    }
    std::string text;

protected:
    void OnClicked() override {}
    void OnSetUp(const std::pair<std::string, std::string>& value) override {
        text = value.first + "=" + value.second;
    }
};

// Something that takes clicks, as a window owning a list would.
class ClickTaker : public Engine::Behaviour {
public:
    void Take(ElementFor<int>& element) {
        Journal().push_back("taken " + std::to_string(element.Value()));
        taken.push_back(&element);
    }
    void Other(ElementFor<int>& element) { Journal().push_back("other " + std::to_string(element.Value())); }
    std::vector<ElementFor<int>*> taken;
};

class ListTest : public Engine::UI::Testing::UiTest {
protected:
    ListTest() {
        RegisterElementTypes();
        auto& registry = Engine::Reflect::Registry::Global();
        RegisterElementFor<int>("Brevanto.Utils.UI.ElementFor<int>");
        RegisterElementFor<std::pair<std::string, std::string>>("Brevanto.Utils.UI.ElementFor<pair>");
        registry.Register<NumberRow>("Test.Lists.NumberRow");
        registry.Register<LabelRow>("Test.Lists.LabelRow");
        registry.Register<ClickTaker>("Test.Lists.ClickTaker");
        Journal().clear();
        NumberRow::failingValue = -1;
        NumberRow::failingInits = 0;
        canvas = MakeCanvas();
    }
    ~ListTest() override {
        NumberRow::failingValue = -1;
        NumberRow::failingInits = 0;
    }

    // A row template under `parent`: a 200-wide image with the element.
    template <class E = NumberRow>
    E* MakeRow(Engine::GameObject* parent, const std::string& name = "Row", float height = 50.0f) {
        Engine::GameObject* row = MakeRect(name, parent, {0, 0}, {200, height});
        row->AddComponent<Engine::UI::Image>();
        return row->AddComponent<E>();
    }

    NumberRow* Clone(ElementSet& set, int index) { return set.GetElementAt<NumberRow>(index); }

    // The values the clones show now: the last filled value of each shown clone.
    static std::vector<int> Shown(const ElementSet& set) {
        std::vector<int> values;
        for (NumberRow* row : set.GetActiveElements<NumberRow>()) values.push_back(row->Value());
        return values;
    }

    Engine::GameObject* canvas = nullptr;
};

}  // namespace Brevanto::Utils::UI::Testing
