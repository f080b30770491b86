#pragma once

#include <vector>

#include "engine/Vector.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Resources.h"
#include "engine/graphics/Material.h"
#include "engine/render/Gradient.h"
#include "engine/render/LineRenderer.h"

namespace Nimbo::Vellic::Logic {

class GameManager;

// One finger stroke while it is drawn: the kept touch points (a point closer than
// offsetBetweenPoints to the last kept one is dropped, except the second) and, with useBezier,
// the whole stroke smoothed again on every kept point and handed to the line renderer; with
// createPaintLines a drip grows at a kept point at most every 0.15 s. Removing the component when
// the finger lifts freezes the stroke as drawn.
class Line : public engine::Behaviour {
public:
    engine::Ref<engine::Material> material;
    engine::Gradient color = engine::Gradient::TwoColors(engine::Color::white(), engine::Color::white());
    engine::Ref<engine::LineRenderer> lineRenderer;
    const engine::Template* paintLinePrefab = nullptr;
    float startWidth = 0.2f;
    float endWidth = 0.2f;
    float offsetBetweenPoints = 0.05f;
    float pointZPosition = 0;
    int sortingOrder = 0;
    bool useBezier = true;
    bool createPaintLines = false;
    std::vector<engine::Vector3> points;
    float previousTime = 0;

    // The board, found when the first stroke is made (again once it went).
    static inline engine::Ref<GameManager> gameManager;
    // The last smoothed point list of any stroke; its storage is reused by the next smoothing.
    static inline std::vector<engine::Vector3> bezierDrawingPoints;

    void Init();
    void AddPoint(engine::Vector3 point);
    void SetMaterial(engine::Material* newMaterial);
    void SetWidth(float start, float end);
    void SetColor(const engine::Gradient& gradient);
    void SetSortingOrder(int order);
    int GetPointsCount() const { return static_cast<int>(points.size()); }
    void BezierInterpolate();
    // A drip from the point; nothing without a drip template.
    void CreatePaintLine(engine::Vector3 point);

    static constexpr float kPaintLineInterval = 0.15f;

    // The "Sprites/Default" material strokes share when none is set, and the one per picture that
    // tiling strokes share.
    static engine::Material* DefaultMaterial();
    static engine::Material* TiledMaterial(engine::Texture* texture);

protected:
    void Awake() override;
};

}  // namespace Nimbo::Vellic::Logic
