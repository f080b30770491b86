#pragma once

#include "engine/Matrix4x4.h"
#include "engine/Rect.h"
#include "engine/Vector.h"
#include "engine/render/Ray.h"

namespace engine {

// From world space to the pixels of a camera's viewport and back. The camera looks along its
// forward (+z); orthographic cameras see orthographicSize world units above and below the centre.
struct PixelProjection {
    Matrix4x4 worldToCamera;
    Matrix4x4 cameraToWorld;
    bool orthographic = true;
    float orthographicSize = 5;
    float fieldOfView = 60;  // vertical, degrees
    Rect pixelRect;          // the viewport in target pixels

    float aspect() const { return pixelRect.height > 0 ? pixelRect.width / pixelRect.height : 1.0f; }
    // x, y in target pixels from the lower-left; z the distance along the view direction.
    Vector3 WorldToPixel(Vector3 world) const;
    // z is the distance in front of the camera at which the point lies.
    Vector3 PixelToWorld(Vector3 pixel) const;
    Ray PixelToRay(Vector2 pixel) const;
    // World units per pixel at a distance in front of the camera.
    float UnitsPerPixel(float distance) const;
};

}  // namespace engine
