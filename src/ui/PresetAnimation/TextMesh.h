#pragma once

#include <string>

#include "engine/Object.h"
#include "engine/core/Behaviour.h"
#include "engine/graphics/Material.h"

// A text drawn in the world through its own material, whose colour the preset animations beat.
class TextMesh : public engine::Behaviour {
public:
    std::string text;
    // The renderer's own material copy; made with the mesh.
    engine::Ref<engine::Material> material;

protected:
    void Awake() override;
};
