/*
 * Plays the user's part against a scripted permission policy and checks what the handlers show,
 * answer, ask the platform and store for camera, microphone and storage. A test sets the policy's
 * answer, makes a request, reads the open dialog, presses a button and runs frames, because
 * answers arrive after the call has returned. The policy and the settings store are singletons
 * shared by the rows of a table, so each row puts them into a known state first and counts
 * platform requests as a difference from its own start.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Debug.h"
#include "engine/core/Time.h"
#include "media/PermissionScene.h"
#include "platform/SettingsStore.h"
#include "ui/DialogTestScene.h"

namespace {

using engine::InputScript;
using mediatest::OpenDialog;
using Permission = Medialoom::Permission;
using platform::PermissionKind;
using platform::PermissionStatus;

class CommonPermissionHandlerTest : public ::testing::Test {
protected:
    // The members below are built before this body runs, so the handler exists when the two frames
    // pass.
    CommonPermissionHandlerTest() { scene.host.RunFrames(2); }

    platform::PermissionPolicy& Policy() { return platform::PermissionPolicy::Instance(); }
    // Taps a button of the open dialog once it has scaled in, and lets the answers come back.
    void Press(int button) {
        DDialog* dialog = OpenDialog();
        // A fatal assertion leaves only this helper; after a missing dialog the test body carries
        // on with its remaining checks.
        ASSERT_NE(dialog, nullptr);
        scene.host.RunFor(0.3f);
        InputScript::Tap(mediatest::Centre(dialog->buttons[static_cast<std::size_t>(button)].Get()));
        scene.host.RunFor(1.2f);
    }
    // A missing dialog becomes a fixed text, so it fails a comparison instead of dereferencing
    // null, and rows that expect no dialog can compare against the same text.
    std::string Message() {
        DDialog* dialog = OpenDialog();
        return dialog ? dialog->labelMessage->GetText() : std::string("(no dialog)");
    }
    // Titles keep the order of the dialog's buttons, the same index that Press takes. Without a
    // dialog the list is empty.
    std::vector<std::string> ButtonTitles() {
        std::vector<std::string> titles;
        if (DDialog* dialog = OpenDialog())
            for (const auto& button : dialog->buttons) titles.push_back(button->title->text());
        return titles;
    }
    // Only a stored 1 counts as a refusal; a key that was never written reads as the default 0.
    bool Refused(const std::string& key) { return platform::SettingsStore::Instance().GetInt(key, 0) == 1; }

    // Declaration order matters: the scene is built before the permission setup and destroyed
    // after it, and handler can only be read once setup exists.
    uitest::DialogScene scene;
    mediatest::PermissionSetup setup{nullptr};
    CommonPermissionHandler* handler = setup.handler;
};

// A grant answers true at once without a dialog. A stored refusal leads to the settings dialog and
// answers false whichever button is pressed. Otherwise the tips come first, if wanted, and only
// their OK reaches the platform. Cancelling the tips answers false but is not stored as a refusal.
TEST_F(CommonPermissionHandlerTest, TheCameraFlowAsksOnceAndThenSendsTheUserToTheSettings) {
    struct Case {
        const char* what;
        bool grantedBefore, refusedBefore, tips;
        int press;  // -1 none, 0 OK, 1 Cancel
        // What the platform would answer if asked. The cancelled and refused-before rows hold
        // Granted here but expect false, so an unwanted request would show.
        PermissionStatus user;
        std::string dialog;  // message shown, empty for none
        std::vector<bool> answers;
        int timesAsked;
        bool refusedAfter;
    };
    const std::string tips = Locale::t("LABEL_146");
    const std::string settings = "Lumora has no access to Camera. Please allow Camera for Lumora in the settings.";
    // The first row starts with both a grant and a stored refusal: the grant wins, and the refusal
    // flag must be cleared afterwards.
    const Case cases[] = {
        {"granted before", true, true, true, -1, PermissionStatus::Granted, "", {true}, 0, false},
        {"tips, OK, granted", false, false, true, 0, PermissionStatus::Granted, tips, {true}, 1, false},
        {"tips, OK, refused", false, false, true, 0, PermissionStatus::Denied, tips, {false}, 1, true},
        {"tips, Cancel", false, false, true, 1, PermissionStatus::Granted, tips, {false}, 0, false},
        {"no tips, refused", false, false, false, -1, PermissionStatus::DeniedForever, "", {false}, 1, true},
        {"refused before, OK (S)", false, true, true, 0, PermissionStatus::Granted, settings, {false}, 0, true},
        {"refused before, Cancel", false, true, true, 1, PermissionStatus::Granted, settings, {false}, 0, true},
    };
    for (const Case& c : cases) {
        // Forgets the grant of the row before; otherwise the row after "tips, OK, granted" would
        // start granted and show no tips.
        Policy().Reset();
        if (c.grantedBefore) {
            // No answer is scripted for this request, because a policy that was just reset grants.
            Policy().Request(PermissionKind::Camera, {});
            scene.host.RunFrames(1);
        }
        // Written for false as well as true, since "tips, OK, refused" leaves the flag set and the
        // next row expects it clear.
        CommonPermissionHandler::SetPP_Bool(handler->PPKey_Camera_Denied, c.refusedBefore);
        Policy().UserAnswer(PermissionKind::Camera, c.user);
        // Taken after the preparation, so the request made for "granted before" does not count and
        // that row can expect 0.
        const int askedBefore = Policy().TimesAsked(PermissionKind::Camera);
        std::vector<bool> answers;
        // Answers are collected in a list, so a callback that runs twice fails the comparison just
        // as a missing one does.
        handler->RequestCameraPermission(c.tips, [&](bool granted) { answers.push_back(granted); });
        EXPECT_EQ(c.dialog.empty() ? "(no dialog)" : c.dialog, Message()) << c.what;
        // Rows without a button wait as long as Press does after its tap, which gives a late or
        // second answer the same time to appear.
        if (c.press >= 0) Press(c.press);
        else scene.host.RunFor(1.2f);
        EXPECT_EQ(answers, c.answers) << c.what;
        EXPECT_EQ(Policy().TimesAsked(PermissionKind::Camera) - askedBefore, c.timesAsked) << c.what;
        EXPECT_EQ(Refused(handler->PPKey_Camera_Denied), c.refusedAfter) << c.what;
        EXPECT_EQ(OpenDialog(), nullptr) << c.what;
    }
}

TEST_F(CommonPermissionHandlerTest, TheSettingsDialogNamesWhatIsMissingAndReportsTheStateAtOpening) {
    CommonPermissionHandler::SetPP_Bool(handler->PPKey_Microphone_Denied, true);
    std::vector<bool> answers;
    handler->RequestMicrophonePermission(true, [&](bool granted) { answers.push_back(granted); });
    EXPECT_EQ(Message(), "Lumora has no access to Microphone. Please allow Microphone for Lumora in the settings.");
    EXPECT_EQ(ButtonTitles(), (std::vector<std::string>{"OK (S)", "Cancel"}));
    // Opened before the press, because the line about the settings is logged while the button is
    // handled.
    engine::LogCapture log;
    Press(0);
    // OK leads to the settings, but the answer is the state when the dialog opened, which is still
    // refused.
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_TRUE(log.Contains("LUMORA_PERMISSIONS"));
    EXPECT_EQ(Policy().TimesAsked(PermissionKind::Microphone), 0) << "the platform is not asked again";

    Locale::Language(DPlayerPref::Language::CN);
    handler->m_AppNameLabel = "LABEL_AppName";
    // A limited grant does not satisfy a request for full access, the last argument below, so the
    // settings dialog appears rather than the tips.
    Policy().UserAnswer(PermissionKind::Storage, PermissionStatus::Limited);
    Policy().Request(PermissionKind::Storage, {});
    scene.host.RunFrames(1);
    // The callback is empty, so closing this dialog has to work with nobody to tell.
    handler->RequestExternalSDPermission(true, {}, true);
    EXPECT_EQ(Message(), "Lumora 无法访问 照片。请在设置中为 Lumora 允许 照片。");
    EXPECT_EQ(ButtonTitles(), (std::vector<std::string>{"好 (S)", "取消"}));
    Press(1);
}

// Limited access is enough for picking but not for saving: with full false it answers Limited at
// once, with full true it opens a dialog and answers Denied.
TEST_F(CommonPermissionHandlerTest, TheStorageFlowFollowsTheBridgesAnswer) {
    struct Case {
        const char* what;
        PermissionStatus before;  // NotDetermined: not asked in this run
        bool full, tips;
        int press;
        PermissionStatus user;
        bool dialog, callback;
        std::vector<Permission> answers;
        int timesAsked;
    };
    const Case cases[] = {
        {"granted", PermissionStatus::Granted, true, true, -1, PermissionStatus::Granted, false, true, {Permission::Granted}, 0},
        {"limited, picker", PermissionStatus::Limited, false, true, -1, PermissionStatus::Granted, false, true, {Permission::Limited}, 0},
        {"limited, saver", PermissionStatus::Limited, true, true, 1, PermissionStatus::Granted, true, true, {Permission::Denied}, 0},
        {"ask, OK", PermissionStatus::NotDetermined, true, true, 0, PermissionStatus::Granted, true, true, {Permission::Granted}, 1},
        {"ask, OK, refused", PermissionStatus::NotDetermined, true, true, 0, PermissionStatus::Denied, true, true, {Permission::Denied}, 1},
        {"ask, Cancel", PermissionStatus::NotDetermined, true, true, 1, PermissionStatus::Granted, true, true, {Permission::Denied}, 0},
        {"ask, OK, no callback", PermissionStatus::NotDetermined, true, true, 0, PermissionStatus::Granted, true, false, {}, 1},
        {"ask, no tips", PermissionStatus::NotDetermined, true, false, -1, PermissionStatus::Limited, false, true, {Permission::Limited}, 1},
        {"refused, OK (S)", PermissionStatus::Denied, true, true, 0, PermissionStatus::Granted, true, true, {Permission::Denied}, 0},
    };
    for (const Case& c : cases) {
        Policy().Reset();
        // Removes the remembered answer too, so a row that was never asked starts from nothing
        // stored.
        platform::SettingsStore::Instance().DeleteKey(Medialoom::PP_KEY_PERMISSION);
        if (c.before != PermissionStatus::NotDetermined) {
            Policy().UserAnswer(PermissionKind::Storage, c.before);
            // Goes through Medialoom instead of the policy alone, so the earlier answer is also
            // stored as it would be after a real request.
            Medialoom::RequestPermission({});
            scene.host.RunFrames(1);
        }
        // Replaces the answer used for the preparation. "refused, OK (S)" scripts Granted here and
        // still expects Denied, as the platform is not asked again.
        Policy().UserAnswer(PermissionKind::Storage, c.user);
        const int askedBefore = Policy().TimesAsked(PermissionKind::Storage);
        const int storedBefore = platform::SettingsStore::Instance().GetInt(Medialoom::PP_KEY_PERMISSION, -1);
        std::vector<Permission> answers;
        // Stays empty in the row without a callback, where OK must still ask the platform once.
        CommonPermissionHandler::PermissionCallback keep;
        if (c.callback) keep = [&](Permission p) { answers.push_back(p); };
        handler->RequestExternalSDPermission(c.tips, keep, c.full);
        EXPECT_EQ(OpenDialog() != nullptr, c.dialog) << c.what;
        if (c.press >= 0) Press(c.press);
        else scene.host.RunFrames(2);
        EXPECT_EQ(answers, c.answers) << c.what;
        EXPECT_EQ(Policy().TimesAsked(PermissionKind::Storage) - askedBefore, c.timesAsked) << c.what;
        // A row that never reaches the platform must leave the stored value alone; after "ask,
        // Cancel" it is still the missing-key value -1.
        if (c.timesAsked == 0) {
            EXPECT_EQ(platform::SettingsStore::Instance().GetInt(Medialoom::PP_KEY_PERMISSION, -1), storedBefore)
                    << c.what << ": nothing stored";
        }
    }
}

TEST_F(CommonPermissionHandlerTest, TheStartRequestsComeOneFrameApartInTheirOrder) {
    auto object = engine::New<engine::GameObject>("SecondHandler");
    CommonPermissionHandler* starting = object->AddComponent<CommonPermissionHandler>();
    // The flags are set before any frame runs, since the start requests are made during the frames
    // below.
    starting->m_AutoCameraPermission = starting->m_AutoExternalSDPermission = starting->m_AutoMicrophonePermission = true;
    std::vector<std::pair<std::string, int>> asked;
    // Matches the whole log line, so only a granted request is noted, together with the frame in
    // which it was logged.
    const int sink = engine::Debug::AddSink([&](engine::LogType, const std::string& line) {
        for (const char* kind : {"camera", "storage", "microphone"})
            if (line == std::string("[PermissionPolicy] Asked for ") + kind + ": granted")
                asked.emplace_back(kind, engine::Time::frameCount());
    });
    scene.host.RunFrames(6);
    // The sink writes into the local list by reference, so it has to be gone before the test ends.
    engine::Debug::RemoveSink(sink);
    EXPECT_EQ(CommonPermissionHandler::Instance(), starting);
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[0].first, "camera");
    EXPECT_EQ(asked[1].first, "storage");
    EXPECT_EQ(asked[2].first, "microphone");
    EXPECT_EQ(asked[1].second - asked[0].second, 1);
    EXPECT_EQ(asked[2].second - asked[1].second, 1);
    EXPECT_EQ(OpenDialog(), nullptr) << "no tips at start";
}

}  // namespace

#include "media/ExternalPermissionHandler.h"

namespace {

// The first request explains itself, and its OK asks the platform without a further dialog. The
// second finds the grant in place, so it only reports it and the request count stays at 1.
TEST_F(CommonPermissionHandlerTest, ThePluginsOwnWalkAsksOnOkAndOnlyTellsWhenGranted) {
    auto* plugin = engine::New<engine::GameObject>("Plugin")->AddComponent<ExternalPermissionHandler>();
    plugin->RequestReadWritePermission();
    EXPECT_EQ(Message(),
              "We need to access the Gallery for saving/picking media files, continue to allow the necessary permissions?");
    EXPECT_EQ(ButtonTitles(), (std::vector<std::string>{"OK", "NO"}));
    Press(0);
    EXPECT_EQ(Policy().TimesAsked(PermissionKind::Storage), 1);
    EXPECT_TRUE(plugin->HasReadWriteGranted());
    EXPECT_EQ(OpenDialog(), nullptr);

    plugin->RequestAddOnlyPermission_iOS();
    EXPECT_EQ(Message(), "Nice! Permission(Write) granted.");
    EXPECT_EQ(ButtonTitles(), std::vector<std::string>{"OK"});
    Press(0);
    EXPECT_EQ(Policy().TimesAsked(PermissionKind::Storage), 1);
}

}  // namespace
