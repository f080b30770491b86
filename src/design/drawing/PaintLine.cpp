/*
 * Animates a drip by moving its second vertex and end width a fraction of the way to their targets
 * on each update. The widths and points must be set before Begin, which shows the starting state
 * and switches the updates on.
 */
#include "design/drawing/PaintLine.h"

#include "engine/Mathf.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace Nimbo::Vellic::Logic {

void PaintLine::SetWidthDetails(float start, float target) {
    startWidth = endWidth = start;
    targetWidth = target;
}

void PaintLine::SetPointsDetails(engine::Vector3 first, engine::Vector3 target) {
    // Both ends start at the same place, so the drip has no length until Update moves the second.
    firstPoint = secondPoint = first;
    targetPoint = target;
}

engine::LineRenderer* PaintLine::GetLineRenderer() {
    if (!lineRenderer) lineRenderer = GetComponent<engine::LineRenderer>();
    return lineRenderer.Get();
}

void PaintLine::Begin() {
    if (engine::LineRenderer* line = GetLineRenderer()) {
        line->positionCount(2);
        line->SetPosition(0, firstPoint);
        line->SetPosition(1, secondPoint);
        line->startWidth(startWidth);
        line->endWidth(endWidth);
    }
    isLerping = true;
}

void PaintLine::Update() {
    if (!isLerping) return;
    const float dt = engine::Time::smoothDeltaTime();
    const float move = moveLerpSpeed * dt;
    // The fraction applies to what is left: at speed 6 and a frame of 0.02 s it is 0.12, so a
    // distance of 1 shrinks to 0.88.
    secondPoint.x = engine::Mathf::Lerp(secondPoint.x, targetPoint.x, move);
    secondPoint.y = engine::Mathf::Lerp(secondPoint.y, targetPoint.y, move);
    endWidth = engine::Mathf::Lerp(endWidth, targetWidth, widthLerpSpeed * dt);
    if (engine::LineRenderer* line = GetLineRenderer()) {
        line->SetPosition(1, secondPoint);
        line->startWidth(startWidth);
        line->endWidth(endWidth);
    }
}

}  // namespace Nimbo::Vellic::Logic
