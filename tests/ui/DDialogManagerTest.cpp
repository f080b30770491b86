/*
 * Checks how DDialogManager picks the application's target frame rate from the dialogs and locks
 * registered with it. An opened dialog component lowers the rate, a panel can hold a rate of its
 * own, and removals fall back to a remembered rate. The manager consists of static state, so each
 * test begins and ends with a reset, and it sees results through Application::TargetFrameRate and
 * the manager's counters.
 */
#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/host/TestHost.h"
#include "ui/DDialogManager.h"

namespace {

using engine::Application;
using engine::GameObject;
using engine::New;

// Has no behaviour of its own; its type is what HasDialogOfType searches for.
struct ModalDialog : engine::Behaviour {};

// A fresh process: the registry's state as it starts.
class DDialogManagerTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    // A static field that a test changes has to be restored here, or it leaks into the next test.
    // The rate goes to 0, so a 15 or 30 seen later must have been set during the test.
    static void Reset() {
        DDialogManager::EnableFramerateHandling = true;
        DDialogManager::Default_FrameRate = 30;
        DDialogManager::Lower_FrameRate = 15;
        DDialogManager::_lastTargetLockFramerate = 30;
        DDialogManager::allDialogsGO.clear();
        DDialogManager::dDialogs.clear();
        DDialogManager::lockFramerateObjects.clear();
        Application::TargetFrameRate(0);
    }
    ModalDialog* Dialog(const char* name = "Dialog") { return New<GameObject>(name)->AddComponent<ModalDialog>(); }
    engine::TestHost host;
};

TEST_F(DDialogManagerTest, DialogsLowerTheRateAndClosingFallsBackToTheLastLockRate) {
    ModalDialog* a = Dialog();
    DDialogManager::AddDialog(a);
    EXPECT_EQ(Application::TargetFrameRate(), 15);
    DDialogManager::RemoveDialog(a);
    EXPECT_EQ(Application::TargetFrameRate(), 30);
    // Only the lowered rate was applied in between, and it must not be remembered as the lock
    // rate.
    EXPECT_EQ(DDialogManager::_lastTargetLockFramerate, 30);

    ModalDialog* b = Dialog();
    ModalDialog* c = Dialog();
    DDialogManager::AddDialog(b);
    DDialogManager::AddDialog(c);
    EXPECT_EQ(Application::TargetFrameRate(), 15);
    // One dialog is still open, yet the rate rises: a removal applies _lastTargetLockFramerate,
    // here 30, without going back to 15 for the dialog that remains.
    DDialogManager::RemoveDialog(b);
    EXPECT_EQ(Application::TargetFrameRate(), 30) << "the last lock rate, not the lower one";
    DDialogManager::RemoveDialog(c);
    EXPECT_EQ(Application::TargetFrameRate(), 30);
}

TEST_F(DDialogManagerTest, ChangedSettingsTakeHoldOnlyOnceEverythingClosed) {
    // Changes the settings but not the remembered rate, which is still 30 from the reset.
    DDialogManager::Default_FrameRate = 60;
    DDialogManager::Lower_FrameRate = 30;
    ModalDialog* a = Dialog();
    DDialogManager::AddDialog(a);
    EXPECT_EQ(Application::TargetFrameRate(), 30);
    // Closing the last dialog applies the new default of 60 and remembers it. That is why the
    // removal of c further down gives 60 although b is still open.
    DDialogManager::RemoveDialog(a);
    EXPECT_EQ(Application::TargetFrameRate(), 60);
    EXPECT_EQ(DDialogManager::_lastTargetLockFramerate, 60);
    ModalDialog* b = Dialog();
    ModalDialog* c = Dialog();
    DDialogManager::AddDialog(b);
    DDialogManager::AddDialog(c);
    EXPECT_EQ(Application::TargetFrameRate(), 30);
    DDialogManager::RemoveDialog(c);
    EXPECT_EQ(Application::TargetFrameRate(), 60);
}

TEST_F(DDialogManagerTest, PanelLocksHoldTheirRateUnderDialogsAndAreIgnoredTwice) {
    GameObject* panel = New<GameObject>("Panel").Get();
    // Registers the panel with a lock at 30. A dialog on top still lowers the rate to 15, and its
    // removal brings the 30 back.
    DDialogManager::AddDialog(panel, true, 30);
    EXPECT_EQ(Application::TargetFrameRate(), 30);
    ModalDialog* dialog = Dialog();
    DDialogManager::AddDialog(dialog);
    EXPECT_EQ(Application::TargetFrameRate(), 15);
    DDialogManager::RemoveDialog(dialog);
    EXPECT_EQ(Application::TargetFrameRate(), 30) << "the lock remains";
    DDialogManager::RemoveDialog(panel);
    EXPECT_EQ(Application::TargetFrameRate(), 30);
    EXPECT_FALSE(DDialogManager::LockFramerate());

    GameObject* twice = New<GameObject>("Twice").Get();
    // A plain object without a lock leaves the rate at 30, unlike a dialog component, which would
    // lower it to 15.
    DDialogManager::AddDialog(twice);
    // Had this second call counted, the rate would be 45.
    DDialogManager::AddDialog(twice, true, 45);
    EXPECT_EQ(DDialogManager::TotalDialogGO(), 1);
    EXPECT_FALSE(DDialogManager::LockFramerate()) << "the second registration is ignored, lock and all";
    EXPECT_EQ(Application::TargetFrameRate(), 30);

    GameObject* zeroLock = New<GameObject>("ZeroLock").Get();
    // The lock is entered in the registry even though its rate of 0 is not applied.
    DDialogManager::AddDialog(zeroLock, true, 0);
    EXPECT_TRUE(DDialogManager::LockFramerate());
    EXPECT_EQ(Application::TargetFrameRate(), 30) << "a lock of 0 changes no rate";
}

TEST_F(DDialogManagerTest, HandlingOffSetsEveryRequestToZero) {
    DDialogManager::EnableFramerateHandling = false;
    // Set to 60 again before each call, so that a 0 afterwards can only come from that call.
    Application::TargetFrameRate(60);
    DDialogManager::AddDialog(Dialog());
    EXPECT_EQ(Application::TargetFrameRate(), 0);
    Application::TargetFrameRate(60);
    DDialogManager::AddDialog(New<GameObject>("Panel").Get(), true, 30);
    EXPECT_EQ(Application::TargetFrameRate(), 0);
    Application::TargetFrameRate(60);
    DDialogManager::DefaultFrameRate();
    EXPECT_EQ(Application::TargetFrameRate(), 0);
}

TEST_F(DDialogManagerTest, RemovalDestroysOnlyWhenAskedAndUnknownObjectsChangeNothing) {
    GameObject* doomed = New<GameObject>("Doomed").Get();
    // The raw pointer cannot be tested after destruction; the Ref turns false.
    engine::Ref<GameObject> doomedRef = doomed;
    DDialogManager::AddDialog(doomed);
    // With true the object is destroyed as well, which shows only after the next frame.
    DDialogManager::RemoveDialog(doomed, true);
    host.RunFrames(1);
    EXPECT_FALSE(doomedRef);

    GameObject* kept = New<GameObject>("Kept").Get();
    DDialogManager::AddDialog(kept, true, 30);
    // Takes the object off the dialog list but leaves it alive, and its lock stays in force.
    // RemoveDialog is the call that also released the lock in the panel test.
    DDialogManager::DestroyDialogGO(kept);
    host.RunFrames(1);
    EXPECT_TRUE(engine::Ref<GameObject>(kept));
    EXPECT_EQ(DDialogManager::TotalDialogGO(), 0);
    EXPECT_TRUE(DDialogManager::LockFramerate()) << "still locked";

    // 99 is a rate none of the settings contain, so finding it unchanged shows that removing an
    // unregistered object applies no rate.
    Application::TargetFrameRate(99);
    DDialogManager::RemoveDialog(New<GameObject>("Stranger").Get());
    EXPECT_EQ(Application::TargetFrameRate(), 99);
}

TEST_F(DDialogManagerTest, HasDialogOfTypeFindsTheFirstLiveCarrier) {
    EXPECT_FALSE(DDialogManager::HasDialogOfType<ModalDialog>());
    // Registered first but without a ModalDialog, so the search has to pass over it. It also does
    // not count in TotalDDialog, which is 2.
    GameObject* plain = New<GameObject>("Plain").Get();
    ModalDialog* first = Dialog("First");
    ModalDialog* second = Dialog("Second");
    DDialogManager::AddDialog(plain);
    DDialogManager::AddDialog(first);
    DDialogManager::AddDialog(second);
    EXPECT_TRUE(DDialogManager::HasDialogOfType<ModalDialog>());
    ModalDialog* got = nullptr;
    EXPECT_TRUE(DDialogManager::HasDialogOfType<ModalDialog>([&](ModalDialog* d) { got = d; }));
    EXPECT_EQ(got, first);
    EXPECT_EQ(DDialogManager::TotalDDialog(), 2);

    // Destroyed without being removed, so a dead entry stays ahead of the second dialog in the
    // registry.
    engine::Object::DestroyImmediate(first->gameObject());
    // Cleared so that the pointer from the earlier search cannot be mistaken for a new result.
    got = nullptr;
    EXPECT_TRUE(DDialogManager::HasDialogOfType<ModalDialog>([&](ModalDialog* d) { got = d; }));
    EXPECT_EQ(got, second) << "destroyed entries are skipped";

    DDialogManager::DestroyAllDialogsGO();
    EXPECT_EQ(DDialogManager::TotalDialogGO(), 0);
    EXPECT_EQ(DDialogManager::TotalDDialog(), 0);
}

}  // namespace
