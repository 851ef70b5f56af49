// The interface's per-frame work over 1,000 elements: the canvas pass (layout and draw list)
// alone, and the canvas pass with one pointer pass, where the pointer moves over the list and
// hits a button every tenth row. Side by side with the same elements placed by hand, without a
// layout group, to show what the layout costs.
//
// Each comes in two kinds of frame: a steady one, where nothing changed since the last frame,
// and a changing one, where one row (a different one each frame) changes its height, so the
// group places every row below it again. Goal: layout plus one pointer pass under 200 us, for
// both kinds.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/device/Screen.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputFeed.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasUpdate.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {

using namespace Engine;

constexpr int ELEMENTS = 1000;
// 1,000 rows fill the 1920-pixel-high screen.
constexpr float ROW = 1.92f;

void Fresh() {
    World::Reset();
    Input::Reset();
    UI::EventSystem::Reset();
    UI::CanvasUpdate::Reset();
    Device::Screen::SetSize(1080, 1920);
}

constexpr double GOAL_US = 200.0;

std::vector<UI::RectTransform*> g_rows;

// A canvas holding a 1000-row list; rows are laid out by a vertical group or placed by hand.
void Build(bool withLayout) {
    Fresh();
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<UI::RectTransform>();
    canvas->AddComponent<UI::Canvas>();
    GameObject* list = GameObject::Create("List", canvas);
    auto* listRect = list->AddComponent<UI::RectTransform>();
    listRect->SetLayout({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    if (withLayout) {
        // The group sets the rows' widths and places them; each keeps its own height.
        auto* group = list->AddComponent<UI::VerticalLayoutGroup>();
        group->SetChildForceExpandHeight(false);
        group->SetChildControlHeight(false);
    }
    g_rows.clear();
    for (int i = 0; i < ELEMENTS; ++i) {
        GameObject* row = GameObject::Create("Row" + std::to_string(i), list);
        auto* rt = row->AddComponent<UI::RectTransform>();
        rt->SetLayout({0, 1}, {1, 1}, {0.5f, 1}, {0, -ROW * static_cast<float>(i)}, {0, ROW});
        row->AddComponent<UI::Image>();
        if (i % 10 == 0) row->AddComponent<UI::Button>();
        g_rows.push_back(rt);
    }
    UI::CanvasUpdate::Run();
}

// Frame kinds: 0 steady, 1 one row changes its height.
void ChangeOneRow(int frame) {
    UI::RectTransform* row = g_rows[static_cast<size_t>((frame * 37) % ELEMENTS)];
    const float height = row->SizeDelta().y == ROW ? ROW * 1.5f : ROW;
    row->SetSizeDelta({row->SizeDelta().x, height});
}

void Label(benchmark::State& state) {
    state.counters["goal_us"] = GOAL_US;
    state.SetItemsProcessed(state.iterations() * ELEMENTS);
}

void BM_CanvasPass(benchmark::State& state) {
    Build(state.range(0) != 0);
    const bool changing = state.range(1) != 0;
    int frame = 0;
    for (auto _ : state) {
        if (changing) ChangeOneRow(frame++);
        UI::CanvasUpdate::Run();
        benchmark::DoNotOptimize(UI::CanvasUpdate::DrawList().size());
    }
    Label(state);
    Fresh();
}

void BM_CanvasAndPointerPass(benchmark::State& state) {
    Build(state.range(0) != 0);
    const bool changing = state.range(1) != 0;
    int step = 0;
    for (auto _ : state) {
        if (changing) ChangeOneRow(step);
        // The pointer moves over the rows, entering and leaving one each pass.
        const float y = 1920.0f - 0.5f - static_cast<float>((step * 7) % 1900);
        ++step;
        Input::FeedMouseMotion({540.0f, y});
        Input::AdvanceFrame();
        UI::EventSystem::Process();
        benchmark::DoNotOptimize(UI::EventSystem::IsPointerOverGameObject());
    }
    Label(state);
    Fresh();
}

void FrameKinds(benchmark::internal::Benchmark* b) {
    b->ArgNames({"layout", "changing"});
    for (int layout : {1, 0})
        for (int changing : {0, 1}) b->Args({layout, changing});
    b->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_CanvasPass)->Apply(FrameKinds);
BENCHMARK(BM_CanvasAndPointerPass)->Apply(FrameKinds);

}  // namespace

BENCHMARK_MAIN();
