#pragma once

#include "engine/core/Behaviour.h"

namespace Nimbo::Vellic::Logic {

// Holds the kit's audio sources on an object kept across screens, so sounds go on through a
// screen change. A later holder, brought by the next screen, destroys itself.
class AudioSources : public engine::Behaviour {
public:
    static AudioSources* instance() { return s_Instance.Get(); }

protected:
    void Awake() override;

private:
    static inline engine::Ref<AudioSources> s_Instance;
};

}  // namespace Nimbo::Vellic::Logic
