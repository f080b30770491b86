/*
 * Exercises the rig's settings around the preview: super scale, credit label, background picture,
 * screen items, chroma keying and resolution presets. The tests call the rig and read the outcome
 * from the scene objects it changes, such as the image, label, canvas scaler or camera wrapper.
 * Those for keying and resolutions call Ready first; the others work on the scene as set up. Some
 * state outlives a call on purpose, such as the keying flag after a forced switch, so the order of
 * calls within a test matters.
 */
#include <gtest/gtest.h>

#include "RigScene.h"
#include "engine/graphics/Material.h"
#include "engine/ui/Text.h"
#include "ui/PresetAnimation/CallbacksUpdater.h"

namespace cameratest {
namespace {

class LenscoreManagerTest : public RigScene {};

// Makes a picture without drawing anything into it; the tests look only at its size and at whether
// it gets destroyed.
engine::Ref<engine::Texture2D> Picture(int width, int height) {
    auto texture = engine::New<engine::Texture2D>(width, height, engine::TextureFormat::RGBA32, false);
    texture->Apply();
    return texture;
}

TEST_F(LenscoreManagerTest, SetupAsksForTheLargestSizesAndStartsAtSuperScaleTwo) {
    // Both options hold the same size, so the current resolution is the same whichever option is
    // chosen.
    EXPECT_EQ(rig->presetRearResolutions, (std::vector<engine::Vector2>{{9999, 9999}, {9999, 9999}}));
    EXPECT_EQ(rig->presetFrontResolutions.size(), 2u);
    EXPECT_EQ(rig->CurrentRearResolution(), engine::Vector2(9999, 9999));
    EXPECT_EQ(rig->SuperScaleLevel(), 2);
    EXPECT_FLOAT_EQ(rig->superScale(), 1.0f);
    EXPECT_EQ(screen.superScaleTexts, std::vector<int>{2});
    ASSERT_TRUE(rig->m_DefaultBgSprite);
    EXPECT_EQ(rig->m_BgImage->sprite(), rig->m_DefaultBgSprite.Get());
}

TEST_F(LenscoreManagerTest, SuperScaleCyclesThroughFiveLevelsAndTheCameraKeepsTheScale) {
    // Starting from level 2, each call goes up one and 4 wraps to 0. The scale is 0.5 + 0.25 x
    // level, so level 3 gives 1.25 and level 0 gives 0.5.
    const int levels[] = {3, 4, 0, 1, 2, 3};
    const float scales[] = {1.25f, 1.5f, 0.5f, 0.75f, 1.0f, 1.25f};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(rig->ChangeSuperScale(), levels[i]);
        EXPECT_FLOAT_EQ(rig->superScale(), scales[i]);
        EXPECT_FLOAT_EQ(rig->camportWrapper->superScale, scales[i]);
    }
    // Setting a level directly clamps instead of wrapping: 9 ends at 4 and -3 at 0.
    rig->SetSuperScale(9);
    EXPECT_EQ(rig->SuperScaleLevel(), 4);
    rig->SetSuperScale(-3);
    EXPECT_EQ(rig->SuperScaleLevel(), 0);
}

TEST_F(LenscoreManagerTest, TheCreditLabelStaysHiddenAnEmptyTextKeepsTheOldOneAndItsSizeFollowsTheCanvasScale) {
    DLabel* label = rig->m_LbCreditInfo.Get();
    EXPECT_FALSE(label->gameObject()->activeSelf());
    EXPECT_EQ(label->GetText(true), "Lumora");
    // Shown by hand first, so the next check proves that setting the text hides the label again,
    // even when the text is empty and not taken over.
    label->gameObject()->SetActive(true);
    rig->SetCreditInfo("", true);
    EXPECT_FALSE(label->gameObject()->activeSelf());
    EXPECT_EQ(label->GetText(true), "Lumora");
    rig->SetCreditInfo("Other", true);
    EXPECT_EQ(label->GetText(true), "Other");

    // Sized only while shown, and only when the preview canvas's scale changed.
    label->gameObject()->SetActive(true);
    rig->previewCanvasScaler->transform()->localScale({0.5f, 0.5f, 1});
    rig->SetCreditInfoSize();
    // The font grows as the canvas shrinks: 24 / 0.5 = 48.
    EXPECT_EQ(label->title->fontSize(), 48);
    auto* rect = static_cast<engine::RectTransform*>(label->transform());
    EXPECT_EQ(rect->sizeDelta(), engine::Vector2(100, 120));
    EXPECT_FLOAT_EQ(rig->canvasScale(), 0.5f);
    rig->previewCanvasScaler->transform()->localScale({0.3f, 0.3f, 1});
    rig->SetCreditInfoSize();
    EXPECT_EQ(label->title->fontSize(), 80) << "24 / 0.3, truncated";
}

TEST_F(LenscoreManagerTest, ABackgroundAboveTheLargestSideIsScaledDownAndTheGivenPictureDestroyed) {
    struct Case {
        int width, height;
        int shownWidth, shownHeight;
        bool givenDestroyed;
    };
    // The larger side may be 1920 at most and the proportions are kept: 4000 x 3000 shrinks by
    // 0.48 to 1920 x 1440, and 1000 x 2500 by 0.768 to 768 x 1920. A picture exactly at the limit
    // is shown as it is, so it must not be destroyed.
    const Case cases[] = {{4000, 3000, 1920, 1440, true}, {1920, 1080, 1920, 1080, false}, {1000, 2500, 768, 1920, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        rig->ResetBackgroundImage();
        engine::Ref<engine::Texture2D> given = Picture(c.width, c.height);
        // The rig takes the picture over: it destroys it at once after scaling, or later when the
        // background is reset. Callers must not go on using it.
        rig->SetBackgroundImage(given.Get());
        EXPECT_TRUE(rig->m_BgImage->gameObject()->activeSelf());
        EXPECT_FALSE(rig->m_Preview->gameObject()->activeSelf());
        engine::Sprite* shown = rig->m_BgImage->sprite();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->texture()->width(), c.shownWidth);
        EXPECT_EQ(shown->texture()->height(), c.shownHeight);
        EXPECT_EQ(given->IsDestroying(), c.givenDestroyed);
        const auto size = rig->m_BgImage->rectTransform()->sizeDelta();
        EXPECT_EQ(size, engine::Vector2(static_cast<float>(c.shownWidth), static_cast<float>(c.shownHeight)));
    }
    // Sprite and picture are fetched before the reset, because afterwards the image shows the
    // default sprite and no longer leads to them.
    engine::Sprite* last = rig->m_BgImage->sprite();
    engine::Texture2D* lastPicture = last->texture();
    rig->ResetBackgroundImage();
    EXPECT_TRUE(last->IsDestroying());
    EXPECT_TRUE(lastPicture->IsDestroying());
    EXPECT_EQ(rig->m_BgImage->sprite(), rig->m_DefaultBgSprite.Get());
    EXPECT_FALSE(rig->m_Preview->gameObject()->activeSelf()) << "the preview comes back only when asked";
    rig->OnSetBackgroundImageFinish();
    EXPECT_TRUE(rig->m_Preview->gameObject()->activeSelf());

    // A null picture still switches to the background view, with the default sprite in it and the
    // preview hidden.
    rig->SetBackgroundImage(nullptr);
    EXPECT_TRUE(rig->m_BgImage->gameObject()->activeSelf());
    EXPECT_FALSE(rig->m_Preview->gameObject()->activeSelf());
    EXPECT_EQ(rig->m_BgImage->sprite(), rig->m_DefaultBgSprite.Get());
}

TEST_F(LenscoreManagerTest, ScreenItemVisibilityReachesNestedAndInactiveItemsButNotTheLayer) {
    // Builds an item in the layer with two children, one of them already inactive, to cover depth
    // as well as items that are off beforehand.
    auto item = engine::New<engine::GameObject>("Item", std::make_unique<engine::RectTransform>());
    item->transform()->SetParent(rig->m_ComponentLayerT.Get(), false);
    auto nested = engine::New<engine::GameObject>("Nested", std::make_unique<engine::RectTransform>());
    nested->transform()->SetParent(item->transform(), false);
    auto hidden = engine::New<engine::GameObject>("Hidden", std::make_unique<engine::RectTransform>());
    hidden->transform()->SetParent(item->transform(), false);
    hidden->SetActive(false);

    rig->SetScreenItemVisibility(false);
    EXPECT_FALSE(item->activeSelf());
    EXPECT_FALSE(nested->activeSelf());
    EXPECT_TRUE(rig->m_ComponentLayerT->gameObject()->activeSelf());
    rig->SetScreenItemVisibility(true);
    EXPECT_TRUE(item->activeSelf());
    EXPECT_TRUE(nested->activeSelf());
    // Earlier states are not remembered: this item was inactive before the hiding, and showing
    // turns it on with the rest.
    EXPECT_TRUE(hidden->activeSelf());
}

TEST_F(LenscoreManagerTest, ChromaKeyingPutsTheKeyMaterialOnThePreviewAndTheForcedSwitchLeavesTheFlag) {
    Ready();
    EXPECT_TRUE(rig->SwitchChromaKeying());
    ASSERT_TRUE(rig->chromaMat);
    EXPECT_EQ(rig->m_Preview->material(), rig->ChromaMaterial());
    EXPECT_TRUE(canvasSwitch->IsCameraSpace());
    host.RunFrames(2);

    // Takes the material off the preview but leaves the flag on, and the canvas follows the flag.
    rig->ForceSwitchChromaKeying(false);
    EXPECT_TRUE(rig->IsChromaKeyEnabled()) << "only SwitchChromaKeying changes the flag";
    EXPECT_EQ(rig->m_Preview->material(), nullptr);
    EXPECT_TRUE(canvasSwitch->IsCameraSpace()) << "keying still asks for camera space";
    // The flag was still true, so this toggle turns keying off, and with that the last reason for
    // camera space is gone.
    EXPECT_FALSE(rig->SwitchChromaKeying());
    EXPECT_FALSE(canvasSwitch->IsCameraSpace());
    EXPECT_TRUE(rig->chromaMat) << "the last material is kept";
}

TEST_F(LenscoreManagerTest, NextResolutionsToggleTheCamerasHighResolutionAndPickThePresetOfTheFacing) {
    Ready();
    // The sizes from the setup are all equal, so a change of option would not show; two different
    // ones make it visible.
    rig->presetRearResolutions = {{640, 480}, {1280, 960}};
    // The result is the new high resolution state: true with option 1, then false back at option
    // 0.
    EXPECT_TRUE(rig->SetCamportNextResolutions());
    EXPECT_EQ(rig->rearResolutionOption, 1);
    EXPECT_EQ(rig->CurrentCameraResolution(), engine::Vector2(1280, 960));
    EXPECT_FALSE(rig->SetCamportNextResolutions());
    EXPECT_EQ(rig->CurrentRearResolution(), engine::Vector2(640, 480));
    host.RunFrames(2);
    // Applies the current option again without moving on to the next.
    rig->SetCamportCurrentResolutions();
    EXPECT_EQ(rig->CurrentRearResolution(), engine::Vector2(640, 480));

    // The result is the reverse of the argument here: false gives true and puts the scaler at 1,
    // true gives false.
    EXPECT_TRUE(rig->ForceMatchWidthOrHeight(false)) << "the template matches the width";
    EXPECT_FLOAT_EQ(rig->previewCanvasScaler->matchWidthOrHeight(), 1);
    EXPECT_FALSE(rig->ForceMatchWidthOrHeight(true));
}

}  // namespace
}  // namespace cameratest
