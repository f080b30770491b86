/*
 * Lets one audio holder live on: Awake destroys the object of any holder KeepFirstInstance turns
 * down.
 */
#include "design/drawing/AudioSources.h"

#include "design/drawing/KeptInstance.h"
#include "engine/core/GameObject.h"

namespace Nimbo::Vellic::Logic {

void AudioSources::Awake() {
    if (!KeepFirstInstance(s_Instance, this)) Destroy(gameObject());
}

}  // namespace Nimbo::Vellic::Logic
