#pragma once

#include <map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/EventData.h"

namespace engine {

class Canvas;

// Turns the frame's touches (or the mouse when no finger is down) into UI events: enter and exit
// as the pointer moves over elements, down, up and click, a drag once the pointer has moved
// pixelDragThreshold pixels from the press, scroll; Return submits and Escape cancels to the
// selected object. Hit tests go through every canvas's GraphicRaycaster.
class EventSystem : public Behaviour {
public:
    // The enabled event system, or null.
    static EventSystem* current();

    GameObject* currentSelectedGameObject() const { return m_Selected.Get(); }
    // Deselects the old object and selects the new one (null clears the selection).
    void SetSelectedGameObject(GameObject* selected);
    bool alreadySelecting() const { return m_Selecting; }

    int pixelDragThreshold() const { return m_DragThreshold; }
    void pixelDragThreshold(int pixels) { m_DragThreshold = pixels; }
    bool sendNavigationEvents() const { return m_SendNavigationEvents; }
    void sendNavigationEvents(bool value) { m_SendNavigationEvents = value; }

    // Every UI element under the pointer's position, topmost first, over all canvases.
    void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const;
    // Whether the pointer (a finger id, or -1 for the mouse) is over a UI element now.
    bool IsPointerOverGameObject(int pointerId = -1) const;

    // One pointer's frame: what the input module does for each finger. Public so tests can drive it.
    void ProcessPointer(int pointerId, Vector2 position, bool pressed, bool released);
    void ProcessScroll(int pointerId, Vector2 position, Vector2 scrollDelta);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    PointerEventData& Pointer(int pointerId);
    void HandleEnterExit(PointerEventData& data, GameObject* target);
    void Press(PointerEventData& data, const Ref<GameObject>& over);
    void Release(PointerEventData& data, const Ref<GameObject>& over);
    void Move(PointerEventData& data);
    void DeselectIfChanged(GameObject* over);

    Ref<GameObject> m_Selected;
    bool m_Selecting = false;
    int m_DragThreshold = 10;
    bool m_SendNavigationEvents = true;
    std::map<int, PointerEventData> m_Pointers;

    // Reused every frame, so that steady frames allocate nothing.
    struct CanvasHits {
        const Canvas* canvas;
        std::size_t begin, end;  // in m_RaycastHits
    };
    mutable std::vector<RaycastResult> m_RaycastHits;
    mutable std::vector<CanvasHits> m_CanvasHits;
    std::vector<RaycastResult> m_PointerHits;  // read at once after each raycast
};

}  // namespace engine
