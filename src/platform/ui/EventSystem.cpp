#include "platform/ui/EventSystem.h"

#include <map>

#include "platform/engine/Connection.h"
#include "platform/engine/FrameEvents.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/ui/CanvasUpdate.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/ExecuteEvents.h"
#include "platform/ui/Graphic.h"

namespace Engine::UI {

namespace {

constexpr double DOUBLE_CLICK_SECONDS = 0.3;

struct State {
    Connection hook;
    bool installed = false;
    bool enabled = true;
    int dragThreshold = 10;
    bool mouseKnown = false;
    PointerEventData mouse;
    std::map<int, PointerEventData> touches;
    WeakHandle<GameObject> selected;
    bool selecting = false;
    unsigned long seenCalls = 0;
};

State& PointerState() {
    static State state;
    return state;
}

RaycastResult RaycastLast(Vector2 p) {
    const auto& list = CanvasUpdate::DrawList();
    for (size_t i = list.size(); i-- > 0;) {
        const CanvasElement& e = list[i];
        if (!e.raycastTarget || !e.Contains(p) || !e.graphic->IsRaycastLocationValid(p)) continue;
        RaycastResult r;
        r.gameObject = e.graphic->Owner()->Weak();
        r.graphic = e.graphic->WeakAs<Graphic>();
        r.screenPosition = p;
        r.sortingOrder = e.sortingOrder;
        r.depth = e.depth;
        return r;
    }
    return {};
}

// Handlers may have changed or destroyed objects: the draw list is rebuilt before the next hit.
void RefreshIfHandled() {
    State& s = PointerState();
    if (ExecuteEvents::CallCount() != s.seenCalls) {
        CanvasUpdate::Run();
        s.seenCalls = ExecuteEvents::CallCount();
    }
}

GameObject* FindCommonRoot(GameObject* a, GameObject* b) {
    for (GameObject* x = a; x != nullptr; x = x->Parent())
        for (GameObject* y = b; y != nullptr; y = y->Parent())
            if (x == y) return x;
    return nullptr;
}

std::vector<WeakHandle<GameObject>> ChainUpTo(GameObject* from, GameObject* stop) {
    std::vector<WeakHandle<GameObject>> chain;
    for (GameObject* t = from; t != nullptr && t != stop; t = t->Parent()) chain.push_back(t->Weak());
    return chain;
}

void HandlePointerExitAndEnter(PointerEventData& d, GameObject* newEnter) {
    if (newEnter == nullptr || d.pointerEnter.Get() == nullptr) {
        const auto hovered = d.hovered;
        for (const auto& h : hovered)
            if (GameObject* o = h.Get())
                ExecuteEvents::Execute<IPointerExitHandler>(
                    o, [&](IPointerExitHandler& x) { x.OnPointerExit(d); });
        d.hovered.clear();
        if (newEnter == nullptr) {
            d.pointerEnter.Reset();
            return;
        }
    }
    if (d.pointerEnter.Get() == newEnter) return;
    const WeakHandle<GameObject> target = newEnter->Weak();
    GameObject* common = FindCommonRoot(d.pointerEnter.Get(), newEnter);
    if (GameObject* old = d.pointerEnter.Get()) {
        for (const auto& h : ChainUpTo(old, common)) {
            GameObject* o = h.Get();
            if (o == nullptr) continue;
            ExecuteEvents::Execute<IPointerExitHandler>(o,
                                                        [&](IPointerExitHandler& x) { x.OnPointerExit(d); });
            std::erase_if(d.hovered, [&](const WeakHandle<GameObject>& w) {
                return w.Get() == o || w.Get() == nullptr;
            });
        }
    }
    d.pointerEnter = target;
    if (target.Get() == nullptr) return;
    for (const auto& h : ChainUpTo(target.Get(), common)) {
        GameObject* o = h.Get();
        if (o == nullptr) continue;
        ExecuteEvents::Execute<IPointerEnterHandler>(o,
                                                     [&](IPointerEnterHandler& x) { x.OnPointerEnter(d); });
        d.hovered.push_back(h);
    }
}

void DeselectIfSelectionChanged(GameObject* over) {
    GameObject* handler = ExecuteEvents::GetEventHandler<ISelectHandler>(over);
    if (handler != PointerState().selected.Get()) EventSystem::SetSelectedGameObject(nullptr);
}

void ProcessPress(PointerEventData& d, const WeakHandle<GameObject>& overHandle, bool pressed, bool released,
                  bool mouseMode, bool canceled) {
    if (pressed) {
        d.eligibleForClick = true;
        d.delta = {0.0f, 0.0f};
        d.dragging = false;
        d.useDragThreshold = true;
        d.pressPosition = d.position;
        d.pointerPressRaycast = d.pointerCurrentRaycast;
        DeselectIfSelectionChanged(overHandle.Get());
        if (!mouseMode && d.pointerEnter.Get() != overHandle.Get())
            HandlePointerExitAndEnter(d, overHandle.Get());
        GameObject* over = overHandle.Get();
        GameObject* newPressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
            over, [&](IPointerDownHandler& x) { x.OnPointerDown(d); });
        over = overHandle.Get();
        if (newPressed == nullptr) newPressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
        const double now = Time::UnscaledTimeAsDouble();
        if (newPressed != nullptr && newPressed == d.lastPress.Get() &&
            now - d.clickTime < DOUBLE_CLICK_SECONDS)
            ++d.clickCount;
        else
            d.clickCount = 1;
        d.clickTime = now;
        d.pointerPress = newPressed != nullptr ? newPressed->Weak() : WeakHandle<GameObject>();
        d.rawPointerPress = overHandle;
        GameObject* drag = ExecuteEvents::GetEventHandler<IDragHandler>(overHandle.Get());
        d.pointerDrag = drag != nullptr ? drag->Weak() : WeakHandle<GameObject>();
        if (drag != nullptr)
            ExecuteEvents::Execute<IInitializePotentialDragHandler>(
                drag, [&](IInitializePotentialDragHandler& x) { x.OnInitializePotentialDrag(d); });
    }
    if (released) {
        const WeakHandle<GameObject> press = d.pointerPress;
        if (GameObject* p = press.Get())
            ExecuteEvents::Execute<IPointerUpHandler>(p, [&](IPointerUpHandler& x) { x.OnPointerUp(d); });
        GameObject* upHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(overHandle.Get());
        if (!canceled && press.Get() != nullptr && press.Get() == upHandler && d.eligibleForClick)
            ExecuteEvents::Execute<IPointerClickHandler>(
                press.Get(), [&](IPointerClickHandler& x) { x.OnPointerClick(d); });
        d.eligibleForClick = false;
        d.lastPress = press;
        d.pointerPress.Reset();
        d.rawPointerPress.Reset();
        if (GameObject* drag = d.pointerDrag.Get(); drag != nullptr && d.dragging)
            ExecuteEvents::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& x) { x.OnEndDrag(d); });
        d.dragging = false;
        d.pointerDrag.Reset();
        if (!mouseMode) HandlePointerExitAndEnter(d, nullptr);
    }
}

void ProcessDrag(PointerEventData& d) {
    GameObject* drag = d.pointerDrag.Get();
    if (!d.IsPointerMoving() || drag == nullptr) return;
    if (!d.dragging) {
        const Vector2 moved = d.pressPosition - d.position;
        const float threshold = static_cast<float>(PointerState().dragThreshold);
        if (!d.useDragThreshold || glm::dot(moved, moved) >= threshold * threshold) {
            ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& x) { x.OnBeginDrag(d); });
            d.dragging = true;
        }
    }
    if (!d.dragging) return;
    drag = d.pointerDrag.Get();
    if (GameObject* press = d.pointerPress.Get(); press != nullptr && press != drag) {
        ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& x) { x.OnPointerUp(d); });
        d.eligibleForClick = false;
        d.pointerPress.Reset();
        d.rawPointerPress.Reset();
    }
    if ((drag = d.pointerDrag.Get()) != nullptr)
        ExecuteEvents::Execute<IDragHandler>(drag, [&](IDragHandler& x) { x.OnDrag(d); });
}

void ProcessMouse() {
    State& s = PointerState();
    PointerEventData& d = s.mouse;
    const Vector3 mouse = Input::MousePosition();
    const Vector2 position{mouse.x, mouse.y};
    if (!s.mouseKnown) {
        d.position = position;
        s.mouseKnown = true;
    }
    d.delta = position - d.position;
    d.position = position;
    d.scrollDelta = Input::MouseScrollDelta();
    d.button = PointerEventData::InputButton::Left;
    for (const Input::Touch& t : Input::Touches())
        if (t.source == Input::TouchSource::Mouse) d.pointerId = t.fingerId;
    RefreshIfHandled();
    d.pointerCurrentRaycast = RaycastLast(position);
    const WeakHandle<GameObject> over = d.pointerCurrentRaycast.gameObject;
    // The hover follows the mouse first, so a press lands on an object already entered.
    HandlePointerExitAndEnter(d, over.Get());
    ProcessPress(d, over, Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0), true, false);
    ProcessDrag(d);
    if (d.scrollDelta.x != 0.0f || d.scrollDelta.y != 0.0f)
        ExecuteEvents::ExecuteHierarchy<IScrollHandler>(over.Get(),
                                                        [&](IScrollHandler& x) { x.OnScroll(d); });
}

void ProcessTouch(const Input::Touch& touch) {
    State& s = PointerState();
    const bool pressed = touch.phase == Input::TouchPhase::Began;
    const bool canceled = touch.phase == Input::TouchPhase::Canceled;
    const bool released = canceled || touch.phase == Input::TouchPhase::Ended;
    auto [it, created] = s.touches.try_emplace(touch.fingerId);
    PointerEventData& d = it->second;
    if (created || pressed) {
        d = PointerEventData{};
        d.pointerId = touch.fingerId;
        d.position = touch.position;
    }
    d.delta = touch.position - d.position;
    d.position = touch.position;
    d.button = PointerEventData::InputButton::Left;
    RefreshIfHandled();
    d.pointerCurrentRaycast = RaycastLast(touch.position);
    const WeakHandle<GameObject> over = d.pointerCurrentRaycast.gameObject;
    ProcessPress(d, over, pressed, released, false, canceled);
    if (!released) {
        HandlePointerExitAndEnter(d, over.Get());
        ProcessDrag(d);
    } else {
        s.touches.erase(touch.fingerId);
    }
}

}  // namespace

void EventSystem::EnsureInstalled() {
    State& s = PointerState();
    if (s.hook.Connected()) return;
    if (s.installed) {
        // A new world: pointers and selection of the old one mean nothing now.
        const bool enabled = s.enabled;
        const int threshold = s.dragThreshold;
        s.hook.Release();
        s = State{};
        s.enabled = enabled;
        s.dragThreshold = threshold;
    }
    s.installed = true;
    s.hook = FrameEvents::BeforeUpdate().Subscribe([] { Process(); });
}

void EventSystem::Process() {
    EnsureInstalled();
    State& s = PointerState();
    CanvasUpdate::Run();
    s.seenCalls = ExecuteEvents::CallCount();
    if (!s.enabled) return;
    if (Input::MousePresent()) ProcessMouse();
    const std::vector<Input::Touch> touches = Input::Touches();
    for (const Input::Touch& t : touches)
        if (t.source == Input::TouchSource::Finger) ProcessTouch(t);
    // Pointers whose fingers are gone without an end (a new world of input).
    std::erase_if(s.touches, [&](const auto& entry) {
        for (const Input::Touch& t : touches)
            if (t.fingerId == entry.first && t.source == Input::TouchSource::Finger) return false;
        return true;
    });
}

RaycastResult EventSystem::Raycast(Vector2 p) {
    CanvasUpdate::Run();
    return RaycastLast(p);
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 p) {
    CanvasUpdate::Run();
    std::vector<RaycastResult> hits;
    const auto& list = CanvasUpdate::DrawList();
    for (size_t i = list.size(); i-- > 0;) {
        const CanvasElement& e = list[i];
        if (!e.raycastTarget || !e.Contains(p) || !e.graphic->IsRaycastLocationValid(p)) continue;
        RaycastResult r;
        r.gameObject = e.graphic->Owner()->Weak();
        r.graphic = e.graphic->WeakAs<Graphic>();
        r.screenPosition = p;
        r.sortingOrder = e.sortingOrder;
        r.depth = e.depth;
        hits.push_back(std::move(r));
    }
    return hits;
}

bool EventSystem::IsPointerOverGameObject() {
    State& s = PointerState();
    if (s.mouseKnown) return s.mouse.pointerEnter.Get() != nullptr;
    auto it = s.touches.find(0);
    return it != s.touches.end() && it->second.pointerEnter.Get() != nullptr;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) {
    const PointerEventData* d = PointerData(pointerId);
    return d != nullptr && d->pointerEnter.Get() != nullptr;
}

const PointerEventData* EventSystem::PointerData(int pointerId) {
    State& s = PointerState();
    if (const Input::Touch* t = Input::FindTouch(pointerId);
        t != nullptr && t->source == Input::TouchSource::Mouse)
        return s.mouseKnown ? &s.mouse : nullptr;
    auto it = s.touches.find(pointerId);
    if (it != s.touches.end()) return &it->second;
    if (s.mouseKnown && s.mouse.pointerId == pointerId) return &s.mouse;
    return nullptr;
}

GameObject* EventSystem::CurrentSelectedGameObject() {
    return PointerState().selected.Get();
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    State& s = PointerState();
    if (s.selecting) {
        Log::Error("Attempting to select while already selecting an object.");
        return;
    }
    if (object == s.selected.Get()) return;
    s.selecting = true;
    BaseEventData data;
    if (GameObject* old = s.selected.Get())
        ExecuteEvents::Execute<IDeselectHandler>(old, [&](IDeselectHandler& x) { x.OnDeselect(data); });
    s.selected = object != nullptr ? object->Weak() : WeakHandle<GameObject>();
    if (GameObject* current = s.selected.Get())
        ExecuteEvents::Execute<ISelectHandler>(current, [&](ISelectHandler& x) { x.OnSelect(data); });
    s.selecting = false;
}

int EventSystem::PixelDragThreshold() {
    return PointerState().dragThreshold;
}
void EventSystem::SetPixelDragThreshold(int pixels) {
    PointerState().dragThreshold = pixels < 0 ? 0 : pixels;
}
bool EventSystem::Enabled() {
    return PointerState().enabled;
}
void EventSystem::SetEnabled(bool enabled) {
    PointerState().enabled = enabled;
}

void EventSystem::Reset() {
    State& s = PointerState();
    s.hook.Disconnect();
    s = State{};
}

}  // namespace Engine::UI
