/*
 * Renders small canvases and reads single pixels back to check layout, draw order, clipping,
 * fading and effects. Each test builds rects under the scene's root, runs a frame so that layout
 * and drawing happen, and then samples the screen; a change to the tree is followed by another
 * frame before the next sample. Positions are offsets from the parent's centre, and pixel rows
 * count upwards from the bottom.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/graphics/Texture2D.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Shadow.h"

namespace {

using namespace engine;
using uitest::MakeRect;
using uitest::UiScene;

Image* AddImage(RectTransform* rt, Color color) {
    Image* image = rt->gameObject()->AddComponent<Image>();
    image->color(color);
    return image;
}

TEST(CanvasCompositionTest, OverlayCanvasUnitsAreScreenPixelsAndScalerShrinksThem) {
    UiScene scene(200, 100);
    RectTransform* box = MakeRect("Box", scene.root, {40, 20}, {10, 0});
    AddImage(box, Color::red());
    scene.host.RunFrames(1);
    // The box is 40 wide and centred at x 110, so it covers 90 to 130: pixel 89 is the last one
    // outside on the left and 130 the first on the right.
    EXPECT_EQ(box->position(), (Vector3{110, 50, 0}));
    EXPECT_EQ(scene.Pixel(110, 50), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(scene.Pixel(89, 50), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(scene.Pixel(130, 50), (Color32{0, 0, 0, 255}));

    // Reference 400 x 200 on a 200 x 100 screen: everything at half size.
    CanvasScaler* scaler = scene.canvas->gameObject()->AddComponent<CanvasScaler>();
    scaler->uiScaleMode(CanvasScaleMode::ScaleWithScreenSize);
    scaler->referenceResolution({400, 200});
    scene.host.RunFrames(1);
    // At scale 0.5 the offset of 10 becomes 5 pixels and the width of 40 becomes 20. The box now
    // covers 95 to 115, so 96 is inside and 94 outside.
    EXPECT_FLOAT_EQ(scene.canvas->scaleFactor(), 0.5f);
    EXPECT_EQ(scene.root->sizeDelta(), (Vector2{400, 200}));
    EXPECT_EQ(box->position(), (Vector3{105, 50, 0}));
    EXPECT_EQ(scene.Pixel(96, 50).r, 255);
    EXPECT_EQ(scene.Pixel(94, 50).r, 0);
}

TEST(CanvasCompositionTest, ChildrenDrawOverParentsAndLaterSiblingsOverEarlierOnes) {
    UiScene scene;
    RectTransform* back = MakeRect("Back", scene.root, {100, 60});
    AddImage(back, Color::blue());
    RectTransform* front = MakeRect("Front", back, {20, 20});
    AddImage(front, Color::green());
    RectTransform* sibling = MakeRect("Sibling", scene.root, {10, 10}, {5, 0});
    AddImage(sibling, Color(1, 0, 0, 0.5f));
    scene.host.RunFrames(1);
    // Here x 60 lies in the back panel alone (50 to 150), x 95 also in the front one (90 to 110),
    // and x 104 in the sibling as well (100 to 110).
    EXPECT_EQ(scene.Pixel(60, 50), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(scene.Pixel(95, 50), (Color32{0, 255, 0, 255}));
    EXPECT_NEAR(scene.Pixel(104, 50).r, 128, 1) << "half red over green";
    EXPECT_NEAR(scene.Pixel(104, 50).g, 128, 1);

    front->SetAsFirstSibling();  // still a child: still over its parent
    sibling->SetAsFirstSibling();
    scene.host.RunFrames(1);
    EXPECT_EQ(scene.Pixel(104, 50), (Color32{0, 255, 0, 255})) << "sibling now under the back panel";
}

TEST(CanvasCompositionTest, MasksClipChildrenAndGroupsFadeThem) {
    UiScene scene;
    RectTransform* viewport = MakeRect("Viewport", scene.root, {40, 40});
    viewport->gameObject()->AddComponent<RectMask2D>();
    RectTransform* content = MakeRect("Content", viewport, {120, 20});
    AddImage(content, Color::white());
    scene.host.RunFrames(1);
    EXPECT_EQ(scene.Pixel(100, 50).r, 255);
    // The content reaches from 40 to 160, but the viewport clips it to 80 to 120, so x 125 would
    // be white without the mask.
    EXPECT_EQ(scene.Pixel(125, 50).r, 0) << "outside the mask";

    CanvasGroup* group = viewport->gameObject()->AddComponent<CanvasGroup>();
    // The group sits on the viewport and not on the image, so the fade has to pass down: white at
    // half alpha over black gives about 128.
    group->alpha(0.5f);
    scene.host.RunFrames(1);
    EXPECT_NEAR(scene.Pixel(100, 50).r, 128, 1);
}

TEST(CanvasCompositionTest, RawImageShowsItsTextureThroughAMirroringUvWindowAndShadowsGoBeneath) {
    UiScene scene(4, 2);
    Ref<Texture2D> texture = New<Texture2D>(2, 1);
    texture->SetPixels32(std::vector<Color32>{{255, 0, 0, 255}, {0, 0, 255, 255}});
    texture->Apply();
    // Point filtering keeps the two texels apart, red over the left half and blue over the right.
    // A blend between them would spoil the exact comparisons.
    texture->filterMode(FilterMode::Point);
    RectTransform* rt = uitest::Stretch(MakeRect("Raw", scene.root, {0, 0}));
    RawImage* raw = rt->gameObject()->AddComponent<RawImage>();
    raw->texture(texture.Get());
    scene.host.RunFrames(1);
    EXPECT_EQ(scene.Pixel(0, 0), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(scene.Pixel(3, 1), (Color32{0, 0, 255, 255}));
    // The window starts at u 1 and is -1 wide, so it runs back to 0 and the left edge shows the
    // blue texel.
    raw->uvRect({1, 0, -1, 1});
    scene.host.RunFrames(1);
    EXPECT_EQ(scene.Pixel(0, 0), (Color32{0, 0, 255, 255}));

    UiScene big;
    RectTransform* box = MakeRect("Box", big.root, {20, 20});
    AddImage(box, Color::white());
    Shadow* shadow = box->gameObject()->AddComponent<Shadow>();
    shadow->effectColor(Color::red());
    shadow->effectDistance({4, -4});
    big.host.RunFrames(1);
    EXPECT_EQ(big.Pixel(100, 50), (Color32{255, 255, 255, 255}));
    // The box covers 90 to 110 by 40 to 60; its shadow, moved by 4 and -4, covers 94 to 114 by 36
    // to 56. This point is in the shadow alone.
    EXPECT_EQ(big.Pixel(112, 38), (Color32{255, 0, 0, 255}));
}

}  // namespace
