/*
 * Converts between world space and viewport pixels through camera space, with UnitsPerPixel as the
 * one scale shared by both directions, so a point in front of the camera survives the round trip
 * up to rounding.
 */
#include "engine/render/PixelProjection.h"

#include <cmath>

#include "engine/Mathf.h"

namespace engine {

float PixelProjection::UnitsPerPixel(float distance) const {
    if (pixelRect.height <= 0) return 1;
    // An orthographic size of 5 over 1000 pixels gives 0.01 units per pixel at any distance.
    float halfHeight = orthographic ? orthographicSize : distance * std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    return 2 * halfHeight / pixelRect.height;
}

Vector3 PixelProjection::WorldToPixel(Vector3 world) const {
    Vector3 c = worldToCamera.MultiplyPoint3x4(world);
    // Points at or behind the camera are scaled as if just in front, which avoids dividing by zero
    // or mirroring them; the returned z keeps the real depth.
    float k = orthographic ? UnitsPerPixel(0) : (c.z > 1e-6f ? UnitsPerPixel(c.z) : UnitsPerPixel(1e-6f));
    Vector2 centre = pixelRect.center();
    return {centre.x + c.x / k, centre.y + c.y / k, c.z};
}

Vector3 PixelProjection::PixelToWorld(Vector3 pixel) const {
    float k = UnitsPerPixel(pixel.z);
    Vector2 centre = pixelRect.center();
    return cameraToWorld.MultiplyPoint3x4({(pixel.x - centre.x) * k, (pixel.y - centre.y) * k, pixel.z});
}

Ray PixelProjection::PixelToRay(Vector2 pixel) const {
    if (orthographic) {
        Vector3 origin = PixelToWorld({pixel.x, pixel.y, 0});
        return Ray(origin, cameraToWorld.MultiplyVector({0, 0, 1}));
    }
    Vector3 origin = cameraToWorld.MultiplyPoint3x4({0, 0, 0});
    return Ray(origin, PixelToWorld({pixel.x, pixel.y, 1}) - origin);
}

}  // namespace engine
