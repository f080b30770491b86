/*
 * Turns touches and mouse input into events on UI objects. Each frame the current system raycasts
 * for every pointer, takes the topmost hit and drives hover, press, drag, release and scroll from
 * it, then sends update, submit and cancel to the selected object. What a pointer pressed, drags
 * and hovers over is kept per id between frames, and these steps read and change that shared
 * record, so their order matters. Handlers may destroy objects at any step, which is why objects
 * are held by handles and looked up again.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/GraphicRaycaster.h"

namespace engine {
namespace {

// Enabled systems in the order they were enabled. The last is the current one, so disabling it
// hands the role back to the one before.
std::vector<EventSystem*>& Systems() {
    static std::vector<EventSystem*> systems;
    return systems;
}

bool Contains(const std::vector<Ref<GameObject>>& list, GameObject* go) {
    return std::any_of(list.begin(), list.end(), [go](const Ref<GameObject>& r) { return r.Get() == go; });
}

}  // namespace

EventSystem* EventSystem::current() { return Systems().empty() ? nullptr : Systems().back(); }

void EventSystem::OnEnable() { Systems().push_back(this); }

void EventSystem::OnDisable() {
    auto& s = Systems();
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
}

// The old object hears its deselect while it is still the stored selection, and the new one hears
// its select once it is stored. The flag covers both calls, so a handler that tries to change the
// selection meanwhile gets an error and no change. Null clears the selection.
void EventSystem::SetSelectedGameObject(GameObject* selected) {
    if (m_Selecting) {
        Debug::LogError("[EventSystem] Attempting to select " + (selected ? selected->Name() : std::string("nothing")) +
                        " while already selecting an object.");
        return;
    }
    if (selected == m_Selected.Get()) return;
    m_Selecting = true;
    BaseEventData data;
    ExecuteEvents::Execute<IDeselectHandler>(m_Selected.Get(), data, &IDeselectHandler::OnDeselect);
    m_Selected = selected;
    ExecuteEvents::Execute<ISelectHandler>(selected, data, &ISelectHandler::OnSelect);
    m_Selecting = false;
}

// Replaces the results with the hits of the active root canvases, topmost first, and numbers them
// from 0.
void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const {
    results.clear();
    Canvas::ForceUpdateCanvases();
    // The scratch lists are taken for the call, so a raycast from inside a layout callback gets
    // lists of its own; in steady frames they are reused and nothing is allocated.
    std::vector<RaycastResult> all = std::move(m_RaycastHits);
    std::vector<CanvasHits> spans = std::move(m_CanvasHits);
    all.clear();
    spans.clear();
    for (Canvas* canvas : Canvas::Active()) {
        if (!canvas->isRootCanvas()) continue;
        for (GraphicRaycaster* raycaster : canvas->gameObject()->ComponentsOfType<GraphicRaycaster>()) {
            if (!raycaster->isActiveAndEnabled()) continue;
            const std::size_t begin = all.size();
            raycaster->Raycast(eventData, all);
            // Spans hold positions, not iterators, because the list may reallocate as later
            // raycasters add hits. The end is one past the last hit.
            if (all.size() > begin) spans.push_back({canvas, begin, all.size()});
        }
    }
    // Overlay canvases lie over everything a camera draws; then higher sorting orders first, and
    // the order of the canvases where both are the same.
    std::sort(spans.begin(), spans.end(), [](const CanvasHits& a, const CanvasHits& b) {
        const bool ao = a.canvas->DrawsAsOverlay(), bo = b.canvas->DrawsAsOverlay();
        if (ao != bo) return ao;
        if (a.canvas->sortingOrder() != b.canvas->sortingOrder()) return a.canvas->sortingOrder() > b.canvas->sortingOrder();
        // std::sort is not stable, so canvases that tie are kept in gathering order by where their
        // hits begin.
        return a.begin < b.begin;
    });
    for (const CanvasHits& span : spans) {
        const auto first = all.begin() + static_cast<std::ptrdiff_t>(span.begin);
        // Whole spans are copied, which keeps the order each raycaster gave its own hits.
        results.insert(results.end(), first, first + static_cast<std::ptrdiff_t>(span.end - span.begin));
    }
    for (std::size_t i = 0; i < results.size(); ++i) results[i].index = static_cast<int>(i);
    // Handing the lists back keeps their capacity for the next call.
    m_RaycastHits = std::move(all);
    m_CanvasHits = std::move(spans);
}

// Looks the pointer up without creating a record, so an id not seen yet gives false.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    auto it = m_Pointers.find(pointerId);
    return it != m_Pointers.end() && it->second.pointerEnter;
}

PointerEventData& EventSystem::Pointer(int pointerId) {
    auto [it, fresh] = m_Pointers.try_emplace(pointerId);
    if (fresh) it->second.pointerId = pointerId;
    return it->second;
}

// Exits run from the deepest object up, enters from the root down. Moving from C in A/B/C to D in
// A/D sends exits to C and B, then an enter to D; A hears nothing.
void EventSystem::HandleEnterExit(PointerEventData& data, GameObject* target) {
    // A null target is not cut short: the object last entered may have been destroyed and read as
    // null while its parents in the hovered list still await their exits.
    if (data.pointerEnter.Get() == target && target) return;
    // Objects that stay under the pointer hear neither exit nor enter.
    std::vector<Ref<GameObject>> chain;
    for (Transform* t = target ? target->transform() : nullptr; t; t = t->parent()) chain.push_back(t->gameObject());
    // A copy, because the hovered list is emptied and refilled while the old one is still being
    // compared.
    std::vector<Ref<GameObject>> old = data.hovered;
    for (auto it = old.rbegin(); it != old.rend(); ++it) {
        GameObject* go = it->Get();
        if (go && !Contains(chain, go)) ExecuteEvents::Execute<IPointerExitHandler>(go, data, &IPointerExitHandler::OnPointerExit);
    }
    data.pointerEnter = target;
    data.hovered.clear();
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        GameObject* go = it->Get();
        if (!Contains(old, go)) ExecuteEvents::Execute<IPointerEnterHandler>(go, data, &IPointerEnterHandler::OnPointerEnter);
        data.hovered.push_back(go);
    }
}

// Pressing the selected object or a child without a select handler of its own keeps the selection;
// pressing elsewhere clears it. Selecting the new object is left to others.
void EventSystem::DeselectIfChanged(GameObject* over) {
    if (ExecuteEvents::GetEventHandler<ISelectHandler>(over) != m_Selected.Get()) SetSelectedGameObject(nullptr);
}

// Handlers may destroy what is under the pointer, so it is held by a handle throughout.
void EventSystem::Press(PointerEventData& data, const Ref<GameObject>& over) {
    data.eligibleForClick = true;
    data.delta = {0, 0};
    data.dragging = false;
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    // Comes before the pointer-down event, so a handler that selects its object there is not
    // undone.
    DeselectIfChanged(over.Get());
    GameObject* pressed =
        ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(over.Get(), data, &IPointerDownHandler::OnPointerDown);
    // An object that handles clicks but not presses is still recorded, since Release compares it
    // with the click handler it finds.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over.Get());
    const float now = Time::unscaledTime();
    if (pressed && pressed == data.pointerPress.Get() && now - data.clickTime < 0.3f) {
        ++data.clickCount;
    } else {
        data.clickCount = 1;
    }
    data.clickTime = now;
    data.pointerPress = pressed;
    data.rawPointerPress = over;
    // The drag target is looked up separately from the press, so a button can take the press while
    // a parent takes the drag.
    data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over.Get());
    if (GameObject* drag = data.pointerDrag.Get()) {
        // Sent after the threshold flag was set to true above, so a handler can turn it off for
        // this press.
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(drag, data,
                                                                &IInitializePotentialDragHandler::OnInitializePotentialDrag);
    }
}

// Sends pointer-up, then a click or else a drop, and end-drag last, so a drop handler still sees
// the drag in progress. The record is cleared for the next press.
void EventSystem::Release(PointerEventData& data, const Ref<GameObject>& over) {
    ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress.Get(), data, &IPointerUpHandler::OnPointerUp);
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over.Get());
    // The press is read again because the pointer-up handler may have destroyed it. The first test
    // is needed since two nulls would compare equal.
    if (data.pointerPress && data.pointerPress.Get() == clickHandler && data.eligibleForClick) {
        ExecuteEvents::Execute<IPointerClickHandler>(clickHandler, data, &IPointerClickHandler::OnPointerClick);
    } else if (data.dragging && over) {
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(over.Get(), data, &IDropHandler::OnDrop);
    }
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    if (data.pointerDrag && data.dragging) {
        ExecuteEvents::Execute<IEndDragHandler>(data.pointerDrag.Get(), data, &IEndDragHandler::OnEndDrag);
    }
    data.dragging = false;
    data.pointerDrag = nullptr;
}

void EventSystem::Move(PointerEventData& data) {
    // Read through the handle each time: a drag handler may destroy its own object.
    if (!data.pointerDrag) return;
    if (!data.dragging) {
        const float threshold = static_cast<float>(m_DragThreshold);
        // Measured from where the press began, not from the last frame, so slow movement adds up.
        // Squares save a root: with a threshold of 10, a move of (6, 7) gives 85 against 100 and
        // waits, while (6, 8) gives 100 and starts the drag.
        if (data.useDragThreshold && (data.position - data.pressPosition).sqrMagnitude() < threshold * threshold) return;
        ExecuteEvents::Execute<IBeginDragHandler>(data.pointerDrag.Get(), data, &IBeginDragHandler::OnBeginDrag);
        data.dragging = true;
    }
    // A drag can begin on a frame without movement, for instance when the threshold is off, but
    // the drag event is sent only when the pointer moved.
    if (!data.IsPointerMoving()) return;
    // A drag takes the pointer from what was pressed: no click follows.
    if (data.pointerPress != data.pointerDrag) {
        ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress.Get(), data, &IPointerUpHandler::OnPointerUp);
        data.eligibleForClick = false;
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
    }
    ExecuteEvents::Execute<IDragHandler>(data.pointerDrag.Get(), data, &IDragHandler::OnDrag);
}

// Runs one pointer through one frame: refresh its record, raycast, then press, hover or drag, and
// release.
void EventSystem::ProcessPointer(int pointerId, Vector2 position, bool pressed, bool released) {
    PointerEventData& data = Pointer(pointerId);
    data.Reset();
    // Must come before the position is overwritten, as it needs the previous one.
    data.delta = position - data.position;
    data.position = position;
    data.scrollDelta = {0, 0};
    RaycastAll(data, m_PointerHits);
    data.pointerCurrentRaycast = m_PointerHits.empty() ? RaycastResult{} : m_PointerHits.front();
    const Ref<GameObject> over(data.pointerCurrentRaycast.gameObject);
    if (pressed) {
        // A finger that just landed had no hover before, so its enter is sent ahead of the press.
        HandleEnterExit(data, over.Get());
        Press(data, over);
    }
    // While something is pressed or dragged the hover stays as it was, and movement goes to the
    // drag instead. On a release frame Move still runs first, so the last stretch of a drag is
    // delivered before it ends.
    if (!pressed && !released && !data.pointerPress && !data.pointerDrag) {
        HandleEnterExit(data, over.Get());
    } else if (!pressed) {
        Move(data);
    }
    if (released) {
        Release(data, over);
        // A finger that left the screen hovers over nothing; the mouse goes on hovering.
        HandleEnterExit(data, pointerId >= 0 ? nullptr : over.Get());
    }
}

// Runs after ProcessPointer in Update. The other way round, the position stored here would make
// that call's delta zero.
void EventSystem::ProcessScroll(int pointerId, Vector2 position, Vector2 scrollDelta) {
    PointerEventData& data = Pointer(pointerId);
    data.position = position;
    data.scrollDelta = scrollDelta;
    RaycastAll(data, m_PointerHits);
    if (m_PointerHits.empty()) return;
    GameObject* over = m_PointerHits.front().gameObject;
    ExecuteEvents::ExecuteHierarchy<IScrollHandler>(over, data, &IScrollHandler::OnScroll);
}

void EventSystem::Update() {
    if (current() != this) return;
    // While there are touches the mouse is not processed.
    if (Input::touchCount() > 0) {
        for (int i = 0; i < Input::touchCount(); ++i) {
            Touch touch = Input::GetTouch(i);
            bool began = touch.phase == TouchPhase::Began;
            bool ended = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
            ProcessPointer(touch.fingerId, touch.position, began, ended);
        }
    } else {
        Vector3 mouse = Input::mousePosition();
        ProcessPointer(-1, {mouse.x, mouse.y}, Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0));
        if (Input::mouseScrollDelta().sqrMagnitude() > 0) ProcessScroll(-1, {mouse.x, mouse.y}, Input::mouseScrollDelta());
    }
    // Read after the pointers, so a selection changed by this frame's press is the one that hears
    // the keys.
    GameObject* selected = m_Selected.Get();
    if (!selected) return;
    BaseEventData data;
    ExecuteEvents::Execute<IUpdateSelectedHandler>(selected, data, &IUpdateSelectedHandler::OnUpdateSelected);
    // A selected object that took this frame's keys (a text field) gets no submit or cancel.
    if (data.used || !m_SendNavigationEvents) return;
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter)) {
        // The selection is read anew for each event, because an earlier handler may have changed
        // or destroyed it.
        ExecuteEvents::Execute<ISubmitHandler>(m_Selected.Get(), data, &ISubmitHandler::OnSubmit);
    }
    if (Input::GetKeyDown(KeyCode::Escape)) {
        ExecuteEvents::Execute<ICancelHandler>(m_Selected.Get(), data, &ICancelHandler::OnCancel);
    }
}

}  // namespace engine
