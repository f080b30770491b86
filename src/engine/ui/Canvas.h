#pragma once

#include <vector>

#include "engine/Rect.h"
#include "engine/core/Behaviour.h"

namespace engine {

class Camera;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

// The root of a UI tree. Overlay canvases cover the screen and are drawn last, over every camera;
// their world units are screen pixels. Camera canvases lie at planeDistance in front of their
// camera and are drawn by it; world canvases are drawn by every camera that sees their layer.
// A screen-space canvas drives its root rectangle: the screen's size over the scale factor.
class Canvas : public Behaviour {
public:
    RenderMode renderMode() const { return m_RenderMode; }
    void renderMode(RenderMode mode) { m_RenderMode = mode; }
    Camera* worldCamera() const;
    void worldCamera(Camera* camera);
    float planeDistance() const { return m_PlaneDistance; }
    void planeDistance(float distance) { m_PlaneDistance = distance; }
    int sortingOrder() const { return m_SortingOrder; }
    void sortingOrder(int order) { m_SortingOrder = order; }
    int sortingLayerID() const { return m_SortingLayer; }
    void sortingLayerID(int layer) { m_SortingLayer = layer; }
    // A nested canvas with its own sorting order is drawn on its own.
    bool overrideSorting() const { return m_OverrideSorting; }
    void overrideSorting(bool value) { m_OverrideSorting = value; }
    // Screen pixels per canvas unit; a canvas scaler on the same object sets it.
    float scaleFactor() const { return m_ScaleFactor; }
    void scaleFactor(float factor) { m_ScaleFactor = factor > 0 ? factor : 1; }
    float referencePixelsPerUnit() const { return m_ReferencePixelsPerUnit; }
    void referencePixelsPerUnit(float value) { m_ReferencePixelsPerUnit = value; }

    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // The canvas that sorts this one: itself when root or overriding, else its parent's.
    Canvas* SortingCanvas() const;
    RectTransform* rectTransform() const;
    // Where the canvas is effectively drawn: an overlay canvas, or a camera canvas without a camera.
    bool DrawsAsOverlay() const;
    // The camera whose view a screen-space canvas fills; null for overlay drawing.
    Camera* ScreenCamera() const;

    // Places a screen-space root over the screen or its camera's view for the current sizes.
    void UpdateRoot();

    // Enabled canvases on active objects, in the order they were enabled.
    static const std::vector<Canvas*>& Active();
    // Places every screen-space root and lays out every layout group now (the frame does this
    // before drawing and hit tests).
    static void ForceUpdateCanvases();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    RenderMode m_RenderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> m_WorldCamera;
    float m_PlaneDistance = 100;
    int m_SortingOrder = 0;
    int m_SortingLayer = 0;
    bool m_OverrideSorting = false;
    float m_ScaleFactor = 1;
    float m_ReferencePixelsPerUnit = 100;
};

}  // namespace engine
