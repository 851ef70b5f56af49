#pragma once
// Fixture for the interface tests: a fresh world on a manual clock, an 800x600 screen, no
// input, the fixed-advance text measurer, and helpers that build canvases and rectangles.

#include <gtest/gtest.h>

#include <string>

#include "platform/device/Screen.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasUpdate.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenSimulation.h"
#include "platform/ui/TextMeasure.h"
#include "platform/ui/UiTypes.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/LogCapture.h"

namespace Engine::UI::Testing {

inline void ResetUiState() {
    Input::Reset();
    EventSystem::Reset();
    CanvasUpdate::Reset();
    TextMeasure::Set(nullptr);
    Device::Screen::Reset();
}

class UiTest : public ::testing::Test {
protected:
    UiTest() {
        ResetUiState();
        RegisterTypes();
        ScreenSimulation::Apply(800, 600);
    }
    ~UiTest() override { ResetUiState(); }

    // A root canvas of scale 1 covering the 800x600 screen.
    GameObject* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        GameObject* o = GameObject::Create(name);
        o->AddComponent<RectTransform>();
        Canvas* c = o->AddComponent<Canvas>();
        c->SetSortingOrder(sortingOrder);
        CanvasUpdate::Run();
        return o;
    }

    // A rectangle under `parent` with point anchors at the parent's centre.
    GameObject* MakeRect(const std::string& name, GameObject* parent, Vector2 position = {0, 0},
                         Vector2 size = {100, 100}) {
        GameObject* o = GameObject::Create(name, parent);
        RectTransform* rt = o->AddComponent<RectTransform>();
        rt->SetAnchoredPosition(position);
        rt->SetSizeDelta(size);
        return o;
    }

    static RectTransform* RT(GameObject* o) { return RectTransformOf(o); }

    void Frame(int n = 1) { driver.Step(n); }

    ::Test::FrameDriver driver;
    Input::ScriptedInput input;
};

}  // namespace Engine::UI::Testing
