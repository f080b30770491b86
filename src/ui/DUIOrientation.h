#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/input/DeviceOrientation.h"

// Keeps chosen UI objects upright when the device turns: objects tagged "DUIOrientation" are
// turned about their local z axis to the angle of the device orientation, at once or by a 0.3 s
// turn. The layout itself never changes. One follower watches the device once enabled.
class DUIOrientation : public engine::Behaviour {
public:
    static inline const std::string DUIOrientation_Tag = "DUIOrientation";
    static inline const std::string Untagged = "Untagged";

    static inline engine::Ref<DUIOrientation> _instance;
    engine::DeviceOrientation _prevDeviceOrientation = engine::DeviceOrientation::Unknown;
    engine::DeviceOrientation _currDeviceOrientation = engine::DeviceOrientation::Unknown;

    // True makes the follower (on a new object "[DUIOrientation]" when there is none) and enables
    // it; false disables one that exists.
    static void SetEnable(bool enable);
    static void Add(engine::GameObject* go);
    static void Remove(engine::GameObject* go);

    // Portrait 0, upside down 180, landscape left -90, landscape right 90; -1 for the rest, which
    // every operation below ignores as a target.
    static float DeviceOrientationToAngle(engine::DeviceOrientation orientation);

    static void SetUIOrientation(engine::DeviceOrientation to);
    static void SetCurrentUIOrientation();
    static void TweenUIOrientation(engine::DeviceOrientation from, engine::DeviceOrientation to);
    static void SetTargetUIOrientation(engine::GameObject* target, engine::DeviceOrientation to);
    static void SetTargetsUIOrientation(const std::vector<engine::GameObject*>& targets, engine::DeviceOrientation to);
    static void TweenTargetUIOrientation(engine::GameObject* target, engine::DeviceOrientation from,
                                         engine::DeviceOrientation to);
    // The array is fixed when the turn starts; the start angle is the same for every object.
    static void TweenTargetsUIOrientation(const std::vector<engine::GameObject*>& targets, engine::DeviceOrientation from,
                                          engine::DeviceOrientation to);

protected:
    void Start() override;
    void Update() override;

private:
    // Tagged active objects not already at the orientation's angle.
    static std::vector<engine::GameObject*> Turnable(float angle);
};
