#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

// Clips everything under its object to its rectangle. The graphic on a Mask's own object is
// drawn only with showMaskGraphic; a RectMask2D has no graphic of its own.
class RectMask2D : public Behaviour {};

class Mask : public Behaviour {
public:
    bool showMaskGraphic() const { return m_ShowMaskGraphic; }
    void showMaskGraphic(bool value) { m_ShowMaskGraphic = value; }

private:
    bool m_ShowMaskGraphic = true;
};

}  // namespace engine
