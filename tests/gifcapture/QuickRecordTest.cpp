/*
 * Tests the quick recording dialog and the small save-or-discard menu on a scene without a camera.
 * Stored length and rate go in through the preferences, the dialog turns them into slider limits
 * and texts, and pressing record hands the pair to the recording screen and writes it back. Texts
 * appear as bare label keys unless a test fills the label table, which the scene clears.
 */
#include <gtest/gtest.h>

#include "UiScene.h"
#include "gif/LoopkitManager.h"

namespace gifcapturetest {
namespace {

class QuickRecordTest : public UiScene {
protected:
    // The dialog as the camera screen makes it: template 23 under its container, stretched.
    LumoraLoopkitControlPanel* Open() {
        auto* dialog = ResourcesManager::PrefabLoader::Load<LumoraLoopkitControlPanel>(
            ResourcesManager::PrefabLoader::ID::LumoraGif_Panel_Prefab, gifScreen.container);
        EXPECT_NE(dialog, nullptr);
        // The dialog is stretched over its container before Setup and then given 0.3 s of host
        // time.
        ResourcesManager::PrefabLoader::SetRectTransform(dialog->gameObject());
        dialog->Setup();
        host.RunFor(0.3f);
        return dialog;
    }
};

// The expected limits fit 100 frames rounded down to whole seconds: 100 / 15 gives 6, 100 / 30
// gives 3 and 100 / 25 gives 4. A stored length above the limit is lowered to it, and a shorter
// one, such as 2 s at 25, stays.
TEST_F(QuickRecordTest, TheLengthIsBoundByTheFrameLimitAtTheChosenRate) {
    struct Case {
        int storedLength, storedFps;
        float longest, length;
    } cases[] = {{10, 15, 6, 6}, {10, 10, 10, 10}, {3, 30, 3, 3}, {2, 25, 4, 2}};
    for (const Case& c : cases) {
        // Preferences must be written before the dialog opens, because its sliders start from
        // them.
        DPlayerPref::LumoraGifDuration_Recorder(c.storedLength);
        DPlayerPref::LumoraGifFPS_Recorder(c.storedFps);
        engine::Ref<LumoraLoopkitControlPanel> dialog = Open();
        EXPECT_EQ(dialog->slider_Duration->maxValue(), c.longest) << c.storedLength << " s at " << c.storedFps;
        EXPECT_EQ(dialog->slider_Duration->value(), c.length) << c.storedLength << " s at " << c.storedFps;
        EXPECT_EQ(LoopkitManager::Instance().m_Fps, c.storedFps);
        // Destroyed at once, without the closing animation, so that the next row opens its dialog
        // alone.
        engine::Object::DestroyImmediate(dialog->gameObject());
    }
}

TEST_F(QuickRecordTest, RaisingTheRateLowersTheLengthAndRecordHandsOverAndStores) {
    DPlayerPref::LumoraGifDuration_Recorder(10);
    DPlayerPref::LumoraGifFPS_Recorder(10);
    engine::Ref<LumoraLoopkitControlPanel> dialog = Open();
    EXPECT_EQ(dialog->text_Duration->text(), "LABEL_4");
    EXPECT_EQ(dialog->text_FPS->text(), "LABEL_25 10");
    EXPECT_EQ(dialog->text_Title->text(), "LABEL_21");
    EXPECT_EQ(DDialogManager::TotalDialogGO(), 1);
    // Going from 10 to 25 frames a second cuts the limit from 10 s to 4 s and pulls the chosen
    // length down with it.
    dialog->slider_FPS->value(25);
    EXPECT_EQ(dialog->slider_Duration->maxValue(), 4);
    EXPECT_EQ(dialog->slider_Duration->value(), 4);
    EXPECT_EQ(dialog->text_FPS->text(), "LABEL_25 25");

    dialog->dbtn_Record->m_Button()->onClick().Invoke();
    ASSERT_EQ(gifScreen.quickRecordings.size(), 1u);
    // Length first, then rate; the lowered 4 s are handed over, not the stored 10.
    EXPECT_EQ(gifScreen.quickRecordings[0], (std::pair<float, int>{4, 25}));
    EXPECT_EQ(DPlayerPref::LumoraGifDuration_Recorder(), 4);
    EXPECT_EQ(DPlayerPref::LumoraGifFPS_Recorder(), 25);
    host.RunFor(0.3f);
    EXPECT_FALSE(dialog) << "the dialog scales out and goes";
    EXPECT_EQ(DDialogManager::TotalDialogGO(), 0);
}

TEST_F(QuickRecordTest, TheLengthLineNamesLengthAndMemory) {
    // The placeholders are replaced by the length and the estimated size. The first of the three
    // texts is the one shown under ENG.
    Locale::labelDict["LABEL_4"] = {"Length: @num1 s (about @num2 MB)", "", ""};
    DPlayerPref::UserLanguage(DPlayerPref::Language::ENG);
    DPlayerPref::LumoraGifDuration_Recorder(4);
    engine::Ref<LumoraLoopkitControlPanel> dialog = Open();
    EXPECT_EQ(dialog->text_Duration->text(), "Length: 4 s (about 5.0 MB)");
}

class GifMiniMenuTest : public UiScene {};

TEST_F(GifMiniMenuTest, ATapRunsItsCallbackOnceAndTheMenuFadesAway) {
    auto sliderObject = engine::New<engine::GameObject>("GifRecordingSlider", std::make_unique<engine::RectTransform>());
    sliderObject->transform()->SetParent(top->transform(), false);
    engine::Ref<GifMiniMenu> menu = GifMiniMenu::Create(sliderObject->transform());
    ASSERT_TRUE(menu);
    // Taken before Setup, which moves the menu up by its first argument.
    const float y = menu->transform()->localPosition().y;
    int discarded = 0, saved = 0;
    menu->Setup(135, [&] { ++discarded; }, [&] { ++saved; });
    EXPECT_EQ(menu->transform()->localPosition().y, y + 135);
    host.RunFor(0.6f);
    EXPECT_FLOAT_EQ(menu->image_Background->color().a, menu->c1.a) << "faded in";

    menu->btn_Discard->onClick().Invoke();
    // After the first tap the menu ignores both buttons, so neither a repeated discard nor a late
    // save gets through while it fades.
    menu->btn_Discard->onClick().Invoke();
    menu->btn_Save->onClick().Invoke();
    EXPECT_EQ(discarded, 1);
    EXPECT_EQ(saved, 0);
    EXPECT_FALSE(menu->btn_Save->interactable());
    host.RunFor(0.6f);
    EXPECT_FALSE(menu);
}

}  // namespace
}  // namespace gifcapturetest
