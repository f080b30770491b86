#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"

namespace Nimbo::Vellic::Logic {

// The drawing pages of the process and the current page's index. One instance is kept across
// screens; a later one destroys itself.
class ShapesManager : public engine::Behaviour {
public:
    struct Shape {
        bool showContents = true;
        // The page's template until the canvas makes its copy, which then stands in page.
        const engine::Template* gamePrefab = nullptr;
        engine::Ref<engine::GameObject> page;
    };

    std::vector<Shape> shapes;
    int lastSelectedShape = 0;

    static ShapesManager* instance() { return s_Instance.Get(); }

protected:
    void Awake() override;

private:
    static inline engine::Ref<ShapesManager> s_Instance;
};

}  // namespace Nimbo::Vellic::Logic
