#pragma once

#include "engine/core/Behaviour.h"

namespace Nimbo::Vellic::Logic {

// The drawing's canvas, one kept across screens. A later one, brought by the next screen, hands
// the kept canvas that screen's main camera when the kept one's camera went with the old screen,
// then destroys itself.
class DrawCanvas : public engine::Behaviour {
public:
    static DrawCanvas* instance() { return s_Instance.Get(); }

protected:
    void Awake() override;
    // The duplicate waits for Start: the new screen's main camera may be made after it.
    void Start() override;

private:
    static inline engine::Ref<DrawCanvas> s_Instance;
    bool m_Duplicate = false;
};

}  // namespace Nimbo::Vellic::Logic
