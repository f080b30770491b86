#pragma once

#include "engine/Vector.h"
#include "engine/ui/RectTransform.h"

class RectTransformUtil {
public:
    RectTransformUtil() = delete;

    // The pointer in the container's units, measured from its centre, for a container that
    // covers the whole screen.
    static engine::Vector3 MousePointToAnchoredPosition(const engine::RectTransform* container);
};
