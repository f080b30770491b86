/*
 * Gives a mesh a material with no shader when none was assigned, so colour writes have a target.
 */
#include "ui/PresetAnimation/TextMesh.h"

void TextMesh::Awake() {
    if (!material) material = engine::New<engine::Material>(static_cast<engine::Shader*>(nullptr));
}
