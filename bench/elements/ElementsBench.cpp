// Element lists over 10,000 values. The recycling list (InfiniteElementSet) in a 500-high
// view keeps six rows and rebinds the one that scrolls out; each frame the content moves by
// `speed` units (0: a still list; 37: about a row every third frame; 250: two or three rows a
// frame), bouncing between the ends. Goal: no allocation per frame once bound
// (allocs_per_frame 0), whatever the speed. Side by side: the plain list (ElementSet) bound to
// the same 10,000 values, which rebinds every clone at each binding, and the recycling list's
// own binding.

#include <benchmark/benchmark.h>

#include "bench/support/AllocationCount.h"

#include <atomic>
#include <cstdlib>
#include <new>
#include <numeric>
#include <vector>

#include "platform/device/Screen.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/reflect/Registry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasUpdate.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "ui/elements/ElementFor.h"
#include "ui/elements/ElementSet.h"
#include "ui/elements/ElementTypes.h"
#include "ui/elements/InfiniteElementSet.h"

namespace {

using namespace Engine;
using Brevanto::Utils::UI::ElementFor;
using Brevanto::Utils::UI::ElementSet;
using Brevanto::Utils::UI::InfiniteElementSet;

constexpr int VALUES = 10000;

// A row showing a number, as a leaderboard row shows a rank.
class NumberRow : public ElementFor<int> {
public:
    int shown = 0;

protected:
    void OnClicked() override {}
    void OnSetUp(const int& value) override { shown = value; }
};

struct Scene {
    UI::RectTransform* content = nullptr;
    InfiniteElementSet* recycling = nullptr;
    ElementSet* plain = nullptr;
    std::vector<int> values;
};

Scene Build() {
    World::Reset();
    Input::Reset();
    UI::EventSystem::Reset();
    UI::CanvasUpdate::Reset();
    Device::Screen::SetSize(1080, 1920);
    Brevanto::Utils::UI::RegisterElementTypes();
    Brevanto::Utils::UI::RegisterElementFor<int>("Bench.ElementFor<int>");
    Reflect::Registry::Global().Register<NumberRow>("Bench.NumberRow").Base<ElementFor<int>>();

    Scene scene;
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<UI::RectTransform>();
    canvas->AddComponent<UI::Canvas>();
    auto rect = [](GameObject* parent, const char* name, Vector2 size) {
        GameObject* o = GameObject::Create(name, parent);
        o->AddComponent<UI::RectTransform>()->SetSizeDelta(size);
        return o;
    };
    GameObject* view = rect(canvas, "Scroll", {300, 500});
    auto* scroll = view->AddComponent<UI::ScrollRect>();
    scroll->SetMovementType(UI::ScrollRect::MovementType::Unrestricted);
    scene.content = UI::RectTransformOf(rect(view, "Content", {0, 0}));
    scene.content->SetLayout({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
    scroll->SetContent(scene.content);

    GameObject* recycling = rect(canvas, "Rows", {0, 0});
    GameObject* row = rect(recycling, "Row", {300, 90});
    row->AddComponent<UI::Image>();
    scene.recycling = recycling->AddComponent<InfiniteElementSet>();
    scene.recycling->SetTemplate(row->AddComponent<NumberRow>());
    scene.recycling->SetSpacing(10.0f);
    scene.recycling->SetScrollRect(scroll);

    GameObject* plain = rect(canvas, "List", {0, 0});
    GameObject* plainRow = rect(plain, "Row", {300, 90});
    plainRow->AddComponent<UI::Image>();
    scene.plain = plain->AddComponent<ElementSet>();
    scene.plain->SetTemplate(plainRow->AddComponent<NumberRow>());

    scene.values.resize(VALUES);
    std::iota(scene.values.begin(), scene.values.end(), 0);
    return scene;
}

void BM_RecyclingScroll(benchmark::State& state) {
    Scene scene = Build();
    scene.recycling->SetUp<NumberRow>(scene.values);
    UI::CanvasUpdate::Run();
    const float speed = static_cast<float>(state.range(0));
    const float end = 100.0f * VALUES - 500.0f;
    float y = 0.0f;
    float direction = 1.0f;
    long frames = 0;
    const long before = static_cast<long>(BenchSupport::Allocations());
    for (auto _ : state) {
        y += direction * speed;
        if (y > end || y < 0.0f) {
            direction = -direction;
            y += 2.0f * direction * speed;
        }
        scene.content->SetAnchoredPosition({0.0f, y});
        scene.recycling->UpdateElements<NumberRow, int>();
        benchmark::DoNotOptimize(scene.recycling->CurrentPivot());
        ++frames;
    }
    const long allocations = static_cast<long>(BenchSupport::Allocations()) - before;
    state.counters["allocs_per_frame"] =
        frames > 0 ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
    state.counters["clones"] = scene.recycling->ElementCount();
    state.counters["goal_allocs_per_frame"] = 0;
    World::Reset();
}

// Rebinding all 10,000 values on a plain list that already has its 10,000 clones.
void BM_PlainListRebind(benchmark::State& state) {
    Scene scene = Build();
    scene.plain->SetUp<NumberRow>(scene.values);
    const long before = static_cast<long>(BenchSupport::Allocations());
    long bindings = 0;
    for (auto _ : state) {
        scene.plain->SetUp<NumberRow>(scene.values);
        ++bindings;
    }
    state.counters["allocs_per_binding"] =
        bindings > 0 ? static_cast<double>(static_cast<long>(BenchSupport::Allocations()) - before) /
                           static_cast<double>(bindings)
                     : 0.0;
    state.counters["clones"] = scene.plain->ElementCount();
    World::Reset();
}

// Binding 10,000 values on the recycling list (its six rows already made).
void BM_RecyclingRebind(benchmark::State& state) {
    Scene scene = Build();
    scene.recycling->SetUp<NumberRow>(scene.values);
    const long before = static_cast<long>(BenchSupport::Allocations());
    long bindings = 0;
    for (auto _ : state) {
        scene.recycling->SetUp<NumberRow>(scene.values);
        ++bindings;
    }
    state.counters["allocs_per_binding"] =
        bindings > 0 ? static_cast<double>(static_cast<long>(BenchSupport::Allocations()) - before) /
                           static_cast<double>(bindings)
                     : 0.0;
    state.counters["clones"] = scene.recycling->ElementCount();
    World::Reset();
}

BENCHMARK(BM_RecyclingScroll)->ArgName("speed")->Arg(0)->Arg(37)->Arg(250)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainListRebind)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecyclingRebind)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
