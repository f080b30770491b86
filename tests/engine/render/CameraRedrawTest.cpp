/*
 * Compares a camera that redraws part of its texture with a fresh camera that draws the same view
 * whole. Board builds the scene and offers both pictures: Drawn goes through the long-lived camera
 * and its target, Whole through a new camera and a new texture. The first test makes one change
 * after another and expects equal pixels each time. The second writes marks into the target to
 * find out which rows were really drawn again.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture2D.h"
#include "engine/host/TestHost.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"

// A camera drawing into its own texture draws again only the rows where its commands changed.
// Whatever changes between frames must still show in the next one exactly as a whole draw shows it.
namespace {

using namespace engine;

// The camera's size of 4.8 is half its height in units, so 9.6 units fall on 96 rows: 10 pixels
// per unit, and 6.4 units across.
constexpr int kWidth = 64, kHeight = 96;

struct Board {
    Board() {
        camera = MakeCamera("Camera");
        target = New<RenderTexture>(kWidth, kHeight, 0);
        camera->targetTexture(target.Get());

        // A picture with soft edges, so partly covered pixels show any difference.
        texture = New<Texture2D>(4, 4);
        std::vector<Color32> texels;
        for (int i = 0; i < 16; ++i) {
            // Runs from 40 to 40 + 13 * 15 = 235, so it fits a byte. The first texel of each row
            // is partly transparent.
            const auto v = static_cast<std::uint8_t>(40 + 13 * i);
            texels.push_back({v, static_cast<std::uint8_t>(255 - v), 128, static_cast<std::uint8_t>(i % 4 == 0 ? 90 : 255)});
        }
        texture->SetPixels32(texels);
        texture->Apply();
        // Two texels per unit make the picture 2 by 2 units, with its pivot in the middle.
        sprite = Sprite::Create(texture.Get(), {0, 0, 4, 4}, {0.5f, 0.5f}, 2);

        pageA = New<GameObject>("PageA");
        pageB = New<GameObject>("PageB");
        // Four parts climb from the lower left at (-1.5, -3) to the upper right at (1.8, 2.7),
        // each sorted above the one before.
        for (int i = 0; i < 4; ++i) {
            parts.push_back(Part(pageA.Get(), {-1.5f + i * 1.1f, -3.0f + i * 1.9f, 0}, {0.2f * i, 0.8f, 0.4f, 1}, i));
        }
        Part(pageB.Get(), {0.3f, 0.7f, 0}, Color::red(), 0);
        // The second page starts hidden and first shows when a step switches pages.
        pageB->SetActive(false);
        // Sorting orders 10 and 11 put the strokes above all the parts.
        strokes.push_back(Stroke({{-2.8f, -4}, {-1, -1.5f}, {0.5f, -2.2f}, {2.7f, 1.3f}}, {0.1f, 0.3f, 0.9f, 0.8f}, 10));
        strokes.push_back(Stroke({{2.5f, 4}, {0.2f, 2.9f}, {-2.2f, 3.6f}}, {0.9f, 0.6f, 0.1f, 1}, 11));
    }

    Camera* MakeCamera(const std::string& name) {
        auto go = New<GameObject>(name);
        go->transform()->position({0, 0, -10});
        Camera* c = go->AddComponent<Camera>();
        c->orthographicSize(4.8f);
        c->backgroundColor({0.97f, 0.96f, 0.92f, 1});
        return c;
    }

    SpriteRenderer* Part(GameObject* page, Vector3 at, Color color, int order) {
        auto go = New<GameObject>("Part");
        // With false the part keeps its local values under the page. Being a child, it appears and
        // disappears with the page.
        go->transform()->SetParent(page->transform(), false);
        go->transform()->position(at);
        go->transform()->localScale({1.3f, 1.1f, 1});
        auto* r = go->AddComponent<SpriteRenderer>();
        r->sprite(sprite.Get());
        r->color(color);
        r->sortingOrder(order);
        return r;
    }

    LineRenderer* Stroke(const std::vector<Vector2>& points, Color color, int order) {
        // A stroke has no page as its parent, so it stays visible when the pages are switched.
        auto go = New<GameObject>("Line");
        auto* line = go->AddComponent<LineRenderer>();
        std::vector<Vector3> positions;
        for (Vector2 p : points) positions.push_back({p.x, p.y, 0});
        line->SetPositions(positions);
        line->startWidth(0.45f);
        line->endWidth(0.45f);
        line->numCapVertices(4);
        line->colorGradient(Gradient::TwoColors(color, color));
        line->sortingOrder(order);
        return line;
    }

    // The same view drawn whole by a camera that has drawn nothing before.
    std::vector<Color32> Whole() {
        Camera* reference = MakeCamera("Reference");
        // Takes over the view as it is now, so the steps that zoom, pan or change the background
        // are compared under the same view.
        reference->transform()->position(camera->transform()->position());
        reference->orthographicSize(camera->orthographicSize());
        reference->backgroundColor(camera->backgroundColor());
        Ref<RenderTexture> fresh = New<RenderTexture>(kWidth, kHeight, 0);
        reference->targetTexture(fresh.Get());
        reference->Render();
        // Copies the pixels out, as the texture is let go when this function returns.
        std::vector<Color32> pixels(fresh->Pixels().begin(), fresh->Pixels().end());
        // Removes the camera at once, so reference cameras don't pile up in the scene over the
        // steps.
        Object::DestroyImmediate(reference->gameObject());
        return pixels;
    }

    std::vector<Color32> Drawn() {
        // Uses the same camera and target each time, which is what lets it keep rows from the
        // frame before. The result is a copy, so later draws don't change it.
        camera->Render();
        return {target->Pixels().begin(), target->Pixels().end()};
    }

    // Gives direct access to the target's memory; a write through it doesn't tell the texture that
    // it changed.
    Color32& Pixel(int x, int y) { return target->Pixels()[static_cast<std::size_t>(y) * kWidth + x]; }

    // Declared first, so it is built before the objects below and destroyed after the references
    // to them.
    TestHost host;
    Camera* camera = nullptr;
    Ref<RenderTexture> target;
    Ref<Texture2D> texture;
    Ref<Sprite> sprite;
    Ref<GameObject> pageA, pageB;
    std::vector<SpriteRenderer*> parts;
    std::vector<LineRenderer*> strokes;
};

TEST(CameraRedrawTest, EveryChangeBetweenFramesShowsInTheNextFrameAsAWholeDrawShowsIt) {
    Board board;
    struct Step {
        const char* what;
        std::function<void(Board&)> change;
    };
    // The steps share one board and build on each other, so their order matters: a stroke can be
    // redone just because the step before hid it.
    const Step steps[] = {
        {"nothing", [](Board&) {}},
        {"a part refilled", [](Board& b) { b.parts[1]->color({0.9f, 0.1f, 0.2f, 1}); }},
        {"a part refilled half see-through", [](Board& b) { b.parts[2]->color({0.1f, 0.1f, 0.9f, 0.5f}); }},
        {"a part moved", [](Board& b) { b.parts[0]->transform()->position({1.2f, 2.5f, 0}); }},
        {"a stroke undone", [](Board& b) { b.strokes[0]->gameObject()->SetActive(false); }},
        {"the stroke redone", [](Board& b) { b.strokes[0]->gameObject()->SetActive(true); }},
        {"a stroke drawn", [](Board& b) { b.strokes.push_back(b.Stroke({{-3, 0}, {3, 0.4f}}, Color::green(), 12)); }},
        {"a stroke's point moved", [](Board& b) { b.strokes[1]->SetPosition(1, {0.6f, -1.0f, 0}); }},
        {"parts reordered", [](Board& b) { b.parts[3]->sortingOrder(-1); }},
        {"the picture's pixels changed",
         [](Board& b) {
             // No renderer changes here, neither its place, color nor order. Just the texels it
             // reads are new, and the rows showing them must still be drawn again.
             b.texture->SetPixels32(std::vector<Color32>(16, Color32{20, 200, 90, 255}));
             b.texture->Apply();
         }},
        {"the page switched",
         [](Board& b) {
             b.pageA->SetActive(false);
             b.pageB->SetActive(true);
         }},
        {"the page switched back",
         [](Board& b) {
             b.pageB->SetActive(false);
             b.pageA->SetActive(true);
         }},
        {"the camera zoomed", [](Board& b) { b.camera->orthographicSize(3.1f); }},
        {"the camera panned", [](Board& b) { b.camera->transform()->position({0.7f, -1.3f, -10}); }},
        {"the background changed", [](Board& b) { b.camera->backgroundColor({0.2f, 0.2f, 0.25f, 1}); }},
        {"a part refilled after the pan", [](Board& b) { b.parts[3]->color({1, 1, 0, 1}); }},
    };
    // Draws a first frame, so that even the first step has an earlier picture to start from.
    board.Drawn();
    for (const Step& step : steps) {
        step.change(board);
        const std::vector<Color32> drawn = board.Drawn();
        const std::vector<Color32> whole = board.Whole();
        int wrong = 0;
        // Counts the differing pixels, which gives one failure per step and not one for each of up
        // to 6144 pixels.
        for (std::size_t i = 0; i < whole.size(); ++i) wrong += !(drawn[i] == whole[i]);
        EXPECT_EQ(wrong, 0) << "after " << step.what;
    }
}

TEST(CameraRedrawTest, AFillRedrawsOnlyTheRowsOfThePartAndAnotherWriterMakesTheFrameWhole) {
    Board board;
    board.Drawn();
    // Marks the pictures' rows far from the part without telling the texture: a frame that draws
    // those rows again wipes the marks out.
    const Color32 mark{1, 2, 3, 255};
    board.Pixel(0, 0) = mark;
    board.Pixel(0, kHeight - 1) = mark;
    // This part is centered at y = -1.1, which is row 37, and is 22 rows high. It covers about
    // rows 26 to 48, far from the marks in rows 0 and 95.
    board.parts[1]->color({0.9f, 0.1f, 0.2f, 1});
    board.Drawn();
    EXPECT_EQ(board.Pixel(0, 0), mark);
    EXPECT_EQ(board.Pixel(0, kHeight - 1), mark);

    // Frames with nothing changed leave the texture as it was, version and all.
    const auto version = board.target->Version();
    board.Drawn();
    EXPECT_EQ(board.target->Version(), version);
    board.Drawn();
    EXPECT_EQ(board.target->Version(), version) << "nor does the frame after one that drew nothing";

    // Drawn into by someone else (who says so), the texture is drawn whole again.
    board.target->MarkChanged();
    // The marks are still in the corners at this point, so the pictures can match just if those
    // rows are drawn again too.
    EXPECT_EQ(board.Drawn(), board.Whole());
}

}  // namespace
