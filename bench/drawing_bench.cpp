// The drawing kit: the stroke smoothing (each kept point smooths the whole stroke again, so the
// last point of a long stroke is the most expensive one), a whole phone-sized page drawn, a fill
// tap, and undo and redo in a long history. bench/compare/drawing_compare.sh draws the same page
// and fill with ImageMagick.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "design/drawing/BezierPath.h"
#include "design/drawing/DrawingPictures.h"
#include "design/drawing/History.h"
#include "design/drawing/Line.h"
#include "engine/core/ThreadPool.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/host/ScreenshotFile.h"
#include "engine/render/Camera.h"
#include "engine/render/Collider2D.h"
#include "engine/render/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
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

// --- A whole page ----------------------------------------------------------------------------------

namespace {

using engine::Vector2;

constexpr int kWidth = 1080, kHeight = 1920;
// World units are 100 pixels, with the origin at the page's centre, as on the drawing board.
constexpr float kHalfHeight = 9.6f;
// The part a fill tap hits (its centre, in pixels from the top left, is printed for the comparison).
constexpr int kFilledPart = 20;

double LoadAverage() {
    std::ifstream file("/proc/loadavg");
    double load = 0;
    file >> load;
    return load;
}

// A phone-sized page: 40 filled parts (polygons with colliders), 200 strokes of 100 points
// 20 pixels wide and 50 stamps, drawn by a drawing camera into a 1080x1920 picture. The same page
// can be written as an ImageMagick drawing (MVG) for the side-by-side comparison.
struct Page {
    Page() {
        auto cameraGo = engine::New<engine::GameObject>("DrawCamera");
        cameraGo->transform()->position({0, 0, -10});
        camera = cameraGo->AddComponent<engine::Camera>();
        camera->orthographic(true);
        camera->orthographicSize(kHalfHeight);
        camera->backgroundColor({0.97f, 0.96f, 0.92f, 1});
        target = engine::New<engine::RenderTexture>(kWidth, kHeight, 0);
        camera->targetTexture(target.Get());

        std::mt19937 random(7);
        auto uniform = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(random); };
        for (int i = 0; i < 40; ++i) {
            Part part;
            part.at = {uniform(-4.4f, 4.4f), uniform(-8, 8)};
            const int corners = 3 + i % 6;
            const float radius = uniform(0.6f, 1.2f);
            for (int k = 0; k < corners; ++k) {
                const float a = 6.2831853f * static_cast<float>(k) / static_cast<float>(corners);
                part.polygon.push_back({radius * std::cos(a), radius * std::sin(a)});
            }
            part.color = {uniform(0, 1), uniform(0, 1), uniform(0, 1), 1};
            auto go = engine::New<engine::GameObject>("Part" + std::to_string(i));
            go->transform()->position({part.at.x, part.at.y, 0});
            auto* renderer = go->AddComponent<engine::SpriteRenderer>();
            sprites.push_back(DrawingPictures::Part(part.polygon));
            renderer->sprite(sprites.back().Get());
            renderer->color(part.color);
            renderer->sortingOrder(i);
            go->AddComponent<engine::PolygonCollider2D>()->points(part.polygon);
            parts.push_back(part);
        }
        for (int i = 0; i < 200; ++i) {
            Stroke stroke;
            Vector2 p{uniform(-5, 5), uniform(-9, 9)};
            float heading = uniform(0, 6.2831853f);
            for (int k = 0; k < 100; ++k) {
                stroke.points.push_back(p);
                heading += uniform(-0.3f, 0.3f);
                p = p + Vector2{0.06f * std::cos(heading), 0.06f * std::sin(heading)};
            }
            stroke.color = {uniform(0, 1), uniform(0, 1), uniform(0, 1), 1};
            auto go = engine::New<engine::GameObject>("Line");
            auto* line = go->AddComponent<engine::LineRenderer>();
            std::vector<engine::Vector3> positions;
            for (Vector2 q : stroke.points) positions.push_back({q.x, q.y, 0});
            line->SetPositions(positions);
            line->startWidth(0.2f);
            line->endWidth(0.2f);
            line->colorGradient(engine::Gradient::TwoColors(stroke.color, stroke.color));
            line->sortingOrder(100 + i);
            strokes.push_back(stroke);
        }
        for (int i = 0; i < 50; ++i) {
            Stamp stamp{{uniform(-5, 5), uniform(-9, 9)}, {uniform(0, 1), uniform(0, 1), uniform(0, 1), 1}};
            auto go = engine::New<engine::GameObject>("Stamp");
            go->transform()->position({stamp.at.x, stamp.at.y, 0});
            auto* renderer = go->AddComponent<engine::SpriteRenderer>();
            renderer->sprite(DrawingPictures::Star());
            renderer->color(stamp.color);
            renderer->sortingOrder(400 + i);
            stamps.push_back(stamp);
        }
    }

    static Vector2 Pixel(Vector2 world) { return {kWidth / 2.0f + 100 * world.x, kHeight / 2.0f - 100 * world.y}; }
    static std::string Rgb(engine::Color c) {
        char text[32];
        std::snprintf(text, sizeof text, "#%02x%02x%02x", static_cast<int>(c.r * 255), static_cast<int>(c.g * 255),
                      static_cast<int>(c.b * 255));
        return text;
    }
    // The same page as an ImageMagick drawing: filled polygons, round-capped polylines, stars.
    void WriteMvg(const std::string& path) const {
        std::ofstream out(path);
        out << "viewbox 0 0 " << kWidth << " " << kHeight << "\n";
        auto polygon = [&](Vector2 at, const std::vector<Vector2>& points, engine::Color color, float scale) {
            out << "fill '" << Rgb(color) << "' stroke '#262626' stroke-width 3 polygon";
            for (Vector2 q : points) {
                const Vector2 p = Pixel(at + q * scale);
                out << " " << p.x << "," << p.y;
            }
            out << "\n";
        };
        for (const Part& part : parts) polygon(part.at, part.polygon, part.color, 1);
        out << "fill none stroke-linecap round stroke-linejoin round stroke-width 20\n";
        for (const Stroke& stroke : strokes) {
            out << "stroke '" << Rgb(stroke.color) << "' polyline";
            for (Vector2 q : stroke.points) {
                const Vector2 p = Pixel(q);
                out << " " << p.x << "," << p.y;
            }
            out << "\n";
        }
        std::vector<Vector2> star;
        for (int k = 0; k < 10; ++k) {
            const float a = 1.5707963f + 3.1415926f * static_cast<float>(k) / 5;
            const float r = k % 2 == 0 ? 0.46f : 0.19f;
            star.push_back({r * std::cos(a), r * std::sin(a)});
        }
        out << "stroke none stroke-width 0\n";
        for (const Stamp& stamp : stamps) polygon(stamp.at, star, stamp.color, 1);
    }

    struct Part {
        Vector2 at;
        std::vector<Vector2> polygon;
        engine::Color color;
    };
    struct Stroke {
        std::vector<Vector2> points;
        engine::Color color;
    };
    struct Stamp {
        Vector2 at;
        engine::Color color;
    };
    engine::TestHost host;
    engine::Camera* camera = nullptr;
    engine::Ref<engine::RenderTexture> target;
    std::vector<engine::Ref<engine::Sprite>> sprites;
    std::vector<Part> parts;
    std::vector<Stroke> strokes;
    std::vector<Stamp> stamps;
};

// One frame of the page. With $LUMORA_DRAWING_MVG set, the page is also written there as an
// ImageMagick drawing, and the picture as a PNG beside it, for bench/compare/drawing_compare.sh.
void BM_DrawPage1080x1920(benchmark::State& state) {
    Page page;
    page.camera->Render();
    if (const char* mvg = std::getenv("LUMORA_DRAWING_MVG")) {
        page.WriteMvg(mvg);
        const auto pixels = page.target->Pixels();
        engine::SaveScreenshot(std::vector<engine::Color32>(pixels.begin(), pixels.end()), kWidth, kHeight,
                               std::string(mvg) + ".png", "drawing_bench");
    }
    // A camera redraws only what changed in its own texture; two textures taken in turn make every
    // frame a whole page, as after a page switch or a pan.
    engine::Ref<engine::RenderTexture> other = engine::New<engine::RenderTexture>(kWidth, kHeight, 0);
    int frame = 0;
    for (auto _ : state) {
        engine::RenderTexture* target = frame++ % 2 ? page.target.Get() : other.Get();
        page.camera->targetTexture(target);
        page.camera->Render();
        benchmark::DoNotOptimize(target->Pixels().data());
    }
    state.counters["threads"] = engine::ThreadPool::Shared().threadCount();
    state.counters["load1"] = LoadAverage();
}
BENCHMARK(BM_DrawPage1080x1920)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// A fill tap: the part under the finger is picked among the page's colliders, takes its new
// colour, and the frame is drawn (the camera draws again the rows where that part lies).
void BM_FillTap(benchmark::State& state) {
    Page page;
    const Vector2 at = page.parts[kFilledPart].at;
    int tap = 0;
    for (auto _ : state) {
        engine::Collider2D* hit = engine::Physics2D::OverlapPoint(at);
        if (hit) hit->GetComponent<engine::SpriteRenderer>()->color(tap++ % 2 ? engine::Color::white() : engine::Color::red());
        page.camera->Render();
        benchmark::DoNotOptimize(page.target->Pixels().data());
    }
    const Vector2 pixel = Page::Pixel(at);
    state.counters["tap_x"] = pixel.x;
    state.counters["tap_y"] = pixel.y;
    state.counters["load1"] = LoadAverage();
}
BENCHMARK(BM_FillTap)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// Undo and redo of the newest of 1000 strokes in a page's history (the buttons refreshed each
// time), without drawing.
void BM_UndoRedoAmong1000Strokes(benchmark::State& state) {
    engine::TestHost host;
    engine::New<engine::GameObject>("UndoButton")->AddComponent<engine::Button>();
    engine::New<engine::GameObject>("RedoButton")->AddComponent<engine::Button>();
    auto* history = engine::New<engine::GameObject>("Contents")->AddComponent<Nimbo::Vellic::Logic::History>();
    for (int i = 0; i < 1000; ++i) {
        auto go = engine::New<engine::GameObject>("Line");
        go->AddComponent<engine::LineRenderer>();
        history->AddToPool({Nimbo::Vellic::Logic::History::Element::EType::Object, go->transform(), {}, i + 1});
    }
    for (auto _ : state) {
        history->UnDo();
        history->Redo();
    }
    state.counters["pool"] = history->GetPoolSize();
    state.counters["load1"] = LoadAverage();
}
BENCHMARK(BM_UndoRedoAmong1000Strokes)->Unit(benchmark::kMicrosecond);

}  // namespace
