#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Resources.h"

namespace Nimbo::Vellic::Logic {

// Makes, when it wakes, the managers a screen needs that no earlier screen left behind: every
// template in values without an object of its name gets a copy at the origin under that name.
class SingletonManager : public engine::Behaviour {
public:
    bool enableManagers = false;
    std::vector<const engine::Template*> values;

    // A template's name: the last part of its resource path ("Prefabs/ShapesManager" is
    // "ShapesManager").
    static std::string TemplateName(const engine::Template& value);

protected:
    void Awake() override;
};

}  // namespace Nimbo::Vellic::Logic
