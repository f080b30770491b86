#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/host/TestHost.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"

namespace {

using namespace engine;

// A line keeps its triangles between frames: whatever changes what it shows (its points, widths,
// colours, its object when it lies in its object's space, or the camera) must show in the next
// frame, and two cameras drawing it each see their own view.
struct TwoCameras {
    TwoCameras() {
        for (int i = 0; i < 2; ++i) {
            targets[i] = New<RenderTexture>(20, 20, 0);
            auto go = New<GameObject>("Camera" + std::to_string(i));
            go->transform()->position({0, 0, -10});
            cameras[i] = go->AddComponent<Camera>();
            cameras[i]->orthographicSize(i == 0 ? 5.0f : 2.5f);  // the second sees twice as close
            cameras[i]->backgroundColor(Color::black());
            cameras[i]->targetTexture(targets[i].Get());
        }
        auto go = New<GameObject>("Line");
        line = go->AddComponent<LineRenderer>();
        line->SetPositions({{-5, 0, 0}, {5, 0, 0}});
        line->startWidth(1);
        line->endWidth(1);
    }
    Color32 At(int camera, int x, int y) const { return targets[camera]->Pixels()[static_cast<std::size_t>(y) * 20 + x]; }
    void Render() {
        for (Camera* camera : cameras) camera->Render();
    }

    TestHost host;
    Ref<RenderTexture> targets[2];
    Camera* cameras[2] = {};
    LineRenderer* line = nullptr;
};

TEST(LineRendererTest, EveryChangeOfTheLineOrItsViewShowsInTheNextFrame) {
    TwoCameras s;
    for (int frame = 0; frame < 2; ++frame) {
        s.Render();
        EXPECT_EQ(s.At(0, 10, 10).r, 255) << "frame " << frame;
        EXPECT_EQ(s.At(0, 10, 11).r, 0) << "one unit wide is two pixels for the first camera";
        EXPECT_EQ(s.At(1, 10, 11).r, 255) << "and four for the second";
    }

    s.line->SetPosition(1, {5, 4, 0});
    s.Render();
    EXPECT_EQ(s.At(0, 19, 17).r, 255) << "a moved point";

    s.line->startWidth(4);
    s.line->endWidth(4);
    s.Render();
    EXPECT_EQ(s.At(0, 2, 12).r, 255) << "a wider line";

    s.line->colorGradient(Gradient::TwoColors(Color::green(), Color::green()));
    s.Render();
    EXPECT_EQ(s.At(0, 10, 14).g, 255) << "a new colour";
    EXPECT_EQ(s.At(0, 10, 14).r, 0);

    s.line->useWorldSpace(false);
    s.line->transform()->position({0, -3, 0});
    s.Render();
    EXPECT_EQ(s.At(0, 2, 12).g, 0) << "the object moved the line down";
    EXPECT_EQ(s.At(0, 2, 5).g, 255);

    s.cameras[0]->transform()->position({0, -3, -10});
    s.Render();
    EXPECT_EQ(s.At(0, 2, 11).g, 255) << "the camera followed it";
}

}  // namespace
