#pragma once

namespace engine {

enum class Ease {
    Linear = 0,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuint, OutQuint, InOutQuint,
    OutElastic,
    InBounce, OutBounce, InOutBounce,
    InBack, OutBack, InOutBack,
};

// Ease curves over progress 0..1: 0 at 0 and 1 at 1; elastic and back curves overshoot between.
class Easing {
public:
    static float Evaluate(Ease ease, float t);
};

}  // namespace engine
