#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventData.h"

// Keeps floating canvases in a stacking order and brings the one the user touches to the front.
class DCanvasLayerHandler : public engine::Behaviour {
public:
    enum class SortLayerEventType { OnTouchUp = 0, OnTouchDown = 1, OnTap = 2 };

    static inline int baseLayer = 100;
    // Index 0 is the back-most; the list outlives handlers.
    static inline std::vector<engine::Ref<engine::Canvas>> handledCanvasList;

    SortLayerEventType sortLayerEventType = SortLayerEventType::OnTouchDown;
    float onTouchDownTime = 0;
    float onTapInterval = 0.3f;
    bool isTouchDown = false;
    bool isTouchUp = true;
    engine::Ref<engine::GameObject> touchedObject;
    engine::PointerEventData cursor;
    std::vector<engine::RaycastResult> objectsHit;

    static DCanvasLayerHandler* instance() { return _instance.Get(); }
    // Enrols a canvas at the front; makes the handler "[DCanvasLayerHandler]" when there is none
    // and creating one is allowed.
    static void iAddCanvas(engine::Canvas* canvas, bool createCanvasLayerHandlerIfNotExist = true);
    void AddCanvas(engine::Canvas* canvas) { iAddCanvas(canvas, true); }

protected:
    void Awake() override;
    void Update() override;

private:
    void Raycast();
    void SortLayer();

    static inline engine::Ref<DCanvasLayerHandler> _instance;
};
