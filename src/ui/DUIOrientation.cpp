/*
 * Turns UI objects to match the device, either immediately or over a short tween. The follower's
 * Update notices a changed reading and passes the old and new orientations to the tween. Calls for
 * tagged objects first gather those needing a turn through Turnable, while calls with explicit
 * targets skip that filter; both end in SetZ.
 */
#include "ui/DUIOrientation.h"

#include <algorithm>

#include "engine/input/Screen.h"
#include "ui/DrovDemoAnimation.h"

using engine::DeviceOrientation;
using engine::GameObject;

namespace {

// Compared exactly, which works because DeviceOrientationToAngle returns this same constant and no
// real orientation maps to it.
constexpr float kNoAngle = -1;
constexpr float kTurnSeconds = 0.3f;

// Only z is replaced, so a tilt about x or y survives the turn.
void SetZ(GameObject* go, float angle) {
    engine::Vector3 euler = go->transform()->localEulerAngles();
    go->transform()->localEulerAngles({euler.x, euler.y, angle});
}

}  // namespace

void DUIOrientation::SetEnable(bool enable) {
    if (enable) {
        if (!_instance) {
            auto host = engine::New<GameObject>("[DUIOrientation]");
            _instance = host->AddComponent<DUIOrientation>();
        }
        _instance->enabled(true);
    } else if (_instance) {
        // Disabling keeps the follower and its last reading, so enabling it again reuses the same
        // object.
        _instance->enabled(false);
    }
}

// The tag is the whole registration: it replaces whatever tag the object had, and Remove sets the
// untagged value without restoring the earlier one.
void DUIOrientation::Add(GameObject* go) {
    if (go) go->tag(DUIOrientation_Tag);
}

void DUIOrientation::Remove(GameObject* go) {
    if (go) go->tag(Untagged);
}

float DUIOrientation::DeviceOrientationToAngle(DeviceOrientation orientation) {
    switch (orientation) {
        case DeviceOrientation::Portrait: return 0;
        case DeviceOrientation::PortraitUpsideDown: return 180;
        case DeviceOrientation::LandscapeLeft: return -90;
        case DeviceOrientation::LandscapeRight: return 90;
        default: return kNoAngle;
    }
}

std::vector<GameObject*> DUIOrientation::Turnable(float angle) {
    std::vector<GameObject*> found = GameObject::FindGameObjectsWithTag(DUIOrientation_Tag);
    // Exactly as the transform reports the angle (0..360): -90 never matches a stored 270.
    std::erase_if(found, [angle](GameObject* go) { return go->transform()->localEulerAngles().z == angle; });
    return found;
}

void DUIOrientation::SetUIOrientation(DeviceOrientation to) {
    const float angle = DeviceOrientationToAngle(to);
    // Checked before the search, so a reading without an angle leaves every object as it is.
    if (angle == kNoAngle) return;
    SetTargetsUIOrientation(Turnable(angle), to);
}

void DUIOrientation::SetCurrentUIOrientation() { SetUIOrientation(engine::Screen::deviceOrientation()); }

void DUIOrientation::TweenUIOrientation(DeviceOrientation from, DeviceOrientation to) {
    const float angle = DeviceOrientationToAngle(to);
    if (angle == kNoAngle) return;
    TweenTargetsUIOrientation(Turnable(angle), from, to);
}

void DUIOrientation::SetTargetUIOrientation(GameObject* target, DeviceOrientation to) {
    SetTargetsUIOrientation({target}, to);
}

void DUIOrientation::SetTargetsUIOrientation(const std::vector<GameObject*>& targets, DeviceOrientation to) {
    const float angle = DeviceOrientationToAngle(to);
    if (angle == kNoAngle) return;
    for (GameObject* go : targets)
        if (go) SetZ(go, angle);
}

void DUIOrientation::TweenTargetUIOrientation(GameObject* target, DeviceOrientation from, DeviceOrientation to) {
    TweenTargetsUIOrientation({target}, from, to);
}

void DUIOrientation::TweenTargetsUIOrientation(const std::vector<GameObject*>& targets, DeviceOrientation from,
                                               DeviceOrientation to) {
    const float end = DeviceOrientationToAngle(to);
    if (end == kNoAngle) return;
    const float start = DeviceOrientationToAngle(from);  // -1 after a reading without an angle
    // The callback outlives this call, so it holds references that read as empty once an object is
    // gone, not raw pointers.
    std::vector<engine::Ref<GameObject>> objects(targets.begin(), targets.end());
    DrovDemoAnimation::FloatTo(0, 1, kTurnSeconds, [objects, start, end](float f) {
        // From portrait to landscape right, f 0.5 gives 45 degrees. The clamp keeps an f outside
        // 0..1 from turning past either end.
        const float angle = start + (end - start) * std::clamp(f, 0.0f, 1.0f);
        for (const auto& go : objects)
            if (go) SetZ(go.Get(), angle);
    });
}

// Taking the first reading here keeps the first Update from animating a turn that did not happen.
void DUIOrientation::Start() { _currDeviceOrientation = engine::Screen::deviceOrientation(); }

void DUIOrientation::Update() {
    const DeviceOrientation reading = engine::Screen::deviceOrientation();
    if (reading == _currDeviceOrientation) return;
    // The old reading must be saved before it is overwritten, since it supplies the start angle of
    // the turn.
    _prevDeviceOrientation = _currDeviceOrientation;
    _currDeviceOrientation = reading;
    TweenUIOrientation(_prevDeviceOrientation, _currDeviceOrientation);
}
