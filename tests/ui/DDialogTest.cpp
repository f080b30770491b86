/*
 * Puts real dialogs on a test canvas and checks their layout, closing, frame-rate handling and
 * message reveal. A test builds a dialog with a title, message and buttons, and Show lays it out
 * and registers it with DDialogManager. Frames are then run on the scene's host so that scaling,
 * taps and tweens can play out. The registry and the frame-rate settings are static, and
 * DialogScene resets them in its destructor, so every test here starts with a scene of its own.
 */
#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/input/InputScript.h"
#include "engine/ui/RectTransformUtility.h"
#include "ui/DDialog.h"
#include "ui/DDraggableUI.h"
#include "ui/DialogTestScene.h"

namespace {

using engine::InputScript;
using engine::Vector2;

// Returns the dialog built but not yet shown, so a test can still change the column limit or start
// a message tween before the first layout. The buttons are titled B0, B1 and so on and get no
// action.
DDialog* Dialog(uitest::DialogScene& s, const std::string& title, const std::string& message, int buttons) {
    DDialog* dialog = DDialog::Create(s.top->transform());
    dialog->Setup(title, message);
    for (int i = 0; i < buttons; ++i) dialog->AddButton("B" + std::to_string(i));
    return dialog;
}

// Gives the position in layout units relative to the button's anchor. Taps need screen coordinates
// instead, which Centre works out.
Vector2 At(const DButton* button) {
    return static_cast<engine::RectTransform*>(button->transform())->anchoredPosition();
}

// The screen position of a button's centre, for taps.
Vector2 Centre(const DButton* button) {
    // Corners 0 and 2 lie diagonally opposite, so their midpoint is the centre whatever the
    // button's size or scale.
    engine::Vector3 corners[4];
    static_cast<engine::RectTransform*>(button->transform())->GetWorldCorners(corners);
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

TEST(DDialogTest, PanelWidthFollowsTheScreenShape) {
    uitest::DialogScene portrait;
    DDialog* dialog = Dialog(portrait, "Title", "Message", 1);
    dialog->Show();
    // The share of the width is half the height-to-width ratio: 1920 / 1080 * 0.5 = 0.889, and
    // 0.889 * 1080 = 960. Divided by 600, that panel width gives the adjust ratio of 1.6.
    EXPECT_NEAR(dialog->dialogBgWidth(), 1080 * (1920.0f / 1080 * 0.5f), 0.5f);
    EXPECT_NEAR(dialog->_adjustRatio, 960.0f / 600, 1e-3);
    EXPECT_EQ(At(dialog->buttons[0].Get()).x, 0) << "one button is centred";
}

TEST(DDialogTest, LandscapeScreensGiveTheNarrowestPanel) {
    uitest::DialogScene landscape(1920, 1080);
    DDialog* dialog = Dialog(landscape, "Title", "", 0);
    dialog->Show();
    // Half the height-to-width ratio would be 1080 / 1920 * 0.5 = 0.28 here, so a width of 768
    // shows that the share does not drop below 0.4.
    EXPECT_NEAR(dialog->dialogBgWidth(), 0.4f * 1920, 0.5f);
}

TEST(DDialogTest, ButtonsFillRowsOfAtMostThreeColumns) {
    uitest::DialogScene s;
    DDialog* dialog = Dialog(s, "Title", "", 4);
    dialog->Show();
    // Read after the first layout and before any other, because a later layout sets the ratio to
    // 1.
    const float r = dialog->_adjustRatio;
    const Vector2 size = dialog->buttons[0]->buttonSize();
    EXPECT_NEAR(size.x, 220 * r, 1e-3);
    const float W = dialog->dialogBgWidth();
    // What three buttons leave of the width is split into four gaps, one at each side and two
    // between the columns. Neighbouring centres are therefore one gap plus one button apart.
    const float step = (W - 3 * size.x) / 4 + size.x;
    EXPECT_NEAR(At(dialog->buttons[0].Get()).x, -step, 1e-3);
    EXPECT_NEAR(At(dialog->buttons[1].Get()).x, 0, 1e-3);
    EXPECT_NEAR(At(dialog->buttons[2].Get()).x, step, 1e-3);
    EXPECT_NEAR(At(dialog->buttons[3].Get()).x, -step, 1e-3) << "the fourth at the left column";
    EXPECT_NEAR(At(dialog->buttons[0].Get()).y - At(dialog->buttons[3].Get()).y, size.y + 20, 1e-3);
    const float titleHeight = dialog->labelTitle->LabelHeight();
    // Going down from the panel's top: 40 units, the title, then 100 units. The fixed distances
    // grow with the ratio, while the title's height is measured as laid out.
    EXPECT_NEAR(At(dialog->buttons[0].Get()).y, -40 * r - titleHeight - 100 * r, 1e-2);
    const float panelHeight = static_cast<engine::RectTransform*>(dialog->background->transform())->sizeDelta().y;
    // Four buttons make two rows, so the row step counts once on top of the first row's offset.
    // The 20 units between rows are not multiplied by the ratio, unlike the other distances.
    EXPECT_NEAR(panelHeight, 40 * r + titleHeight + 100 * r + (size.y + 20) + 140 * r, 1e-2);
}

TEST(DDialogTest, MaxColumnsOfTwoGiveRowsOfTwoTwoAndOne) {
    uitest::DialogScene s;
    DDialog* dialog = Dialog(s, "", "", 5);
    // Has to come before Show, which does the layout this test looks at.
    dialog->maxButtonColumn(2);
    dialog->Show();
    std::vector<float> ys;
    for (const auto& b : dialog->buttons) ys.push_back(At(b.Get()).y);
    EXPECT_EQ(ys[0], ys[1]);
    EXPECT_EQ(ys[2], ys[3]);
    EXPECT_GT(ys[1], ys[2]);
    EXPECT_GT(ys[3], ys[4]);
    // A last button alone in its row keeps the left column, whereas a dialog with a single button
    // centres it.
    EXPECT_LT(At(dialog->buttons[4].Get()).x, 0);
}

TEST(DDialogTest, EmptyTitlePutsTheMessageAtEightyUnitsDown) {
    uitest::DialogScene s;
    DDialog* dialog = Dialog(s, "", "Only a message", 1);
    dialog->Show();
    EXPECT_NEAR(static_cast<engine::RectTransform*>(dialog->labelMessage->transform())->anchoredPosition().y,
                -80 * dialog->_adjustRatio, 1e-3);
    // Lets the scale-in finish before the message is changed.
    s.host.RunFor(0.3f);
    // Changing the text of a shown dialog lays it out again. The first layout put the message 80 *
    // 1.6 = 128 units down; with the ratio now 1 it sits at 80.
    dialog->SetMessage("Changed");
    EXPECT_EQ(dialog->_adjustRatio, 1) << "a second layout keeps every size";
    EXPECT_NEAR(static_cast<engine::RectTransform*>(dialog->labelMessage->transform())->anchoredPosition().y, -80, 1e-3);
}

TEST(DDialogTest, APressRunsTheActionThenClosesOnceAndRestoresTheFrameRate) {
    uitest::DialogScene s;
    int pressed = 0, closed = 0, destroyed = 0;
    DDialog::OnDestroyCallback = [&] { ++destroyed; };
    DDialog* dialog = DDialog::Create(s.top->transform());
    dialog->Setup("Delete?", "It cannot be undone.");
    dialog->AddButton("Yes", DButton::Action([&](DButton*) { ++pressed; }));
    dialog->SetOnCloseAction([&] { ++closed; });
    dialog->Show();
    EXPECT_EQ(engine::Application::TargetFrameRate(), 15);
    EXPECT_TRUE(DDialogManager::HasDDialog());
    s.host.RunFor(0.3f);
    // Taken after the scale-in, when the button has reached its final place on the screen.
    const Vector2 at = Centre(dialog->buttons[0].Get());
    InputScript::Tap(at);
    InputScript::Wait(2);
    // The taps are scripted up front and play while the frames below run. This second one lands
    // two frames after the first and must neither run the action again nor close the dialog twice.
    InputScript::Tap(at);  // while it scales out
    s.host.RunFor(0.5f);
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(DDialogManager::HasDialogGO());
    EXPECT_EQ(engine::Application::TargetFrameRate(), 30);
    // The callback is static and its lambda refers to a local counter, so it must be emptied
    // before this test returns or a later dialog would write to a dead variable.
    DDialog::OnDestroyCallback = {};
}

TEST(DDialogTest, FrameRateWithTwoDialogsAndAPanelLock) {
    uitest::DialogScene s;
    auto panel = engine::New<engine::GameObject>("Panel");
    // A plain object can hold the frame rate without being a dialog. Its lock of 30 gives way to
    // the dialogs' 15 while they are both open.
    DDialogManager::AddDialog(panel.Get(), true, 30);
    EXPECT_EQ(engine::Application::TargetFrameRate(), 30);
    DDialog* a = Dialog(s, "A", "", 1);
    DDialog* b = Dialog(s, "B", "", 1);
    a->Show();
    b->Show();
    EXPECT_EQ(engine::Application::TargetFrameRate(), 15);
    s.host.RunFor(0.3f);
    a->Close();
    s.host.RunFor(0.3f);
    EXPECT_EQ(engine::Application::TargetFrameRate(), 30) << "the last lock rate while a dialog remains";
    b->Close();
    s.host.RunFor(0.3f);
    EXPECT_EQ(engine::Application::TargetFrameRate(), 30) << "the lock remains";
    // Changed to differ from the lock's 30, so the last check can tell a return to the default
    // from a rate that was merely left alone.
    DDialogManager::Default_FrameRate = 60;
    DDialogManager::RemoveDialog(panel.Get());
    EXPECT_EQ(engine::Application::TargetFrameRate(), 60);
}

TEST(DDialogTest, ShowingAgainRegistersADialogTheRegistryLetGo) {
    uitest::DialogScene s;
    DDialog* dialog = Dialog(s, "Saving", "Please wait", 1);
    dialog->Show();
    s.host.RunFor(0.3f);
    // Only the registry is emptied: the dialog object lives on, and the test shows it twice more.
    DDialogManager::DestroyAllDialogsGO();
    EXPECT_EQ(engine::Application::TargetFrameRate(), 30);
    dialog->Show();
    EXPECT_EQ(DDialogManager::TotalDDialog(), 1);
    EXPECT_EQ(engine::Application::TargetFrameRate(), 15);
    s.host.RunFor(0.3f);
    dialog->Show();
    EXPECT_EQ(DDialogManager::TotalDialogGO(), 1) << "a repeated show registers once";
}

TEST(DDialogTest, WithoutButtonsATapOnThePanelCloses) {
    uitest::DialogScene s;
    DDialog* dialog = Dialog(s, "Note", "Tap to close", 0);
    // The reference turns false once the dialog is destroyed, which a raw pointer could not tell.
    engine::Ref<DDialog> ref(dialog);
    dialog->Show();
    s.host.RunFor(0.3f);
    // The middle of the 1080 x 1920 screen, which the panel covers.
    InputScript::Tap({540, 960});
    s.host.RunFor(0.5f);
    EXPECT_FALSE(ref);
}

TEST(DDialogTest, ACloseWhileScalingInClosesOnceShown) {
    uitest::DialogScene s;
    DDialog* dialog = Dialog(s, "Uploading", "Please wait", 1);
    engine::Ref<DDialog> ref(dialog);
    dialog->Show();
    s.host.RunFrames(1);
    dialog->Close();  // the answer came before the dialog was fully in
    // Leaves time for the rest of the scale-in, the close that waited for it, and the scale-out.
    s.host.RunFor(0.6f);
    EXPECT_FALSE(ref);
}

TEST(DDialogTest, TypewriterRevealsOneCharacterEveryTenthOfASecond) {
    uitest::DialogScene s;
    DDialog* dialog = Dialog(s, "T", "ABCDEFGHIJKLMNOPQRST", 1);
    bool done = false;
    // Two seconds over 20 characters make one every 0.1 s. The 1 is the time the full text stands
    // before the callback, so with the scale-in of 0.2 s the text is complete at 2.2 s and the
    // callback comes at 3.2 s.
    dialog->TweenMessage(2, 0, 1, engine::LoopMode::None, [&] { done = true; });
    dialog->Show();
    EXPECT_EQ(dialog->labelMessage->GetText(), "");
    s.host.RunFor(0.2f + 1.0f);  // scale-in, then a second of reveal
    EXPECT_NEAR(static_cast<float>(dialog->labelMessage->GetText().size()), 10, 1);
    s.host.RunFor(1.2f);
    EXPECT_EQ(dialog->labelMessage->GetText(), "ABCDEFGHIJKLMNOPQRST");
    EXPECT_FALSE(done) << "the full message stands for the last second";
    s.host.RunFor(1.0f);
    EXPECT_TRUE(done);
}

TEST(DDialogTest, ModifyButtonAndDraggable) {
    uitest::DialogScene s;
    DDialog* dialog = Dialog(s, "T", "", 2);
    const std::string title = "Renamed";
    dialog->ModifyButton(1, &title, DButton::ButtonState::Disabled);
    EXPECT_EQ(dialog->buttons[1]->title->text(), "Renamed");
    EXPECT_FALSE(dialog->buttons[1]->m_Button()->interactable());
    // Leaving out the state does not keep the old one: it makes the disabled button usable again.
    dialog->ModifyButton(1);
    EXPECT_TRUE(dialog->buttons[1]->m_Button()->interactable());
    // With two buttons only the indices 0 and 1 exist, so this call must do nothing, not reach
    // past the end of the list.
    dialog->ModifyButton(5, &title);  // nothing
    // The drag component sits on the background panel, not on the dialog's own object.
    dialog->SetDraggable(true, true);
    EXPECT_TRUE(dialog->background->GetComponent<DDraggableUI>()->m_LockX);
}

}  // namespace
