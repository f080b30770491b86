/*
 * Exercises colour picking and chroma keying on the camera screen, from the stored preferences
 * through the picker's panels to the material on the live preview. Strength is kept as a fraction
 * and shown as a whole percentage. The picker reads the stored colour and strength when it opens,
 * so a test writes them before it calls ShowColorPicker. The sample tests put picture files into
 * the sample folder and follow them through the gallery, the confirmation and the picker. The host
 * is run for a while after a step, because the interface reacts over the next frames.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "CameraFeaturesFixture.h"
#include "design/toolbar/DesignToolbar.h"
#include "design/toolbar/DesignToolbarGetter.h"
#include "camera/filters/ChromaKeyComponent.h"
#include "colorpicker/PickerRectComponent.h"
#include "design/SimpleImageEdit.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Texture2D.h"
#include "foundation/DPlayerPref.h"
#include "media/CommonPathName.h"
#include "ui/SelfAnimation.h"

namespace {

namespace fs = std::filesystem;
using CameraScreenColorTest = CameraFeaturesFixture;

// Gives null while no picker is open or the first entry is empty. The panel is looked up anew at
// each call, so callers need not keep a pointer across the closing of a picker.
ChromaKeyComponent* ChromaPanel() {
    auto& pickers = AppManager_ColorPicker::Instance()->colorPickers;
    return pickers.empty() || !pickers.front() ? nullptr : pickers.front()->GetAddOn<ChromaKeyComponent>();
}

// A solid sample picture under a sample's name in the screen's sample folder.
fs::path WriteSample(const std::string& name, engine::Color32 color) {
    const fs::path folder = Common::CommonPathName::Instance().ColorSamplePath();
    fs::create_directories(folder);
    engine::Ref<engine::Texture2D> picture = engine::New<engine::Texture2D>(8, 8);
    std::vector<engine::Color32> pixels(64, color);
    picture->SetPixels32(pixels);
    // The extension picks the encoder. JPEG is lossy, so a colour read back from such a sample is
    // compared with a margin, as the 0.9 and 0.1 limits for red below do. Nothing here checks that
    // the name's hex digits agree with the colour passed in.
    const auto bytes = name.ends_with(".png") ? picture->EncodeToPNG() : picture->EncodeToJPG(95);
    std::ofstream(folder / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                         static_cast<std::streamsize>(bytes.size()));
    engine::Object::Destroy(picture.Get());
    return folder / name;
}

TEST_F(CameraScreenColorTest, ThePickerOpensWithTheStoredStrengthReadBackWhole) {
    OpenScreen();
    struct Case {
        float stored;
        float slider;
        const char* text;
        float storedAfter;
    };
    const Case cases[] = {
        {0.1f, 10, "10%", 0.1f},
        {0.257f, 25, "25%", 0.25f},  // truncated, and stored back so
        {0.53f, 53, "53%", 0.53f},   // not 52 for a float a hair below 53
        {0, 0, "0%", 0},
        {-1, 10, "10%", -1},  // never stored: the slider starts at 10 and nothing is written
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        DPlayerPref::LumoraLastChromaStrength(c.stored);
        Manager().ShowColorPicker();
        host->RunFrames(2);
        ChromaKeyComponent* chroma = ChromaPanel();
        ASSERT_NE(chroma, nullptr);
        EXPECT_EQ(chroma->slider_Strength->value(), c.slider);
        EXPECT_EQ(chroma->txt_StrengthValue->text(), c.text);
        EXPECT_FLOAT_EQ(DPlayerPref::LumoraLastChromaStrength(), c.storedAfter);
        // Opening the picker does not start keying, whatever strength is stored.
        EXPECT_EQ(chroma->txt_ChromaState->text(), "OFF");
        // Each case needs a freshly opened picker, since the stored strength is read on opening.
        Picker()->Close();
        host->RunFor(0.3f);
    }
}

TEST_F(CameraScreenColorTest, ChromaKeyKeysTheLivePreviewWithTheStoredColourAndStrength) {
    OpenScreen();
    DPlayerPref::LumoraLastColorHex("#00ff0000");  // alpha 0 is keyed as alpha 1
    DPlayerPref::LumoraLastChromaStrength(0.3f);
    Manager().ShowColorPicker();
    host->RunFrames(2);
    ASSERT_NE(ChromaPanel(), nullptr);
    ChromaPanel()->btn_ChromaOnOff->onClick().Invoke();
    host->RunFrames(2);

    ASSERT_TRUE(Rig().chromaKeyingStarted);
    engine::Material* key = Manager().chromaMaterial.Get();
    ASSERT_NE(key, nullptr);
    // Manager and rig share one material, so a change made through either is seen on the preview.
    EXPECT_EQ(key, Rig().chromaMat.Get());
    EXPECT_EQ(Rig().m_Preview->material(), key) << "the live preview is keyed";
    const engine::Color colour = key->GetColor("_TransColor");
    EXPECT_FLOAT_EQ(colour.g, 1);
    EXPECT_FLOAT_EQ(colour.a, 1);
    // The one stored strength is used for red, green and blue alike.
    for (const char* range : {"_RangeRed", "_RangeGreen", "_RangeBlue"}) EXPECT_FLOAT_EQ(key->GetFloat(range), 0.3f) << range;
    EXPECT_EQ(ChromaPanel()->txt_ChromaState->text(), "ON");
    EXPECT_EQ(TextOf(Manager().text_ChromaOnOff), "ON");
    EXPECT_TRUE(Manager().chromaKeyLightGO->activeSelf());
    EXPECT_FLOAT_EQ(Manager().slider_ChromaStrength_DBtnMenu->GetValue(), 30);

    // The strength slider stores its value / 100 and keys with it at once.
    ChromaPanel()->slider_Strength->value(45);
    // The material is still the same object, so the new range can be read through the pointer
    // taken above.
    host->RunFrames(1);
    EXPECT_FLOAT_EQ(DPlayerPref::LumoraLastChromaStrength(), 0.45f);
    EXPECT_FLOAT_EQ(key->GetFloat("_RangeGreen"), 0.45f);
    EXPECT_EQ(ChromaPanel()->txt_StrengthValue->text(), "45%");

    // A picture behind the keyed preview, for people to look at.
    engine::Ref<engine::Texture2D> picture = engine::New<engine::Texture2D>(64, 64);
    std::vector<engine::Color32> pixels(64 * 64, engine::Color32{255, 140, 0, 255});
    picture->SetPixels32(pixels);
    Rig().SetBackgroundImage(picture.Get());
    host->RunFrames(2);
    KeepScreenshot("lumora-camera-chroma-picker.png");

    // The same button turns keying off again, which also drops the manager's hold on the material.
    ChromaPanel()->btn_ChromaOnOff->onClick().Invoke();
    host->RunFrames(1);
    EXPECT_FALSE(Rig().chromaKeyingStarted);
    EXPECT_EQ(Manager().chromaMaterial.Get(), nullptr);
    EXPECT_FALSE(Manager().chromaKeyLightGO->activeSelf());
    EXPECT_EQ(ChromaPanel()->txt_ChromaState->text(), "OFF");
}

TEST_F(CameraScreenColorTest, ThePickerHidesTheControlsAsADialogObjectAndClosingRestoresThem) {
    OpenScreen();
    // Bringing the menu in and out leaves it hidden with its animations done, the state in which
    // the slider has to keep its place.
    Manager().dBtnMenu_Left->ShowButtonSwitch();  // the left menu in ...
    host->RunFor(0.5f);
    Manager().dBtnMenu_Left->ShowButtonSwitch();  // ... and out again
    host->RunFor(0.5f);
    ASSERT_FALSE(Manager().dBtnMenu_Left->IsShow);
    engine::Transform* slider = Manager().m_ChromaSliderSelfAnim->transform();
    const engine::Vector3 sliderAt = slider->localPosition();

    engine::Ref<DesignToolbar> designToolbar(DesignToolbarGetter::designToolbar);
    ASSERT_TRUE(designToolbar);
    // The toolbar is made active without setting IsShow, so it counts as never brought in and the
    // picker's closing must not show it again. The gallery test further down sets IsShow and
    // expects the opposite.
    designToolbar->gameObject()->SetActive(true);
    Manager().ShowColorPicker();
    host->RunFrames(2);
    EXPECT_FALSE(Manager().majorUIContainer->activeSelf());
    EXPECT_FALSE(Manager().slider_Effect_Top->gameObject()->activeSelf());
    // The picker counts as a dialog object but not as a dialog: the first flag holds back what
    // must wait, while the second would also stop touches from being routed.
    EXPECT_TRUE(DDialogManager::HasDialogGO()) << "a countdown would stop";
    EXPECT_FALSE(DDialogManager::HasDDialog()) << "the touch router still routes";
    EXPECT_FALSE(designToolbar->gameObject()->activeSelf());

    Picker()->Close();
    host->RunFor(0.3f);
    EXPECT_TRUE(Manager().majorUIContainer->activeSelf());
    // The effect slider returns only if effects are on, so its state is compared with
    // effectEnabled and not with true.
    EXPECT_EQ(Manager().slider_Effect_Top->gameObject()->activeSelf(), Manager().effectEnabled);
    EXPECT_FALSE(DDialogManager::HasDialogGO());
    EXPECT_FALSE(designToolbar->gameObject()->activeSelf()) << "a toolbar the user never brought in stays away";
    EXPECT_EQ(slider->localPosition(), sliderAt) << "with the left menu hidden the slider stays";
}

TEST_F(CameraScreenColorTest, PickingWithTheSquareShowsThePreviewUnkeyedUntilConfirmOrCancel) {
    OpenScreen();
    // Keying has to be on beforehand, or a preview without a material would prove nothing.
    Manager().SwitchChromaKeying();
    ASSERT_TRUE(Rig().chromaKeyingStarted);
    Manager().ShowColorPicker();
    host->RunFrames(2);
    PickerRectComponent* square = Picker()->GetAddOn<PickerRectComponent>();
    ASSERT_NE(square, nullptr);
    EXPECT_EQ(square->txt_GuideMessage->text(), Locale::t("LABEL_22"));

    ASSERT_NE(square->btn_RectButton, nullptr);
    square->btn_RectButton->onClick().Invoke();
    host->RunFrames(2);
    ASSERT_TRUE(Picker()->enableRectPicker);
    EXPECT_FALSE(TouchManager::Instance()->IsPickerDone);
    EXPECT_EQ(Rig().m_Preview->material(), nullptr) << "the key is off while the square samples";
    EXPECT_FALSE(ChromaPanel()->gameObject()->activeSelf());
    EXPECT_TRUE(Rig().chromaKeyingStarted) << "keying itself stays on";

    // Cancelling puts back the very material that was taken off, and the panel with it.
    square->CancelButtonClicked();
    host->RunFrames(1);
    EXPECT_TRUE(TouchManager::Instance()->IsPickerDone);
    EXPECT_EQ(Rig().m_Preview->material(), Rig().chromaMat.Get());
    EXPECT_TRUE(ChromaPanel()->gameObject()->activeSelf());
}

TEST_F(CameraScreenColorTest, AColourSampleIsConfirmedShownInItsColourAndUsedInThePicker) {
    OpenScreen();
    const fs::path red = WriteSample("ColorSample_20240102030405_ff0000ff.jpg", {255, 0, 0, 255});
    const fs::path blue = WriteSample("ColorSample_20240102030406_0000ffff.png", {0, 0, 255, 255});

    // No picker open: using a sample opens one first.
    sounds.clear();
    Manager().ShowColorSampleGallery(true);
    host->RunFor(0.5f);
    ASSERT_TRUE(FileBrowser_UI::HasFileBrowser);
    ASSERT_TRUE(Gallery().m_OnItemClick);
    Gallery().m_OnItemClick(FileBrowser_UI::ButtonType::File, red.string());
    host->RunFor(0.3f);
    DDialog* dialog = LastDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(TitleOf(dialog), Locale::t("LABEL_40"));
    EXPECT_EQ(MessageOf(dialog), "#ff0000ff  (R255 G0 B0)");
    EXPECT_EQ(dialog->labelMessage->title->color(), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(Played("di"), 1);
    // A second tap while the dialog is open is ignored.
    Gallery().m_OnItemClick(FileBrowser_UI::ButtonType::File, blue.string());
    host->RunFrames(2);
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<DDialog>().size(), 1u);

    PressDialogButton(Locale::t("LABEL_Yes"));
    host->RunFor(0.6f);
    ASSERT_NE(Picker(), nullptr) << "the picker opened for the sample";
    const engine::Color picked = Picker()->CurrentColor();
    EXPECT_GT(picked.r, 0.9f);
    EXPECT_LT(picked.g, 0.1f);
    EXPECT_EQ(Picker()->displayReadPixel->texture() != nullptr, true);
    EXPECT_FALSE(FileBrowser_UI::HasFileBrowser) << "the gallery closes";

    // A PNG sample keeps ".png" in its text; the picker open already takes its colour.
    Manager().ShowColorSampleGallery(true);
    host->RunFor(0.5f);
    // This time the click comes through the icon's handler, which must lead to the same
    // confirmation as the item's.
    Gallery().m_OnIconClick(FileBrowser_UI::ButtonType::File, blue.string(), 0);
    host->RunFor(0.3f);
    EXPECT_EQ(MessageOf(LastDialog()), "#0000ffff.png  (R0 G0 B255)");
    PressDialogButton(Locale::t("LABEL_Yes"));
    host->RunFor(0.6f);
    EXPECT_GT(Picker()->CurrentColor().b, 0.9f);
    // Still one picker: the second sample was handed to the open one instead of opening another.
    EXPECT_EQ(Manager().colorPickers.size(), 1u);
}

TEST_F(CameraScreenColorTest, TheSampleGalleryPutsAwayADesignToolbarTheUserBroughtInUntilItCloses) {
    OpenScreen();
    engine::Ref<DesignToolbar> designToolbar(DesignToolbarGetter::designToolbar);
    ASSERT_TRUE(designToolbar);
    // IsShow marks the toolbar as brought in by the user; being active alone would not be enough
    // to get it back after the gallery.
    designToolbar->IsShow = true;
    designToolbar->gameObject()->SetActive(true);
    Manager().ShowColorSampleGallery(true);
    host->RunFor(0.5f);
    ASSERT_TRUE(FileBrowser_UI::HasFileBrowser);
    EXPECT_FALSE(designToolbar->gameObject()->activeSelf());
    Drov::FileBrowserManager::HideBrowser();
    host->RunFor(0.5f);
    EXPECT_TRUE(designToolbar->gameObject()->activeSelf()) << "back once the gallery has gone";
}

TEST_F(CameraScreenColorTest, ASampleThatCannotBeLoadedLeavesTheColourAndClosesTheGallery) {
    OpenScreen();
    Manager().ShowColorPicker();
    host->RunFrames(2);
    // A colour other than the red in the file's name, so that a change would show.
    Picker()->SetColor({0, 1, 0, 1});
    const fs::path broken = Common::CommonPathName::Instance().ColorSamplePath() + "/ColorSample_20240102030405_ff0000ff.jpg";
    fs::create_directories(broken.parent_path());
    // The name is that of a proper sample and only the content cannot be decoded, so loading is
    // what fails.
    std::ofstream(broken) << "no picture";
    Manager().ShowColorSampleGallery(true);
    host->RunFor(0.5f);
    // Goes past the tap and the confirmation straight to the step that uses the file.
    Manager()._UseColorSample(broken.string());
    host->RunFor(0.6f);
    EXPECT_EQ(Picker()->CurrentColor(), (engine::Color{0, 1, 0, 1}));
    EXPECT_FALSE(FileBrowser_UI::HasFileBrowser);
}

TEST_F(CameraScreenColorTest, TheHexTextIsStoredAsTheLastColourAndTheEditButtonLeavesForTheBackground) {
    OpenScreen();
    Manager().ShowColorPicker();
    host->RunFrames(2);
    Picker()->SetColor({1, 0, 0, 1});
    host->RunFrames(1);
    // The preference has to hold the same text as the label, in the form GetText(true) gives, so
    // the label is read that way.
    EXPECT_EQ(DPlayerPref::LumoraLastColorHex(), Picker()->labelHexCode->GetText(true));
    EXPECT_FALSE(DPlayerPref::LumoraLastColorHex().empty());
    // A typed hex text still sets the picker's colour, and is kept too.
    Picker()->labelHexCode->SetText("#0000ffff");
    host->RunFrames(1);
    EXPECT_GT(Picker()->CurrentColor().b, 0.99f);
    EXPECT_LT(Picker()->CurrentColor().r, 0.01f);
    EXPECT_EQ(DPlayerPref::LumoraLastColorHex(), Picker()->labelHexCode->GetText(true));

    // Editing the background closes the picker and hides the camera controls.
    ChromaPanel()->btn_EditBackground->onClick().Invoke();
    host->RunFor(0.3f);
    // The picker may be destroyed or just made inactive, so both count as closed.
    EXPECT_TRUE(Picker() == nullptr || !Picker()->gameObject()->activeInHierarchy()) << "the picker closed";
    EXPECT_FALSE(Manager().majorUIContainer->activeSelf());
    EXPECT_FALSE(Rig().m_Preview->gameObject()->activeSelf());
    ASSERT_NE(Manager().simImageEditor(), nullptr);

    // Finishing the editor brings the preview back and reopens the picker; closing that brings
    // the camera controls back.
    Manager().simImageEditor()->Finish();
    host->RunFor(0.3f);
    EXPECT_TRUE(Rig().m_Preview->gameObject()->activeSelf());
    ASSERT_NE(Picker(), nullptr);
    EXPECT_TRUE(Picker()->gameObject()->activeInHierarchy()) << "the picker opened again";
    Picker()->Close();
    host->RunFor(0.3f);
    EXPECT_TRUE(Manager().majorUIContainer->activeSelf()) << "the picker closed";
}

}  // namespace

namespace {

// Belongs to the same unnamed namespace as the tests above, which is why the fixture's alias is
// known here.
TEST_F(CameraScreenColorTest, TheLeftMenusSwitchKeysThePreviewAndOpensTheStrengthSliderBesideIt) {
    OpenScreen();
    Manager().dBtnMenu_Left->ShowButtonSwitch();
    host->RunFor(0.6f);
    engine::Transform* slider = Manager().m_ChromaSliderSelfAnim->transform();
    EXPECT_EQ(slider->localScale().x, 0) << "folded while not keying";
    // Tapped by name, as a user would; the way back calls SwitchChromaKeying directly with the
    // slider's animation. The slider has to follow both, unfolding here and folding there.
    Tap("Btn_SwitchChromaKey");
    host->RunFor(0.6f);
    EXPECT_TRUE(Rig().chromaKeyingStarted);
    EXPECT_EQ(TextOf(Manager().text_ChromaOnOff), "ON");
    EXPECT_FLOAT_EQ(slider->localScale().x, 1);
    // Once open, the slider lines up with the switch it belongs to; only the height is compared,
    // since it stands beside it.
    EXPECT_FLOAT_EQ(slider->localPosition().y, Manager().tran_SwitchChromaKey->localPosition().y);
    Manager().SwitchChromaKeying(Manager().m_ChromaSliderSelfAnim.Get());
    host->RunFor(0.6f);
    EXPECT_FALSE(Rig().chromaKeyingStarted);
    EXPECT_FLOAT_EQ(slider->localScale().x, 0);
}

}  // namespace
