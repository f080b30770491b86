#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

class Transform;

// Fades, disables and hides from pointers everything under its object at once. Groups multiply
// down the tree unless one ignores its parents.
class CanvasGroup : public Behaviour {
public:
    float alpha() const { return m_Alpha; }
    void alpha(float value) { m_Alpha = value < 0 ? 0 : (value > 1 ? 1 : value); }
    bool interactable() const { return m_Interactable; }
    void interactable(bool value) { m_Interactable = value; }
    bool blocksRaycasts() const { return m_BlocksRaycasts; }
    void blocksRaycasts(bool value) { m_BlocksRaycasts = value; }
    bool ignoreParentGroups() const { return m_IgnoreParentGroups; }
    void ignoreParentGroups(bool value) { m_IgnoreParentGroups = value; }

    // Whether the groups at and above a transform let controls be used.
    static bool AllowsInteraction(const Transform* transform);

private:
    float m_Alpha = 1;
    bool m_Interactable = true;
    bool m_BlocksRaycasts = true;
    bool m_IgnoreParentGroups = false;
};

}  // namespace engine
