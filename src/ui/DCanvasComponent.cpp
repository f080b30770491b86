/*
 * Offers its canvas to the layer handler twice; a null or already listed one is skipped.
 */
#include "ui/DCanvasComponent.h"

#include "ui/DCanvasLayerHandler.h"

void DCanvasComponent::Awake() {
    m_Canvas = GetComponent<engine::Canvas>();
    DCanvasLayerHandler::iAddCanvas(m_Canvas.Get(), false);
}

void DCanvasComponent::Start() { DCanvasLayerHandler::iAddCanvas(m_Canvas.Get(), true); }
