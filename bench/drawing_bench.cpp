// The drawing kit's stroke smoothing: each kept point smooths the whole stroke again, so the last
// point of a long stroke is the most expensive one.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "design/drawing/BezierPath.h"
#include "design/drawing/Line.h"
#include "engine/core/GameObject.h"
#include "engine/host/TestHost.h"
#include "engine/render/LineRenderer.h"

namespace {

using engine::Vector3;

// A wavy finger stroke in board units whose points lie 0.2 apart (a quick finger at 60 frames a
// second), far enough for the smoothing to cut every curve between them.
std::vector<Vector3> WavyStroke(int count) {
    std::vector<Vector3> points;
    points.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const float x = 0.2f * static_cast<float>(i);
        points.push_back({x, 1.5f * std::sin(x * 0.7f), 0});
    }
    return points;
}

// The smoothing alone: control points and the subdivided curve of all 1000 kept points.
void BM_SmoothWholeStroke(benchmark::State& state) {
    const std::vector<Vector3> points = WavyStroke(static_cast<int>(state.range(0)));
    std::vector<Vector3> drawn;
    for (auto _ : state) {
        Nimbo::Vellic::Utility::BezierPath path;
        path.Interpolate(points, 0.3f);
        path.GetDrawingPoints2(drawn);
        benchmark::DoNotOptimize(drawn.data());
    }
    state.counters["drawn_points"] = static_cast<double>(drawn.size());
}
BENCHMARK(BM_SmoothWholeStroke)->Arg(1000)->Unit(benchmark::kMillisecond);

// The last point of a 1000-point stroke fed point by point into a stroke on a line renderer:
// the point, the whole-stroke smoothing and the renderer's new vertices.
void BM_LastPointOfStroke(benchmark::State& state) {
    engine::TestHost host;
    const std::vector<Vector3> points = WavyStroke(static_cast<int>(state.range(0)));
    auto go = engine::New<engine::GameObject>("Line");
    go->AddComponent<engine::LineRenderer>();
    auto* line = go->AddComponent<Nimbo::Vellic::Logic::Line>();
    for (std::size_t i = 0; i + 1 < points.size(); ++i) line->AddPoint(points[i]);
    for (auto _ : state) {
        line->AddPoint(points.back());
        state.PauseTiming();
        line->points.pop_back();
        state.ResumeTiming();
    }
    state.counters["kept_points"] = static_cast<double>(line->GetPointsCount() + 1);
}
BENCHMARK(BM_LastPointOfStroke)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
