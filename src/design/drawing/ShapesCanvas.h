#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/Text.h"

namespace Nimbo::Vellic::Logic {

// Holds the copies of the drawing pages. One canvas is kept across screens; a later one hands the
// kept canvas the scene's camera and its page-order text, then destroys itself.
class ShapesCanvas : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> shapesContainer;
    static inline engine::Ref<engine::Text> shapeOrder;
    // shapeOrder, found as the object named "ShapeOrder" when not set (the board that carries it
    // may come after the canvas started).
    static engine::Text* ShapeOrder();

    static ShapesCanvas* instance() { return s_Instance.Get(); }

protected:
    void Awake() override;
    void Start() override;

private:
    void MakePages();

    static inline engine::Ref<ShapesCanvas> s_Instance;
    bool m_Duplicate = false;
};

}  // namespace Nimbo::Vellic::Logic
