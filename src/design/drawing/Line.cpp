#include "design/drawing/Line.h"

#include "design/drawing/BezierPath.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Nimbo::Vellic::Logic {

namespace {

// How far the control points reach towards the neighbouring points.
constexpr float kSmoothingScale = 0.3f;

}  // namespace

void Line::Init() {
    points.clear();
    lineRenderer = GetComponent<engine::LineRenderer>();
    if (auto* rect = dynamic_cast<engine::RectTransform*>(transform())) rect->anchoredPosition({0, 0});
    if (lineRenderer) {
        lineRenderer->startWidth(startWidth);
        lineRenderer->endWidth(endWidth);
    }
}

void Line::AddPoint(engine::Vector3 point) {
    if (!lineRenderer) return;
    point.z = pointZPosition;
    if (points.size() >= 2 && (point - points.back()).magnitude() < offsetBetweenPoints) return;
    points.push_back(point);
    lineRenderer->positionCount(static_cast<int>(points.size()));
    lineRenderer->SetPosition(static_cast<int>(points.size()) - 1, point);
    if (useBezier) BezierInterpolate();
}

void Line::BezierInterpolate() {
    Utility::BezierPath path;
    path.Interpolate(points, kSmoothingScale);
    path.GetDrawingPoints2(bezierDrawingPoints);
    if (!lineRenderer) return;
    lineRenderer->SetPositions(bezierDrawingPoints);
}

void Line::SetWidth(float start, float end) {
    startWidth = start;
    endWidth = end;
    if (lineRenderer) {
        lineRenderer->startWidth(start);
        lineRenderer->endWidth(end);
    }
}

void Line::SetColor(const engine::Gradient& gradient) {
    color = gradient;
    if (lineRenderer) lineRenderer->colorGradient(gradient);
}

void Line::SetSortingOrder(int order) {
    sortingOrder = order;
    if (lineRenderer) lineRenderer->sortingOrder(order);
}

}  // namespace Nimbo::Vellic::Logic
