/*
 * Gives listed canvases consecutive sorting orders from baseLayer and moves the touched one to the
 * end of the list. Update follows the mouse button through isTouchUp and isTouchDown, records the
 * front object at the press, and calls SortLayer at the press, the release or a quick release, as
 * sortLayerEventType says. Raycast refills objectsHit each time, so SortLayer judges what lies
 * under the pointer at that moment.
 */
#include "ui/DCanvasLayerHandler.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

void DCanvasLayerHandler::iAddCanvas(engine::Canvas* canvas, bool createCanvasLayerHandlerIfNotExist) {
    if (!canvas) return;
    if (!_instance && createCanvasLayerHandlerIfNotExist) {
        _instance = engine::New<engine::GameObject>("[DCanvasLayerHandler]")->AddComponent<DCanvasLayerHandler>();
    }
    if (!_instance) return;
    bool listed = std::any_of(handledCanvasList.begin(), handledCanvasList.end(),
                              [canvas](const engine::Ref<engine::Canvas>& c) { return c.Get() == canvas; });
    if (listed) return;
    // The list size is the next free index: with base 100 and two entries, the new canvas gets
    // 102.
    canvas->sortingOrder(baseLayer + static_cast<int>(handledCanvasList.size()));
    handledCanvasList.push_back(canvas);
}

// The first handler to wake keeps the role; a later one removes only its own component, leaving
// its object.
void DCanvasLayerHandler::Awake() {
    if (_instance && _instance.Get() != this) {
        engine::Debug::LogWarning("Duplicated DCanvasLayerHandler removed in gameObject: " + gameObject()->Name());
        engine::Object::Destroy(this);
        return;
    }
    _instance = this;
}

void DCanvasLayerHandler::Raycast() {
    cursor.position = {engine::Input::mousePosition().x, engine::Input::mousePosition().y};
    objectsHit.clear();
    if (engine::EventSystem* es = engine::EventSystem::current()) es->RaycastAll(cursor, objectsHit);
}

void DCanvasLayerHandler::Update() {
    if (isTouchUp) {
        if (!engine::Input::GetMouseButtonDown(0)) return;
        isTouchDown = true;
        isTouchUp = false;
        onTouchDownTime = engine::Time::time();
        Raycast();
        if (!objectsHit.empty()) touchedObject = objectsHit.front().gameObject;
        if (sortLayerEventType == SortLayerEventType::OnTouchDown) SortLayer();
        return;
    }
    if (isTouchDown && engine::Input::GetMouseButtonUp(0)) {
        isTouchUp = true;
        isTouchDown = false;
        if (sortLayerEventType == SortLayerEventType::OnTouchUp) SortLayer();
        else if (sortLayerEventType == SortLayerEventType::OnTap && engine::Time::time() < onTouchDownTime + onTapInterval)
            SortLayer();
    }
}

void DCanvasLayerHandler::SortLayer() {
    Raycast();
    if (objectsHit.empty() || !touchedObject) return;
    engine::GameObject* front = objectsHit.front().gameObject;
    // The pointer must still be over the object recorded at the press, so a drag that ends on
    // something else reorders nothing.
    if (front != touchedObject.Get()) return;
    // Dead references go first, because the renumbering loop below dereferences every entry.
    handledCanvasList.erase(std::remove_if(handledCanvasList.begin(), handledCanvasList.end(),
                                           [](const engine::Ref<engine::Canvas>& c) { return !c; }),
                            handledCanvasList.end());
    engine::Canvas* found = nullptr;
    for (engine::Transform* t = front->transform()->parent(); t && !found; t = t->parent()) {
        found = t->gameObject()->GetComponent<engine::Canvas>();
    }
    if (!found) return;
    auto at = std::find_if(handledCanvasList.begin(), handledCanvasList.end(),
                           [found](const engine::Ref<engine::Canvas>& c) { return c.Get() == found; });
    if (at == handledCanvasList.end()) return;
    engine::Ref<engine::Canvas> moved = *at;
    handledCanvasList.erase(at);
    handledCanvasList.push_back(moved);
    // Touching A in A, B, C (100, 101, 102) gives B 100, C 101, A 102.
    for (std::size_t i = 0; i < handledCanvasList.size(); ++i) {
        handledCanvasList[i]->sortingOrder(baseLayer + static_cast<int>(i));
    }
}
