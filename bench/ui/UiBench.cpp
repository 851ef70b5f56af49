// The interface's per-frame work over 1,000 elements: the canvas pass (layout and draw list)
// alone, and the canvas pass with one pointer pass, where the pointer moves over the list and
// hits a button every tenth row. Side by side with the same elements placed by hand, without a
// layout group, to show what the layout costs.

#include <benchmark/benchmark.h>

#include <string>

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
    for (int i = 0; i < ELEMENTS; ++i) {
        GameObject* row = GameObject::Create("Row" + std::to_string(i), list);
        auto* rt = row->AddComponent<UI::RectTransform>();
        rt->SetLayout({0, 1}, {1, 1}, {0.5f, 1}, {0, -ROW * static_cast<float>(i)}, {0, ROW});
        row->AddComponent<UI::Image>();
        if (i % 10 == 0) row->AddComponent<UI::Button>();
    }
    UI::CanvasUpdate::Run();
}

void BM_CanvasPass(benchmark::State& state) {
    Build(state.range(0) != 0);
    for (auto _ : state) {
        UI::CanvasUpdate::Run();
        benchmark::DoNotOptimize(UI::CanvasUpdate::DrawList().size());
    }
    state.SetItemsProcessed(state.iterations() * ELEMENTS);
    Fresh();
}

void BM_CanvasAndPointerPass(benchmark::State& state) {
    Build(state.range(0) != 0);
    int step = 0;
    for (auto _ : state) {
        // The pointer moves over the rows, entering and leaving one each pass.
        const float y = 1920.0f - 0.5f - static_cast<float>((step * 7) % 1900);
        ++step;
        Input::FeedMouseMotion({540.0f, y});
        Input::AdvanceFrame();
        UI::EventSystem::Process();
        benchmark::DoNotOptimize(UI::EventSystem::IsPointerOverGameObject());
    }
    state.SetItemsProcessed(state.iterations() * ELEMENTS);
    Fresh();
}

BENCHMARK(BM_CanvasPass)->ArgName("layout")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CanvasAndPointerPass)->ArgName("layout")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
