/*
 * Drives the design toolbar and its gizmo on a simulated phone screen and checks what lands in the
 * design and what the user is told. Input comes as scripted gestures, as a scripted answer of the
 * media picker or as direct calls to the toolbar, and frames must then run, because drops, GIF
 * loading and scale animations finish over later frames. An item just added becomes the gizmo's
 * target, so tests reach it through m_TargetUIRectT, while Items() shows what lies on the item
 * layer. The dialog list, the picker, the gizmo dictionary and the toolbar getter are static state
 * shared by all of this, so the order of setting, acting and checking matters.
 */
#include <gtest/gtest.h>

#include "design/ToolbarFixture.h"
#include "design/toolbar/DesignItemName.h"
#include "engine/input/InputScript.h"
#include "ui/DBubbleMessage.h"

namespace {

namespace fs = std::filesystem;
using designtest::DesignScene;
using engine::InputScript;

class DesignToolbarTest : public designtest::ToolbarFixture {
protected:
    // Gives null for an item without a RawImage, so callers assert on the result before they read
    // a size from it.
    engine::Texture* TextureOf(engine::GameObject* item) const {
        auto* raw = item->GetComponent<engine::RawImage>();
        return raw ? raw->texture() : nullptr;
    }
    // Takes the first bubble under the scene's top object that has a message label, inactive ones
    // included, and gives an empty string when there is none.
    std::string BubbleText() const {
        for (DBubbleMessage* bubble : scene->top->GetComponentsInChildren<DBubbleMessage>(true))
            if (bubble->label_Message) return bubble->label_Message->GetText();
        return "";
    }
    // The answer is scripted before ImportImage asks for it; nullopt plays a user who leaves the
    // picker without a choice. The half second afterwards lets the import reach its item or its
    // dialog.
    void Pick(const std::optional<std::string>& path) {
        platform::MediaPicker::Instance().ScriptAnswer(path ? std::optional<fs::path>(*path) : std::nullopt);
        toolbar->ImportImage();
        host().RunFor(0.5f);
    }
    // A readable GIF whose header claims a screen of width x height.
    std::string GifClaiming(const std::string& name, int width, int height) const {
        // Starts from a complete 20 x 10 GIF so that only the claimed screen size is out of the
        // ordinary, not the rest of the file.
        const std::string path = WriteDemoGif(name, 20, 10);
        // Opening for both reading and writing keeps the existing bytes; an output stream alone
        // would truncate the file.
        std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
        // GIF stores the screen size as two 16-bit numbers, low byte first. 20000 is 0x4E20, so it
        // is written as 0x20, 0x4E.
        const char size[] = {static_cast<char>(width & 0xFF), static_cast<char>(width >> 8),
                             static_cast<char>(height & 0xFF), static_cast<char>(height >> 8)};
        // The size follows the six signature bytes, "GIF89a" or "GIF87a".
        file.seekp(6);
        file.write(size, 4);
        return path;
    }
    std::string WriteBytes(const std::string& name, const std::string& bytes) const {
        const fs::path path = m_Folder / "picked" / name;
        fs::create_directories(path.parent_path());
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file is complete before its path is handed out.
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }
};

TEST_F(DesignToolbarTest, TheFirstEightOfTheTenFontsAreOfferedAndSetUpWiresOnce) {
    ASSERT_EQ(toolbar->m_Texts.size(), 10u);
    // All ten presets exist, but the slots around numbers 8 and 9 are switched off. It is the
    // parent slot that is inactive, so the check goes through the parent.
    for (std::size_t k = 0; k < toolbar->m_Texts.size(); ++k)
        EXPECT_EQ(toolbar->m_Texts[k]->transform()->parent()->gameObject()->activeSelf(), k < 8) << k;
    const std::size_t shapes = toolbar->m_Shapes.size();
    EXPECT_EQ(shapes, 6u);
    // The fixture's toolbar has its shapes already. A second Setup that collected them again would
    // raise the count from 6 to 12.
    toolbar->Setup();
    EXPECT_EQ(toolbar->m_Shapes.size(), shapes);
}

TEST_F(DesignToolbarTest, ATappedPresetOrADropDuringARecordingMakesNoItem) {
    scene->Tap(toolbar->m_BtnAddShape.Get());
    // The slot position is noted before any gesture; a tap and a refused drop must both leave the
    // preset exactly there.
    const engine::Vector3 presetAt = toolbar->m_Shapes[0]->transform()->localPosition();
    InputScript::Tap(DesignScene::Centre(toolbar->m_Shapes[0].Get()));
    host().RunFor(0.5f);
    EXPECT_TRUE(Items("Shape-").empty());
    EXPECT_EQ(toolbar->m_Shapes[0]->transform()->localPosition(), presetAt);

    GifPanel::IsGifRecording(true);
    const engine::Vector2 from = DesignScene::Centre(toolbar->m_Shapes[0].Get());
    // The path first goes 40 pixels to the left, out of the panel's slot, and then to the drop
    // point, as a finger pulling a preset out would.
    InputScript::Drag({from, {from.x - 40, from.y}, {400, 900}}, 30);
    while (InputScript::PendingFrames() > 0) host().RunFrames(1);
    // The scripted input is used up by now; these frames let the drop itself be handled before the
    // result is read.
    host().RunFrames(4);
    EXPECT_TRUE(Items("Shape-").empty());
    // The text compared is the bare label key, not a translated sentence.
    EXPECT_EQ(BubbleText(), "LABEL_19");
    EXPECT_EQ(toolbar->m_Shapes[0]->transform()->localPosition(), presetAt) << "the preset is back in its panel";

    // With a GIF library showing, the recording no longer blocks the drop.
    GifLibraryShowing::isShowing = [] { return true; };
    // The start point from the first drag can be used again because the refused preset went back
    // to its place.
    InputScript::Drag({from, {from.x - 40, from.y}, {400, 900}}, 30);
    while (InputScript::PendingFrames() > 0) host().RunFrames(1);
    host().RunFrames(4);
    EXPECT_EQ(Items("Shape-").size(), 1u);
}

// Whatever is wrong with a picked file, the user is told and the design stays as it was.
TEST_F(DesignToolbarTest, PickedFilesThatCannotBeUsedEndInADialogAndNoItem) {
    struct Case {
        const char* what;
        std::optional<std::string> path;
        const char* message;
    };
    // Only the unsupported extension gives LABEL_86; the other failures share LABEL_85. The
    // damaged GIF stops right after its signature, before any screen size, while the last one is a
    // readable file that claims 20000 x 20000, which is 400 million pixels.
    const Case cases[] = {
        {"nothing picked", std::nullopt, "LABEL_85"},
        {"unsupported kind", WriteBytes("picture.bmp", "BM"), "LABEL_86"},
        {"missing", (m_Folder / "picked" / "gone.png").string(), "LABEL_85"},
        {"damaged picture", WriteBytes("broken.png", "\x89PNG not really"), "LABEL_85"},
        {"damaged GIF", WriteBytes("broken.gif", "GIF89a"), "LABEL_85"},
        {"GIF over the pixel cap", GifClaiming("huge.gif", 20000, 20000), "LABEL_85"},
    };
    for (const Case& c : cases) {
        Pick(c.path);
        EXPECT_EQ(DialogMessage(), c.message) << c.what;
        EXPECT_TRUE(Items().empty()) << c.what;
        // Several cases expect the same label, so a dialog left over from one case could satisfy
        // the next even if that one showed nothing.
        DDialogManager::dDialogs.clear();
    }
}

TEST_F(DesignToolbarTest, PicturesAreCutToTwelveHundredPixelsOnTheirLongestSide) {
    struct Case {
        int width, height;
        engine::Vector2 shown;
    };
    // The longest side sets the scale: 3000 x 1000 is scaled by 1200 / 3000 = 0.4 to 1200 x 400. A
    // picture exactly at the limit stays as it is, and a smaller one is not enlarged.
    const Case cases[] = {{3000, 1000, {1200, 400}}, {1200, 1200, {1200, 1200}}, {500, 300, {500, 300}}};
    for (const Case& c : cases) {
        const std::string name = std::to_string(c.width) + "x" + std::to_string(c.height) + ".png";
        // The first argument says whether the file is for the background; false makes an item of
        // it.
        toolbar->SetImageByPathOrGifUrl(false, WritePicture(name, c.width, c.height, {10, 10, 200, 255}));
        host().RunFrames(2);
        ASSERT_NE(gizmo->m_TargetUIRectT, nullptr) << name;
        engine::GameObject* item = gizmo->m_TargetUIRectT->gameObject();
        EXPECT_EQ(item->Name().rfind("Pic-", 0), 0u);
        ASSERT_NE(TextureOf(item), nullptr);
        // The texture itself is measured, not the item's rectangle, so scaling only the display
        // would not pass.
        EXPECT_EQ(TextureOf(item)->width(), static_cast<int>(c.shown.x)) << name;
        EXPECT_EQ(TextureOf(item)->height(), static_cast<int>(c.shown.y)) << name;
        gizmo->FinishEditing(false);
    }
}

TEST_F(DesignToolbarTest, AFileEndingInGifInAnyCaseIsPlayedAsAGifItem) {
    const std::string upper = WriteDemoGif("LOUD.GIF", 80, 40);
    toolbar->SetImageByPathOrGifUrl(false, upper);
    // The GIF becomes the gizmo's target only after some frames, so the test waits for that
    // instead of counting frames.
    ASSERT_TRUE(RunUntil([&] { return gizmo->m_TargetUIRectT != nullptr; }));
    engine::GameObject* item = gizmo->m_TargetUIRectT->gameObject();
    EXPECT_EQ(item->Name().rfind("Gif-", 0), 0u) << item->Name();
    // Players are looked up by item name, which is why two items must not share one.
    EXPECT_NE(Lkp::iGetPlayer(item->Name()), nullptr);
    EXPECT_EQ(static_cast<engine::RectTransform*>(item->transform())->sizeDelta(), (engine::Vector2{80, 40}));
}

// The counter belongs to prefix and second together: Pic-100 gets no suffix although Gif-100 is
// taken, and it does not disturb the next Gif, which becomes _3. The calls build on each other, so
// their order matters.
TEST_F(DesignToolbarTest, ItemNamesWithinOneSecondGetACounter) {
    EXPECT_EQ(DesignItemName::Next("Gif-", 100), "Gif-100");
    EXPECT_EQ(DesignItemName::Next("Gif-", 100), "Gif-100_2");
    EXPECT_EQ(DesignItemName::Next("Pic-", 100), "Pic-100");
    EXPECT_EQ(DesignItemName::Next("Gif-", 100), "Gif-100_3");
    EXPECT_EQ(DesignItemName::Next("Gif-", 101), "Gif-101");
}

TEST_F(DesignToolbarTest, TheColourGoesToTheItemOrToTheBackgroundAsTheTargetSays) {
    toolbar->SetImageByPathOrGifUrl(false, WritePicture("white.png", 100, 100, {255, 255, 255, 255}));
    host().RunFrames(2);
    auto* item = gizmo->m_TargetUIRectT->GetComponent<engine::RawImage>();
    // Kept to show that colouring the item leaves the background alone; the second half checks the
    // same the other way round.
    const engine::Color bg = toolbar->m_ImageBG->color();
    toolbar->m_ColorPicker->SetColor({0, 1, 0, 1});
    EXPECT_EQ(item->color(), (engine::Color{0, 1, 0, 1}));
    EXPECT_EQ(toolbar->m_ImageBG->color(), bg);

    // Index 1 points the colour picker at the background. The item stays in the gizmo, so the
    // choice of target has to win over the item being edited.
    toolbar->m_DSlideButtonSetColorTarget->selectedIndex = 1;
    toolbar->m_ColorPicker->SetColor({0, 0, 1, 1});
    EXPECT_EQ(toolbar->m_ImageBG->color(), (engine::Color{0, 0, 1, 1})) << "even while an item is edited";
    EXPECT_EQ(item->color(), (engine::Color{0, 1, 0, 1}));
}

TEST_F(DesignToolbarTest, ClearingAllItemsKeepsTheBackgroundAndTakesNestedOnes) {
    toolbar->SetImageByPathOrGifUrl(false, WritePicture("a.png", 50, 50, {255, 0, 0, 255}));
    host().RunFrames(2);
    gizmo->FinishEditing(false);
    engine::GameObject* outer = Items("Pic-")[0];
    // The nested object hangs below an item and not directly on the layer. The reference turns
    // false once the object is destroyed, which is how the end of the test sees it go.
    engine::Ref<engine::GameObject> nested =
        engine::New<engine::GameObject>("Nested", std::make_unique<engine::RectTransform>());
    nested->transform()->SetParent(outer->transform(), false);
    // The background may lie on the item layer itself, as the camera screen has it.
    toolbar->m_ImageBG->transform()->SetParent(toolbar->m_OnScreenItemTargetLayerRT.Get(), false);
    // The trash button only raises a question here; nothing is removed until its first button is
    // pressed.
    gizmo->OnTrashBinButtonClick();
    host().RunFrames(2);
    ASSERT_EQ(DialogMessage(), "LABEL_124");
    static_cast<DDialog*>(DDialogManager::dDialogs.back().Get())->buttons[0]->m_Button()->onClick().Invoke();
    host().RunFor(0.5f);
    EXPECT_FALSE(nested);
    // The background was moved onto the item layer, so Items() counts it too, and it must be the
    // one entry left.
    EXPECT_EQ(Items().size(), 1u);
    EXPECT_EQ(Items()[0], toolbar->m_ImageBG->gameObject());
}

// A scale animation asked while another runs takes over and always ends.
TEST_F(DesignToolbarTest, AShowDuringAHideShowsAndACloseDuringAShowDestroys) {
    toolbar->Hide();
    // Three frames leave the hide animation under way, so that Show has to take over from it.
    host().RunFrames(3);
    bool shown = false;
    toolbar->Show([&] { shown = true; });
    host().RunFor(1);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(toolbar->IsShow);
    EXPECT_EQ(toolbar->m_MainContainerRT->localScale(), (engine::Vector3{1, 1, 1}));
    EXPECT_TRUE(toolbar->m_Canvas_UI->gameObject()->activeSelf());

    // The raw toolbar pointer cannot tell whether its object still exists; this reference can, and
    // is checked after Close.
    engine::Ref<DesignToolbar> ref(toolbar);
    toolbar->Show();
    host().RunFrames(3);
    toolbar->Close();
    host().RunFor(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(DesignToolbarGetter::designToolbar.Get(), nullptr);
}

// The getter's set-up leaves the toolbar inactive; its first showing sets it up and brings it in.
TEST_F(DesignToolbarTest, ASetUpToolbarComesInOnItsFirstShowing) {
    // The fixture's toolbar is gone after the next frame, so the rest of the test works with the
    // one the getter makes.
    engine::Object::Destroy(toolbar->gameObject());
    host().RunFrames(1);
    ASSERT_EQ(DesignToolbarGetter::designToolbar.Get(), nullptr);
    engine::RectTransform* layer = scene->Panel("ScreenItems", scene->root, {1080, 1920});
    int before = 0;
    // The callback counts its calls; by the end, after one showing and one added picture, it must
    // have run exactly once.
    DesignToolbarGetter::iSetupDesignToolbar(nullptr, layer, layer->gameObject(), [&] { ++before; },
                                             ResourcesManager::PrefabLoader::ID::DesignToolbar_Prefab);
    DesignToolbar* made = DesignToolbarGetter::designToolbar.Get();
    ASSERT_NE(made, nullptr);
    host().RunFrames(3);
    EXPECT_FALSE(made->gameObject()->activeSelf());
    EXPECT_FALSE(made->IsShow);
    EXPECT_EQ(made->m_OnScreenItemTargetLayerRT.Get(), layer);
    // The argument has to be false: with true the getter brings back only a toolbar whose IsShow
    // is set, and this one has not been shown yet.
    DesignToolbarGetter::iShowDesignToolbar(false);
    host().RunFor(0.6f);
    EXPECT_TRUE(made->IsShow);
    EXPECT_EQ(made->m_MainContainerRT->localScale(), (engine::Vector3{1, 1, 1}));
    made->SetImageByPathOrGifUrl(false, WritePicture("p.png", 20, 20, {1, 2, 3, 255}));
    EXPECT_EQ(before, 1);
}

// The screen that made the named gizmo first keeps its answers when the toolbar takes it up.
TEST_F(DesignToolbarTest, AGizmoMadeBeforeTheToolbarKeepsItsMakersCallbacks) {
    engine::Object::Destroy(toolbar->gameObject());
    host().RunFrames(1);
    // Gizmos are kept by name. Emptying the dictionary makes the following Create build a new one
    // instead of handing back the gizmo of the fixture's toolbar.
    DFreeTransformHandler::ClearDictionaryOnAppStart();
    DFreeTransformHandler* first = DFreeTransformHandler::Create("DefaultHandler", scene->root);
    int trashAsked = 0;
    first->SetOnTrashBinButtonClickCallback([&] { ++trashAsked; });
    DesignToolbarGetter::ShowDesignToolbar(0);
    host().RunFor(0.6f);
    DesignToolbar* made = DesignToolbarGetter::designToolbar.Get();
    ASSERT_NE(made, nullptr);
    // The toolbar takes up the existing gizmo of that name, so the callback set above is the one
    // at stake when the trash button is pressed.
    EXPECT_EQ(made->freeTransformHandler(), first);
    first->OnTrashBinButtonClick();
    host().RunFrames(2);
    EXPECT_EQ(trashAsked, 1);
    EXPECT_EQ(DialogMessage(), "") << "no clear-all question of the toolbar's";
}

TEST_F(DesignToolbarTest, TheGetterOnlySwitchesTheToolbarObject) {
    ASSERT_TRUE(toolbar->IsShow);
    // Hiding does not look at IsShow and does not change it, which is why the next call, with
    // true, can bring the toolbar back.
    DesignToolbarGetter::iHideDesignToolbar(false);
    EXPECT_FALSE(toolbar->gameObject()->activeSelf()) << "hidden even while shown";
    DesignToolbarGetter::iShowDesignToolbar(true);
    EXPECT_TRUE(toolbar->gameObject()->activeSelf());
    // Set by hand to separate the two arguments of showing: true respects IsShow and leaves the
    // object inactive, false switches it on regardless.
    toolbar->IsShow = false;
    DesignToolbarGetter::iHideDesignToolbar(false);
    DesignToolbarGetter::iShowDesignToolbar(true);
    EXPECT_FALSE(toolbar->gameObject()->activeSelf()) << "a toolbar not shown is not brought back";
    DesignToolbarGetter::iShowDesignToolbar(false);
    EXPECT_TRUE(toolbar->gameObject()->activeSelf());
}

TEST_F(DesignToolbarTest, ABackgroundGifLightensOnlyADarkBackground) {
    struct Case {
        engine::Color before, after;
    };
    // A grey of 0.1 is lifted to 0.5 in each colour channel. In the second colour one channel at
    // 0.3 is enough for it to be left as it is.
    const Case cases[] = {{{0.1f, 0.1f, 0.1f, 1}, {0.5f, 0.5f, 0.5f, 1}}, {{0.3f, 0.1f, 0.1f, 1}, {0.3f, 0.1f, 0.1f, 1}}};
    const std::string gif = WriteDemoGif("bg.gif", 60, 40);
    for (const Case& c : cases) {
        toolbar->m_ImageBG->color(c.before);
        toolbar->SetImageByPathOrGifUrl(true, gif);
        // The second case expects no change of colour, so waiting for a colour change alone would
        // never end; a sprite on the background ends the wait as well.
        ASSERT_TRUE(RunUntil([&] { return toolbar->m_ImageBG->color() != c.before || toolbar->m_ImageBG->sprite(); }));
        host().RunFrames(2);
        EXPECT_EQ(toolbar->m_ImageBG->color(), c.after);
        EXPECT_TRUE(Items("Gif-").empty()) << "the background is no item";
    }
}

TEST_F(DesignToolbarTest, TheGifSettingsComeFromTheRatioSizeSlidersAndOrientation) {
    // Runs past the settings manager's own delay first, so that what it does then comes before the
    // values set below and not on top of them.
    host().RunFor(RecorderSettingManager::kScreenRatioDelay + 0.2f);
    toolbar->m_RecorderSettingManager->CurrentSaveRatioOption(1);  // 16 : 9
    // Entry 1 is the one that state 1 of the resolution button selects on the next line.
    toolbar->m_RecorderSettingManager->SaveResolution_GifRecorder[1] = {360, 360};
    toolbar->m_StateButtonResolution->SetState(1);
    // With whole numbers on, the sliders could not hold 4.9 and 14.7. The fractions show that the
    // settings cut off and do not round: 4 and 14, not 5 and 15.
    toolbar->m_SliderDuration->m_Slider->wholeNumbers(false);
    toolbar->m_SliderFPS->m_Slider->wholeNumbers(false);
    toolbar->m_SliderDuration->m_Slider->value(4.9f);
    toolbar->m_SliderFPS->m_Slider->value(14.7f);
    toolbar->m_StateButtonOrientation->SetState(3);
    toolbar->SetGifRecorderSettings();
    const Lkp& gif = Lkp::Instance();
    EXPECT_EQ(gif.m_AspectRatio, (engine::Vector2{9, 16}));
    EXPECT_EQ(gif.m_Width, 360);
    EXPECT_EQ(gif.m_Height, 360);
    EXPECT_EQ(gif.m_Duration, 4);
    EXPECT_EQ(gif.m_Fps, 14);
    EXPECT_EQ(gif.m_Rotation, ImageRotator::Rotation::Right);
    // The preferences get the same whole numbers as the recorder, not the raw slider values.
    EXPECT_EQ(DPlayerPref::LumoraGifDuration_Recorder(), 4);
    EXPECT_EQ(DPlayerPref::LumoraGifFPS_Recorder(), 14);
    EXPECT_EQ(DPlayerPref::TavroGifOrientation_Recorder(), 3);

    using R = ImageRotator::Rotation;
    // State 7 lies outside the four orientations and falls back to no rotation.
    const std::pair<int, R> turns[] = {{0, R::None}, {1, R::Left}, {2, R::HalfCircle}, {3, R::Right}, {7, R::None}};
    for (const auto& [state, rotation] : turns) EXPECT_EQ(DesignToolbar::RotationOf(state), rotation) << state;
    // The folder, the extension and the _Temp ending are all taken off the name.
    EXPECT_EQ(DesignToolbar::GalleryGifName("/data/GIF_2024-01-02_Temp.gif"), "GIF_2024-01-02");
}

TEST_F(DesignToolbarTest, ThePhotoFormatSwitchesBetweenJpgAndPng) {
    // 1 stands for JPG and 0 for PNG. The start is set explicitly so that the first switch has a
    // known direction, and the label names the format just switched to.
    DPlayerPref::LumoraSaveImageFormat(1);
    toolbar->ChangeStaticPicFormat();
    EXPECT_EQ(DPlayerPref::LumoraSaveImageFormat(), 0);
    EXPECT_EQ(toolbar->m_LabelStaticPicFormat->GetText(), "LABEL_108 : PNG");
    toolbar->ChangeStaticPicFormat();
    EXPECT_EQ(DPlayerPref::LumoraSaveImageFormat(), 1);
    EXPECT_EQ(toolbar->m_LabelStaticPicFormat->GetText(), "LABEL_108 : JPG");
}

// The in-app gallery's "add to design" reaches the toolbar through the thumbnail it owns.
TEST_F(DesignToolbarTest, TheGifThumbnailAddsGalleryGifsToThisDesign) {
    ASSERT_NE(toolbar->m_LastGifThumbnail->m_DesignToolbar, nullptr);
    toolbar->m_LastGifThumbnail->m_DesignToolbar->AddGifToOnScreenItemLayer(WriteDemoGif("gallery.gif", 64, 32), {0, 0},
                                                                            {0, 0, 0});
    ASSERT_TRUE(RunUntil([&] { return gizmo->m_TargetUIRectT != nullptr; }));
    EXPECT_EQ(gizmo->m_TargetUIRectT->gameObject()->Name().rfind("Gif-", 0), 0u);
    EXPECT_EQ(Items("Gif-").size(), 1u);
}

TEST_F(DesignToolbarTest, TheGizmoPausesReversesAndSwitchesTheEditedGif) {
    // The two files differ in size, so the item's rectangle tells which one is playing: 40 x 20
    // for the preview, 120 x 60 for the full GIF.
    const std::string preview = WriteDemoGif("preview.gif", 40, 20);
    const std::string full = WriteDemoGif("full.gif", 120, 60);
    engine::Ref<engine::GameObject> holder = engine::New<engine::GameObject>("Record");
    auto* record = holder->AddComponent<GifDisplayItem>();
    record->SetData("id1", preview, full, "");
    // The record carries both paths and is handed over with the preview, which is what gives the
    // gizmo something to switch to.
    toolbar->SetImageByPathOrGifUrl(false, preview, record);
    ASSERT_TRUE(RunUntil([&] { return gizmo->m_TargetUIRectT != nullptr; }));
    engine::GameObject* item = gizmo->m_TargetUIRectT->gameObject();
    std::shared_ptr<LoopkitPlayer> player = Lkp::iGetPlayer(item->Name());
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(gizmo->m_ButtonSwitchGifUrl->transform()->parent()->gameObject()->activeSelf());

    // The handler reads the toggle's state, so the toggle is set first and the handler called
    // after it.
    gizmo->m_ToggleThisGifPlayControl->SetToggle(false);
    gizmo->ToggleThisGifPlayControl(gizmo->m_ToggleThisGifPlayControl.Get());
    EXPECT_EQ(player->State(), LoopkitPlayerComponent::PlayerState::Pause);
    gizmo->m_ToggleThisGifPlayControl->SetToggle(true);
    gizmo->ToggleThisGifPlayControl(gizmo->m_ToggleThisGifPlayControl.Get());
    EXPECT_EQ(player->State(), LoopkitPlayerComponent::PlayerState::Playing);

    // Off means backwards. The handler compares the wanted direction with the current one, so
    // calling it twice with the toggle off does not flip the GIF forwards again.
    gizmo->m_ToggleThisGifPlayReverse->SetToggle(false);
    gizmo->ToggleThisGifPlayReverse(gizmo->m_ToggleThisGifPlayReverse.Get());
    EXPECT_TRUE(player->isReversed);
    gizmo->ToggleThisGifPlayReverse(gizmo->m_ToggleThisGifPlayReverse.Get());
    EXPECT_TRUE(player->isReversed) << "already running the asked way";

    gizmo->SwitchGifUrl();
    // Switching files puts the reverse toggle back on, which stands for playing forwards.
    EXPECT_TRUE(gizmo->m_ToggleThisGifPlayReverse->IsOn());
    ASSERT_TRUE(RunUntil([&] { return gizmo->m_TargetUIRectT->sizeDelta() == engine::Vector2{120, 60}; }));
    // The player is looked up again by name after the switch; the pointer fetched at the start is
    // not relied on here.
    EXPECT_EQ(Lkp::iGetPlayer(item->Name())->loadPath(), full);
    gizmo->SwitchGifUrl();
    ASSERT_TRUE(RunUntil([&] { return gizmo->m_TargetUIRectT->sizeDelta() == engine::Vector2{40, 20}; }));
    EXPECT_EQ(Lkp::iGetPlayer(item->Name())->loadPath(), preview);
}

}  // namespace
