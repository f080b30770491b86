/*
 * Compares frames that the compositor redraws in part with the same frames composed whole, and
 * reads the screen texture's identity and version to tell whether a frame drew at all. Screenful
 * builds the scene and makes the reference picture by switching on a copying effect for one frame.
 * The first test walks a single scene through a list of changes that pile up, so their order
 * matters. The second looks at frames in which nothing changes and checks which set-ups are
 * composed regardless. Screen resolution and anti-aliasing are static settings, so both are put
 * back afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture2D.h"
#include "engine/host/TestHost.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenCompositor.h"

// The screen is drawn again only where what composes it changed, and not at all when nothing did.
// Whatever changes between frames must show exactly as a screen composed whole shows it.
namespace {

using namespace engine;

constexpr int kWidth = 90, kHeight = 70;

// Copies its source unchanged while on; off, it passes through and the camera leaves it out. On,
// the screen has a camera with image effects and is composed whole every frame: the reference.
struct CopyEffect : ImageEffect {
    void OnRenderImage(RenderTexture* source, RenderTexture* destination) override {
        // The copy below writes straight into the destination's storage, so that storage has to
        // exist first. A failed ASSERT leaves this function only; the test body runs on with the
        // failure recorded.
        ASSERT_TRUE(destination->EnsurePixels());
        // The length comes from the source, so the destination must hold at least as many pixels.
        std::copy(source->Pixels().begin(), source->Pixels().end(), destination->Pixels().begin());
        destination->MarkChanged();
    }
    bool PassesThrough() const override { return !on; }
    bool on = false;
};

// Soft edges and see-through texels, so that partly covered pixels show any difference.
Ref<Texture2D> SoftPicture(std::uint8_t shade) {
    auto texture = New<Texture2D>(4, 4);
    std::vector<Color32> texels;
    for (int i = 0; i < 16; ++i) {
        // With shade 90 the last texel reaches 90 + 11 * 15 = 255, the largest value a byte holds;
        // a higher shade would wrap round to dark.
        const auto v = static_cast<std::uint8_t>(shade + 11 * i);
        // Indices 0, 3, 6, 9, 12 and 15 get alpha 100: the four corners and the two inner texels
        // of one diagonal.
        texels.push_back({v, static_cast<std::uint8_t>(255 - v), 128, static_cast<std::uint8_t>(i % 3 == 0 ? 100 : 255)});
    }
    texture->SetPixels32(texels);
    texture->Apply();
    return texture;
}

// The scene of both tests: a main camera, an aside camera drawing into a texture, three sprites,
// and an overlay with a picture and a panel. The members keep hold of whatever the steps change
// later.
struct Screenful {
    Screenful() {
        Screen::SetResolution(kWidth, kHeight);
        texture = SoftPicture(30);
        other = SoftPicture(90);
        sprite = Sprite::Create(texture.Get(), {0, 0, 4, 4}, {0.5f, 0.5f}, 2);

        camera = MakeCamera("Main", 0);
        // Draws the same world into a texture of its own, which the overlay shows.
        aside = MakeCamera("Aside", -1);
        // Kept in a Ref because a later step hands this texture to the raw image as well.
        asideTarget = New<RenderTexture>(32, 24, 0);
        aside->targetTexture(asideTarget.Get());
        // The effect sits on the aside camera and starts switched off, so the main camera's own
        // settings stay the same when the reference is taken.
        reference = aside->gameObject()->AddComponent<CopyEffect>();

        for (int i = 0; i < 3; ++i) {
            auto go = New<GameObject>("Part");
            // The parts climb a diagonal: (-1.7, -0.9), (-0.25, -0.1), (1.2, 0.7).
            go->transform()->position({-1.7f + i * 1.45f, -0.9f + i * 0.8f, 0});
            go->transform()->localScale({1.3f, 0.9f, 1});
            auto* part = go->AddComponent<SpriteRenderer>();
            part->sprite(sprite.Get());
            // Only the middle part is see-through as a whole, at alpha 0.6, so what lies behind it
            // has to be right too.
            part->color({0.3f * i, 0.8f, 0.4f, i == 1 ? 0.6f : 1.0f});
            // A distinct order for each part settles which one blends over which.
            part->sortingOrder(i);
            parts.push_back(part);
        }

        auto canvasObject = New<GameObject>("Canvas", std::make_unique<RectTransform>());
        canvasObject->AddComponent<Canvas>();
        // Fractional sizes keep edges off the pixel borders: half of 31.5 is 15.75, so the left
        // and right edges cannot both fall on whole pixels.
        raw = Element("Raw", canvasObject->transform(), {31.5f, 22.25f}, {-20.5f, 9})->gameObject()->AddComponent<RawImage>();
        raw->texture(texture.Get());
        raw->color({1, 1, 1, 0.9f});
        panel = Element("Panel", canvasObject->transform(), {18, 12.5f}, {25, -17.25f})->gameObject()->AddComponent<Image>();
        panel->color({0.9f, 0.3f, 0.1f, 0.7f});
    }
    // The resolution outlives the scene, so it is reset for whichever test runs next.
    ~Screenful() { Screen::Reset(); }

    // Cameras stand at z -10, away from the parts at z 0. The depth orders them: -1 for the aside
    // camera, 0 for the main one, and 1 in the second test for a camera that draws after it.
    static Camera* MakeCamera(const char* name, float depth) {
        auto go = New<GameObject>(name);
        go->transform()->position({0, 0, -10});
        Camera* c = go->AddComponent<Camera>();
        c->orthographicSize(3);
        c->depth(depth);
        c->backgroundColor({0.97f, 0.96f, 0.92f, 1});
        return c;
    }

    static RectTransform* Element(const char* name, Transform* parent, Vector2 size, Vector2 at) {
        auto go = New<GameObject>(name, std::make_unique<RectTransform>());
        // The cast holds because the object was just created with a RectTransform as its
        // transform.
        auto* rect = static_cast<RectTransform*>(go->transform());
        rect->SetParent(parent, false);
        rect->sizeDelta(size);
        rect->anchoredPosition(at);
        return rect;
    }

    // Dereferences the current target, so a screen must exist. Fetch it anew each time, since a
    // resize may put another texture in its place.
    static RenderTexture& ScreenTexture() { return *Graphics::ScreenTarget(); }
    // Returns a copy, which stays as it was while later frames draw over the texture.
    static std::vector<Color32> Pixels() { return {ScreenTexture().Pixels().begin(), ScreenTexture().Pixels().end()}; }

    // The same frame composed whole, the screen's memory out of play; the frame after it is whole
    // again and leaves the memory as a steady run would.
    std::vector<Color32> Whole() {
        reference->on = true;
        host.RunFrames(1);
        // Taken before the effect goes off, because the next frame draws into the same screen.
        std::vector<Color32> whole = Pixels();
        reference->on = false;
        host.RunFrames(1);
        return whole;
    }

    // Declared first, so the host exists before the constructor body makes any object and is
    // destroyed after the Refs below.
    TestHost host;
    Ref<Texture2D> texture, other;
    Ref<Sprite> sprite;
    Camera* camera = nullptr;
    Camera* aside = nullptr;
    Ref<RenderTexture> asideTarget;
    CopyEffect* reference = nullptr;
    std::vector<SpriteRenderer*> parts;
    RawImage* raw = nullptr;
    Image* panel = nullptr;
};

// Counts unequal pixels. Pictures of different size give -1, which fails a check for 0 and passes
// a check for anything but 0, as the resize step needs.
int Differing(const std::vector<Color32>& a, const std::vector<Color32>& b) {
    if (a.size() != b.size()) return -1;
    int count = 0;
    for (std::size_t i = 0; i < a.size(); ++i) count += a[i] != b[i];
    return count;
}

TEST(ScreenRedrawTest, EveryChangeShowsAsAWholeComposeShowsItAndNothingElseDraws) {
    Screenful s;
    // Lets the scene settle, since the first step expects a frame that draws nothing.
    s.host.RunFrames(2);
    // The label is more than a message: the loop picks its expectations from a leading "nothing"
    // or a trailing "as it was", so rewording a label can change what is tested.
    struct Step {
        const char* what;
        std::function<void(Screenful&)> change;
    };
    // Each step starts from the state the previous ones left. The raw image shows the aside
    // camera's picture before a part moves, for example, so that move has to show in the overlay
    // too.
    const Step steps[] = {
        {"nothing", [](Screenful&) {}},
        {"a texel of the shown picture",
         [](Screenful& f) {
             // The sprites draw from this texture as well as the raw image, so one texel changes
             // several places on the screen.
             f.texture->SetPixel(1, 2, {0.1f, 0.2f, 0.9f, 0.5f});
             f.texture->Apply();
         }},
        {"the raw image moved", [](Screenful& f) { f.raw->rectTransform()->anchoredPosition({-18, 3.5f}); }},
        {"the panel recoloured", [](Screenful& f) { f.panel->color({0.2f, 0.3f, 1, 0.4f}); }},
        {"the raw image's uv window", [](Screenful& f) { f.raw->uvRect({0.25f, 0, 0.5f, 1}); }},
        {"the raw image shows another picture", [](Screenful& f) { f.raw->texture(f.other.Get()); }},
        {"the raw image shows the aside camera's picture", [](Screenful& f) { f.raw->texture(f.asideTarget.Get()); }},
        {"a part moved, which the aside camera also sees", [](Screenful& f) { f.parts[0]->transform()->position({0.4f, 1.1f, 0}); }},
        {"a part recoloured", [](Screenful& f) { f.parts[2]->color({1, 0.1f, 0.1f, 0.8f}); }},
        {"the camera moved", [](Screenful& f) { f.camera->transform()->position({0.3f, -0.2f, -10}); }},
        {"the background", [](Screenful& f) { f.camera->backgroundColor({0.1f, 0.2f, 0.3f, 1}); }},
        {"a narrower viewport", [](Screenful& f) { f.camera->rect({0.15f, 0.1f, 0.7f, 0.85f}); }},
        {"a camera that does not clear", [](Screenful& f) { f.camera->clearFlags(CameraClearFlags::Depth); }},
        {"the camera clears again", [](Screenful& f) { f.camera->clearFlags(CameraClearFlags::SolidColor); }},
        {"drawn over from outside: composed over again as it was", [](Screenful& f) { Graphics::Blit(f.other.Get(), nullptr); }},
        {"edge supersampling", [](Screenful&) { ScreenCompositor::antiAliasing(4); }},
        {"a part hidden", [](Screenful& f) { f.parts[1]->gameObject()->SetActive(false); }},
        {"the screen camera off: the overlay alone", [](Screenful& f) { f.camera->enabled(false); }},
        {"the panel moved over the black", [](Screenful& f) { f.panel->rectTransform()->anchoredPosition({-30, -20}); }},
        {"the screen camera back", [](Screenful& f) { f.camera->enabled(true); }},
        {"a resized screen", [](Screenful&) { Screen::SetResolution(kWidth + 7, kHeight - 5); }},
        {"nothing after all that", [](Screenful&) {}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // Identity is noted beside the version, because the version of a replaced texture says
        // nothing about the old one.
        const int screen = Screenful::ScreenTexture().GetInstanceID();
        const std::uint64_t version = Screenful::ScreenTexture().Version();
        const std::vector<Color32> before = Screenful::Pixels();
        step.change(s);
        s.host.RunFrames(1);
        const bool drew = Screenful::ScreenTexture().GetInstanceID() != screen || Screenful::ScreenTexture().Version() != version;
        const std::vector<Color32> now = Screenful::Pixels();
        // Whole() runs two more frames, so both the picture and the drew flag must be taken before
        // this call.
        EXPECT_EQ(Differing(now, s.Whole()), 0);
        const std::string what = step.what;
        EXPECT_EQ(drew, !what.starts_with("nothing")) << "only a change draws";
        // The step that draws over the screen from outside counts as drawing, yet has to end with
        // the picture from before it.
        if (what.starts_with("nothing") || what.ends_with("as it was")) {
            EXPECT_EQ(Differing(now, before), 0);
        } else {
            EXPECT_NE(Differing(now, before), 0) << "the change shows";
        }
    }
    // The loop uses EXPECT, which does not leave the test, so this reset is reached even after a
    // mismatch.
    ScreenCompositor::antiAliasing(1);
}

TEST(ScreenRedrawTest, ScreensWhoseCamerasRunEffectsOrShareTheScreenAreComposedEveryFrame) {
    Screenful s;
    // Runs one frame and tells whether it drew. Every call moves the scene on by a frame, so the
    // order and number of calls matter.
    auto composes = [&s] {
        const std::uint64_t version = Screenful::ScreenTexture().Version();
        s.host.RunFrames(1);
        return Screenful::ScreenTexture().Version() != version;
    };
    s.host.RunFrames(2);
    EXPECT_FALSE(composes());
    // Effects run code that may draw anything, anywhere.
    s.reference->on = true;
    EXPECT_TRUE(composes());
    // Asked twice: the first frame could draw merely because the effect was switched on, the
    // second has no change to explain it.
    EXPECT_TRUE(composes());
    s.reference->on = false;
    // One frame takes up the switch back before quiet frames are expected again.
    s.host.RunFrames(1);
    EXPECT_FALSE(composes());
    // A second camera drawing into the screen after the main one.
    Camera* second = Screenful::MakeCamera("Second", 1);
    // The second camera covers only a quarter of the screen, yet the screen is still composed each
    // time.
    second->rect({0.5f, 0.5f, 0.5f, 0.5f});
    EXPECT_TRUE(composes());
    EXPECT_TRUE(composes());
    // Destroyed at once, so the camera is gone before the next frame runs.
    Object::DestroyImmediate(second->gameObject());
    s.host.RunFrames(1);
    EXPECT_FALSE(composes());
}

}  // namespace
