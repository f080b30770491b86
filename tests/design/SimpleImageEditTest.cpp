/*
 * Drives the image edit panel against a scene that holds one plain and one raw picture. Each test
 * builds its own EditorScene, hands a picture to Setup and then moves sliders, taps buttons or
 * calls the editor directly. Results are read from the picture's transform, the two captions, the
 * callbacks and the dialog counts. Scale goes in as a factor but is held as a whole percent, so
 * the expected values are often the truncated ones.
 */
#include <gtest/gtest.h>

#include "design/DesignScene.h"
#include "design/SimpleImageEdit.h"
#include "engine/core/GameObject.h"
#include "foundation/ResourcesManager/PrefabLoader.h"
#include "foundation/TempDataFolder.h"
#include "ui/DDialog.h"

namespace {

using ResourcesManager::PrefabLoader;

class SimpleImageEditTest : public TempDataFolderTest {};

struct EditorScene : designtest::DesignScene {
    EditorScene() {
        editor = PrefabLoader::Load<SimpleImageEdit>(PrefabLoader::ID::SimpleImageEditor_Prefab, top->transform());
        engine::RectTransform* pic = Panel("Background", root, {600, 400}, {0, 0});
        picture = pic->gameObject()->GetComponent<engine::Image>();
        engine::RectTransform* preview = uitest::MakeRect("Preview", root, {600, 400}, {0, 0});
        rawPicture = preview->gameObject()->AddComponent<engine::RawImage>();
        // Both pictures go to the start of root's child list, so its other children are drawn over
        // them. The later call wins the first place, which leaves Background first and Preview
        // second.
        preview->SetAsFirstSibling();
        pic->SetAsFirstSibling();
    }
    // None of these pointers owns its object. TheScreenMayGoWhileTheResetQuestionScalesIn destroys
    // the editor early, and this pointer must not be used after that.
    SimpleImageEdit* editor = nullptr;
    engine::Image* picture = nullptr;
    engine::RawImage* rawPicture = nullptr;
};

TEST_F(SimpleImageEditTest, SetUpShowsTheEditorAndAppliesTheDefaultScaleInWholePercent) {
    EditorScene s;
    ASSERT_NE(s.editor, nullptr);
    EXPECT_FALSE(s.editor->gameObject()->activeSelf()) << "the template is closed until set up";
    // The turn is made before Setup to show that the default angle is read from the picture,
    // whereas the default scale comes from the argument.
    s.picture->transform()->localEulerAngles({0, 0, 30});
    s.picture->gameObject()->SetActive(false);
    // 1.2345 becomes 123.45 percent and is cut to 123, so the picture gets 1.23 and not the factor
    // passed in.
    s.editor->Setup(s.picture, 1.2345f, {});
    EXPECT_TRUE(s.picture->gameObject()->activeSelf());
    EXPECT_TRUE(s.editor->gameObject()->activeSelf());
    EXPECT_EQ(s.editor->imageType, SimpleImageEdit::TargetImageType::Image);
    EXPECT_EQ(s.editor->m_TargetRawImage.Get(), nullptr);
    EXPECT_EQ(s.editor->targetDefaultScale, 123);
    EXPECT_NEAR(s.picture->transform()->localScale().x, 1.23f, 1e-5f);
    EXPECT_NEAR(s.picture->transform()->localScale().y, 1.23f, 1e-5f);
    EXPECT_NEAR(s.editor->targetDefaultEulerAngle.z, 30, 1e-3f);
    EXPECT_EQ(s.editor->text_Rotate->text(), "Degree : 30");
    EXPECT_EQ(s.editor->text_Scale->text(), "Scale : 123%");
    EXPECT_EQ(DDialogManager::TotalDialogGO(), 1);
    EXPECT_FALSE(DDialogManager::LockFramerate());

    // Another picture with the slider already at its value still gets the scale applied.
    s.editor->Setup(s.rawPicture, 1.23f, {});
    // Re-targeting to the other kind of picture clears the first reference, so just one of the two
    // targets is set at a time.
    EXPECT_EQ(s.editor->m_TargetImage.Get(), nullptr);
    EXPECT_NEAR(s.rawPicture->transform()->localScale().x, 1.23f, 1e-5f);
    EXPECT_EQ(DDialogManager::TotalDialogGO(), 1) << "a set-up while open only re-targets";
}

TEST_F(SimpleImageEditTest, SlidersTurnAndScaleThePictureAndCaptionTruncatedValues) {
    EditorScene s;
    s.editor->Setup(s.picture, 1, {});
    // The picture keeps the fraction of the angle; only the caption is cut to 45.
    s.editor->slider_Rotate->value(45.7f);
    EXPECT_NEAR(s.picture->transform()->localEulerAngles().z, 45.7f, 1e-3f);
    EXPECT_EQ(s.editor->text_Rotate->text(), "Degree : 45");
    s.editor->slider_Scale->value(150);
    EXPECT_NEAR(s.picture->transform()->localScale().x, 1.5f, 1e-6f);
    EXPECT_EQ(s.picture->transform()->localScale().z, 1);
    EXPECT_EQ(s.editor->text_Scale->text(), "Scale : 150%");
    // 0.759 is 75.9 percent. Rounding would give 76, so 75 shows that the value is truncated
    // before it reaches the slider.
    s.editor->SetScale(0.759f);
    EXPECT_EQ(s.editor->slider_Scale->value(), 75);
    EXPECT_NEAR(s.picture->transform()->localScale().y, 0.75f, 1e-6f);

    // A drag along the rotate slider reaches the picture through the template's wiring.
    const engine::Vector2 from = designtest::DesignScene::Centre(s.editor->slider_Rotate.Get());
    // Starts at the slider's middle and pulls right. The 14 frames run below cover the 10 given to
    // the drag.
    engine::InputScript::Drag({from, {from.x + 140, from.y}}, 10);
    s.host.RunFrames(14);
    EXPECT_GT(s.editor->slider_Rotate->value(), 180);
    // Compared with the slider's own value, because the exact angle depends on how wide the slider
    // is.
    EXPECT_NEAR(s.picture->transform()->localEulerAngles().z, s.editor->slider_Rotate->value(), 1e-3f);
}

TEST_F(SimpleImageEditTest, ResetAsksThenRestoresAngleAndScaleAndOnlyAPictureItsPosition) {
    struct Case {
        bool raw;
        // A reset brings a plain picture back to {0, 0}, while a raw one stays at {120, -80},
        // where it was dragged.
        engine::Vector2 positionAfter;
    };
    for (const Case& c : {Case{false, {0, 0}}, Case{true, {120, -80}}}) {
        EditorScene s;
        // The cast gives both branches a common type, as neither picture pointer converts to the
        // other.
        engine::Graphic* target = c.raw ? static_cast<engine::Graphic*>(s.rawPicture) : s.picture;
        if (c.raw) s.editor->Setup(s.rawPicture, 1, {});
        else s.editor->Setup(s.picture, 1, {});
        s.editor->slider_Rotate->value(90);
        s.editor->slider_Scale->value(200);
        target->rectTransform()->anchoredPosition({120, -80});  // dragged by its owner

        s.editor->OnButtonReset();
        auto* dialog = s.editor->GetComponentInChildren<DDialog>();
        ASSERT_NE(dialog, nullptr);
        // Lets the question finish scaling in before it is tapped.
        s.host.RunFor(0.3f);
        EXPECT_NEAR(target->transform()->localScale().x, 2, 1e-6f) << "nothing changes before the answer";
        s.Tap(dialog->buttons[0].Get());  // "LABEL_Yes"
        EXPECT_NEAR(target->transform()->localEulerAngles().z, 0, 1e-3f);
        EXPECT_NEAR(target->transform()->localScale().x, 1, 1e-6f);
        EXPECT_EQ(target->rectTransform()->anchoredPosition(), c.positionAfter) << (c.raw ? "raw" : "image");
        EXPECT_EQ(s.editor->GetComponentInChildren<DDialog>(), nullptr);
    }
}

TEST_F(SimpleImageEditTest, FinishRunsTheCallbackOnceAndANewSetUpDropsThePendingOne) {
    EditorScene s;
    int first = 0, second = 0;
    s.editor->Setup(s.picture, 1, [&] { ++first; });
    s.editor->Setup(s.picture, 1, [&] { ++second; });
    s.editor->slider_Scale->value(180);
    // Relies on OK being the last button in the editor's hierarchy.
    s.Tap(s.editor->GetComponentsInChildren<engine::Button>().back());  // OK
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(s.editor->gameObject()->activeSelf());
    EXPECT_EQ(DDialogManager::TotalDialogGO(), 0);
    EXPECT_NEAR(s.picture->transform()->localScale().x, 1.8f, 1e-6f) << "the picture keeps its edit";
    // The callback was used up by the first finish, so finishing a closed editor again leaves the
    // count at 1.
    s.editor->Finish();
    EXPECT_EQ(second, 1);
}

TEST_F(SimpleImageEditTest, TheScreenMayGoWhileTheResetQuestionScalesIn) {
    EditorScene s;
    s.editor->Setup(s.picture, 1, {});
    s.editor->OnButtonReset();
    // Short enough to stop in the middle of the question's opening animation.
    s.host.RunFor(0.05f);
    // A Ref turns false once its object is destroyed, so it can be tested after the editor is
    // gone, unlike a raw pointer.
    engine::Ref<DDialog> dialog(s.editor->GetComponentInChildren<DDialog>());
    ASSERT_TRUE(dialog);
    engine::Object::Destroy(s.editor->gameObject());
    s.host.RunFor(0.5f);
    EXPECT_FALSE(dialog);
    EXPECT_EQ(DDialogManager::TotalDDialog(), 0);
}

TEST_F(SimpleImageEditTest, BackgroundButtonsHandTheirTextToTheOwner) {
    EditorScene s;
    std::vector<std::string> asked;
    int resets = 0;
    // Neither call here has an action to run, so they must add nothing to the lists checked at the
    // end.
    s.editor->OnButtonSetBg("ignored without an owner");
    s.editor->ResetBackground();
    s.editor->SetButtonBGAction([&](const std::string& text) { asked.push_back(text); });
    s.editor->SetButtonResetBGAction([&] { ++resets; });
    // The panel has to be open before its buttons can be tapped. Setup keeps the actions given
    // before it.
    s.editor->Setup(s.picture, 1, {});
    auto buttons = s.editor->GetComponentsInChildren<engine::Button>();
    s.Tap(buttons[0]);
    s.Tap(buttons[1]);
    s.editor->ResetBackground();
    EXPECT_EQ(asked, (std::vector<std::string>{"InApp", "Device"}));
    EXPECT_EQ(resets, 1);
}

}  // namespace
