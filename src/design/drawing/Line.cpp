/*
 * Turns a stream of pointer positions into a drawn stroke, filtering them by distance and
 * rebuilding a smoothed curve from the whole list at each kept point. Init must find the line
 * renderer before AddPoint can keep anything. The setters store each value as well as passing it
 * to the renderer, because the drips spawned along the way copy material, colour, width and order
 * from the stroke. The materials, the board reference and the smoothing buffer are shared by all
 * strokes.
 */
#include "design/drawing/Line.h"

#include "design/drawing/BezierPath.h"

#include <map>
#include <random>

#include "design/drawing/GameManager.h"
#include "design/drawing/PaintLine.h"
#include "engine/core/Time.h"
#include "engine/graphics/BuiltinKernels.h"
#include "engine/graphics/Shader.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Nimbo::Vellic::Logic {

namespace {

// How far the control points reach towards the neighbouring points.
constexpr float kSmoothingScale = 0.3f;

// Uniform in [low, high).
float RandomRange(float low, float high) {
    static std::mt19937 generator{std::random_device{}()};
    return std::uniform_real_distribution<float>(low, high)(generator);
}

}  // namespace

void Line::Awake() {
    if (!gameManager) gameManager = engine::Component::FindObjectOfType<GameManager>();
    // Starts the drip clock now, so the first drip comes no sooner than one interval after the
    // stroke begins.
    previousTime = engine::Time::time();
    Init();
}

// Created on first use and shared, so changing its properties would alter every stroke that uses
// it.
engine::Material* Line::DefaultMaterial() {
    static engine::Ref<engine::Material> shared;
    if (!shared) shared = engine::New<engine::Material>(engine::Shader::Find(engine::BuiltinKernels::kSpritesDefault));
    return shared.Get();
}

engine::Material* Line::TiledMaterial(engine::Texture* texture) {
    static std::map<const engine::Texture*, engine::Ref<engine::Material>> byTexture;
    engine::Ref<engine::Material>& material = byTexture[texture];
    // A picture made where a destroyed one lay finds that one's material without a texture.
    if (!material || material->mainTexture() != texture) {
        material = engine::New<engine::Material>(engine::Shader::Find(engine::BuiltinKernels::kSpritesDefault));
        material->mainTexture(texture);
    }
    return material.Get();
}

void Line::SetMaterial(engine::Material* newMaterial) {
    material = newMaterial;
    if (lineRenderer) lineRenderer->material(newMaterial);
}

void Line::Init() {
    if (!material) material = DefaultMaterial();
    // Release decides by the number of points, so a stroke must start with none.
    points.clear();
    lineRenderer = GetComponent<engine::LineRenderer>();
    if (auto* rect = dynamic_cast<engine::RectTransform*>(transform())) rect->anchoredPosition({0, 0});
    if (lineRenderer) {
        lineRenderer->material(material.Get());
        lineRenderer->startWidth(startWidth);
        lineRenderer->endWidth(endWidth);
    }
}

void Line::AddPoint(engine::Vector3 point) {
    if (!lineRenderer) return;
    // Depth is set before the distance test, so only x and y differences count.
    point.z = pointZPosition;
    // With the offset at 0.05 and the last point at x = 1.00, a point at 1.03 is dropped and one
    // at 1.06 is kept. The first two are kept at any distance, so a still finger reaches two
    // points and no more, which the release handles as a dot.
    if (points.size() >= 2 && (point - points.back()).magnitude() < offsetBetweenPoints) return;
    points.push_back(point);
    // Tested only for kept points, so a resting finger makes no drips. After a drip at 2.00 s, a
    // point at 2.10 s makes none and one at 2.16 s does.
    if (createPaintLines && engine::Time::time() - previousTime >= kPaintLineInterval) {
        previousTime = engine::Time::time();
        CreatePaintLine(point);
    }
    // The count has to grow first, so that the index written next exists.
    lineRenderer->positionCount(static_cast<int>(points.size()));
    lineRenderer->SetPosition(static_cast<int>(points.size()) - 1, point);
    if (useBezier) BezierInterpolate();
}

// Works over all points each time, so the cost of a kept point grows with the stroke's length.
void Line::BezierInterpolate() {
    Utility::BezierPath path;
    path.Interpolate(points, kSmoothingScale);
    path.GetDrawingPoints2(bezierDrawingPoints);
    if (!lineRenderer) return;
    lineRenderer->SetPositions(bezierDrawingPoints);
}

void Line::CreatePaintLine(engine::Vector3 point) {
    if (!paintLinePrefab) return;
    engine::Ref<engine::GameObject> drip = engine::Instantiate(paintLinePrefab, transform());
    if (!drip) return;
    drip->Name("PaintLine");
    if (auto* rect = dynamic_cast<engine::RectTransform*>(drip->transform())) rect->anchoredPosition({0, 0});
    auto* paint = drip->GetComponent<PaintLine>();
    if (!paint) return;
    if (engine::LineRenderer* renderer = paint->GetLineRenderer()) {
        renderer->material(material.Get());
        renderer->colorGradient(color);
        renderer->sortingOrder(sortingOrder);
        // Drips follow the tool's edge style: without rounded edges their ends are cut flat as
        // well.
        if (gameManager && gameManager->currentTool && !gameManager->currentTool->roundedEdges) renderer->numCapVertices(0);
    }
    const float drop = RandomRange(0.2f, 1.3f);
    const float w = startWidth;
    // Both widths scale with the stroke. At a width of 0.2 the drip starts between 0.04 and 0.14
    // and aims for 0.02 to 0.08; the ranges overlap, so some drips widen as they run.
    const float start = RandomRange(0.2f * w, 0.7f * w);
    const float target = RandomRange(0.1f * w, 0.4f * w);
    const float speed = RandomRange(0.1f, 6.0f);
    // One speed drives both, so width and length approach their targets at the same rate.
    paint->SetWidthLerpSpeed(speed);
    paint->SetMoveLerpSpeed(speed);
    paint->SetWidthDetails(start, target);
    paint->SetPointsDetails(point, point - engine::Vector3{0, drop, 0});
    // Comes last because Begin copies the stored points and widths to the renderer.
    paint->Begin();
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
