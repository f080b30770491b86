/*
 * Switches the gyroscope on, keeps the starting rates, and in each frame multiplies a small turn
 * onto the object's local rotation, so turns add up over time.
 */
#include "camera/legacy/HeadTracking.h"

#include "engine/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"

void HeadTracking::Start() {
    engine::Gyroscope& gyro = engine::Input::gyro();
    gyro.enabled(true);
    gyro.updateInterval(0.01f);
    const engine::Vector3 rate = gyro.rotationRateUnbiased();
    initialOrientationX = static_cast<int>(rate.x);
    initialOrientationY = static_cast<int>(rate.y);
    // Stored negated, so adding it in Update subtracts the starting rate; z therefore turns with
    // the rate, while x and y turn against it.
    initialOrientationZ = static_cast<int>(-rate.z);
}

void HeadTracking::Update() {
    const engine::Vector3 rate = engine::Input::gyro().rotationRateUnbiased();
    const engine::Vector3 turn{static_cast<float>(initialOrientationX) - rate.x,
                               static_cast<float>(initialOrientationY) - rate.y,
                               rate.z + static_cast<float>(initialOrientationZ)};
    transform()->localRotation(transform()->localRotation() * engine::Quaternion::Euler(turn));
}
