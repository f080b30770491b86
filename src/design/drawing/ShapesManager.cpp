/*
 * Keeps the first instance across scene loads and destroys the object of a later one.
 */
#include "design/drawing/ShapesManager.h"

namespace Nimbo::Vellic::Logic {

void ShapesManager::Awake() {
    if (s_Instance && s_Instance.Get() != this) {
        Destroy(gameObject());
        return;
    }
    s_Instance = this;
    DontDestroyOnLoad(gameObject());
}

}  // namespace Nimbo::Vellic::Logic
