#pragma once

#include "engine/Vector.h"
#include "engine/core/Behaviour.h"
#include "engine/render/LineRenderer.h"

namespace Nimbo::Vellic::Logic {

// A drip hanging from a stroke: a two-vertex line whose lower end runs down towards its target
// point while its end width eases towards its target width. It never stops easing; it converges.
class PaintLine : public engine::Behaviour {
public:
    engine::Ref<engine::LineRenderer> lineRenderer;
    bool isLerping = false;
    float startWidth = 0, endWidth = 0, targetWidth = 0;
    float widthLerpSpeed = 0, moveLerpSpeed = 0;
    engine::Vector3 firstPoint, secondPoint, targetPoint;

    void SetWidthDetails(float start, float target);
    void SetPointsDetails(engine::Vector3 first, engine::Vector3 target);
    void SetMoveLerpSpeed(float speed) { moveLerpSpeed = speed; }
    void SetWidthLerpSpeed(float speed) { widthLerpSpeed = speed; }
    void Begin();
    engine::LineRenderer* GetLineRenderer();

protected:
    void Update() override;
};

}  // namespace Nimbo::Vellic::Logic
