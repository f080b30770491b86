/*
 * Drives the permission requests for storage, camera and microphone, from the state check to the
 * callback. Storage goes through Medialoom, while camera and microphone share one flow that is
 * told apart by a small device record. Each flow answers at once when access is granted, asks the
 * platform when it still can, and otherwise leads to the settings dialog. For the devices that
 * last choice rests on a refusal mark in the settings store, written after a refused answer and
 * cleared by a later request that finds access granted.
 */
#include "media/CommonPermissionHandler.h"

#include <memory>
#include <optional>

#include "engine/AsciiCase.h"
#include "engine/core/Waits.h"
#include "engine/text/TextTypes.h"
#include "foundation/DebugManager.h"
#include "foundation/Locale.h"
#include "platform/SettingsStore.h"
#include "platform/permissions/PermissionPolicy.h"
#include "ui/DDialog.h"
#include "ui/DTopCanvas.h"

namespace {

// Time between a device's answer and the report to the caller.
constexpr float kAnswerSettleSeconds = 0.5f;
constexpr const char* kTitleLabel = "LABEL_150";
constexpr const char* kSettingsMessageLabel = "LABEL_151";
constexpr const char* kStorageTipsLabel = "LABEL_148";
// What the settings dialog calls the storage: "LABEL_158" on the phone, "LABEL_157" elsewhere.
constexpr const char* kStorageNameLabel = "LABEL_157";

platform::PermissionPolicy& Policy() { return platform::PermissionPolicy::Instance(); }

}  // namespace

void CommonPermissionHandler::SetPP_Bool(const std::string& key, bool value) {
    platform::SettingsStore::Instance().SetInt(key, value ? 1 : 0);
}

bool CommonPermissionHandler::GetPP_Bool(const std::string& key, bool defaulValue) {
    // Only a stored 1 reads as true; any other number is false. The default passes through the
    // same 1 or 0 form.
    return platform::SettingsStore::Instance().GetInt(key, defaulValue ? 1 : 0) == 1;
}

// The record is built on each call, so it carries the key field's current value. Its name must be
// one that CheckPermission knows, because the settings flow passes it back there.
CommonPermissionHandler::DeviceKind CommonPermissionHandler::Camera() const {
    return {platform::PermissionKind::Camera, PPKey_Camera_Denied, "LABEL_146", "Camera", "Camera permission granted? "};
}

CommonPermissionHandler::DeviceKind CommonPermissionHandler::Microphone() const {
    return {platform::PermissionKind::Microphone, PPKey_Microphone_Denied, "LABEL_147", "Microphone",
            "Microphone permission granted? "};
}

void CommonPermissionHandler::Start() { StartRoutine(InitialRequests()); }

void CommonPermissionHandler::OnDestroy() {
    // If another handler has started since, the shared pointer belongs to that one and must stay.
    if (_instance.Get() == this) _instance = nullptr;
}

engine::Routine CommonPermissionHandler::InitialRequests() {
    // The handler that starts last becomes the shared instance; this is set before the first wait
    // and does not depend on the automatic requests.
    _instance = this;
    co_await engine::WaitForEndOfFrame{};
    if (m_AutoCameraPermission) {
        // The request returns before the user has answered. The frame wait after it only spaces
        // the starts, so with several flags set a later request can begin while an earlier dialog
        // is still open.
        RequestCameraPermission(m_ShowTipsDialogForAutoStartRequests, {});
        co_await engine::WaitForEndOfFrame{};
    }
    if (m_AutoExternalSDPermission) {
        RequestExternalSDPermission(m_ShowTipsDialogForAutoStartRequests, {}, true);
        co_await engine::WaitForEndOfFrame{};
    }
    if (m_AutoMicrophonePermission) RequestMicrophonePermission(m_ShowTipsDialogForAutoStartRequests, {});
}

bool CommonPermissionHandler::CheckPermission(const std::string& permissionType) {
    using engine::AsciiCase::Equals;
    // Limited storage access counts as false here, although a request without requireFullAccess
    // accepts it.
    if (Equals(permissionType, "ExternalSD")) return Medialoom::CheckPermission() == Medialoom::Permission::Granted;
    if (Equals(permissionType, "Camera")) return CheckCameraPermission();
    if (Equals(permissionType, "Microphone")) return CheckMicrophonePermission();
    return false;
}

bool CommonPermissionHandler::CheckCameraPermission() { return Policy().IsAuthorized(platform::PermissionKind::Camera); }

bool CommonPermissionHandler::CheckMicrophonePermission() {
    return Policy().IsAuthorized(platform::PermissionKind::Microphone);
}

void CommonPermissionHandler::RequestExternalSDPermission(bool showTipsDialog, PermissionCallback onComplete,
                                                          bool requireFullAccess) {
    const Medialoom::Permission p = Medialoom::CheckPermission();
    // Limited access is enough only for callers that do not need all of it. With requireFullAccess
    // it passes this test and the Ask branch and ends in the settings dialog, just as Denied does.
    // Here the callback runs inside the call.
    if (p == Medialoom::Permission::Granted || (p == Medialoom::Permission::Limited && !requireFullAccess)) {
        if (onComplete) onComplete(p);
        return;
    }
    if (p == Medialoom::Permission::Ask) {
        // The platform is asked even when nobody waits for the answer: the answer is remembered
        // and the saves that follow read it.
        auto ask = [onComplete] { Medialoom::RequestPermission(onComplete); };
        if (!showTipsDialog) {
            ask();
            return;
        }
        // Cancel reports Denied without asking the platform, so nothing is recorded as refused by
        // this choice.
        ShowDialog(Locale::t(kTitleLabel), Locale::t(kStorageTipsLabel), Locale::t("LABEL_Ok"), ask, [onComplete] {
            if (onComplete) onComplete(Medialoom::Permission::Denied);
        });
        return;
    }
    // The bool callback stays empty because storage callers expect a Medialoom permission, which
    // tells Limited from Denied.
    OpenSystemSettings("ExternalSD", true, Locale::t(kTitleLabel), SettingsMessage(Locale::t(kStorageNameLabel)), {},
                       std::move(onComplete));
}

void CommonPermissionHandler::RequestCameraPermission(bool showTipsDialog, BoolCallback onComplete) {
    RequestDevicePermission(Camera(), showTipsDialog, std::move(onComplete));
}

void CommonPermissionHandler::RequestMicrophonePermission(bool showTipsDialog, BoolCallback onComplete) {
    RequestDevicePermission(Microphone(), showTipsDialog, std::move(onComplete));
}

// Shared by camera and microphone. Current access is looked at before the refusal mark, so a mark
// left from earlier cannot block a user who has since allowed the device.
void CommonPermissionHandler::RequestDevicePermission(const DeviceKind& device, bool showTipsDialog,
                                                      BoolCallback onComplete) {
    const bool granted = Policy().IsAuthorized(device.kind);
    const bool refused = platform::SettingsStore::Instance().GetInt(device.deniedKey, 0) == 1;
    if (granted) {
        if (onComplete) onComplete(true);
        // A stale mark would send a later request to the settings dialog if the access were ever
        // withdrawn again, instead of asking the platform.
        if (refused) SetPP_Bool(device.deniedKey, false);
        return;
    }
    if (refused) {
        // The device name serves twice: as the permission type to check after the settings open,
        // and as the missing item named in the message.
        OpenSystemSettings(device.name, true, Locale::t(kTitleLabel), SettingsMessage(device.name),
                           std::move(onComplete), {});
        return;
    }
    if (!showTipsDialog) {
        StartRoutine(IRequestDevicePermission(device, std::move(onComplete)));
        return;
    }
    // The dialog may outlive this handler, so its button holds a Ref and tests it. When the
    // handler is gone, OK starts nothing and the callback is not called. The device record is
    // captured by value because the caller's is a temporary.
    engine::Ref<CommonPermissionHandler> self(this);
    ShowDialog(
        Locale::t(kTitleLabel), Locale::t(device.tipsLabel), Locale::t("LABEL_Ok"),
        [self, device, onComplete] {
            if (self) self->StartRoutine(self->IRequestDevicePermission(device, onComplete));
        },
        [onComplete] {
            if (onComplete) onComplete(false);
        });
}

engine::Routine CommonPermissionHandler::IRequestCameraPermission(BoolCallback onComplete) {
    return IRequestDevicePermission(Camera(), std::move(onComplete));
}

engine::Routine CommonPermissionHandler::IRequestMicrophonePermission(BoolCallback onComplete) {
    return IRequestDevicePermission(Microphone(), std::move(onComplete));
}

// Both parameters are taken by value so that they live in the routine's frame; a reference to the
// caller's temporary record would dangle after the first wait.
engine::Routine CommonPermissionHandler::IRequestDevicePermission(DeviceKind device, BoolCallback onComplete) {
    // The desktop's authorisation answers through the main-thread queue; wait for that answer
    // rather than for a fixed time.
    auto answered = std::make_shared<bool>(false);
    // The flag is shared with the answer callback, so it stays valid even if the answer comes
    // after this routine has ended.
    Policy().Request(device.kind, [answered](platform::PermissionStatus) { *answered = true; });
    while (!*answered) co_await engine::NextFrame{};
    // The status handed to the callback is ignored; the policy is read again, as the other checks
    // do.
    const bool granted = Policy().IsAuthorized(device.kind);
    co_await engine::WaitForSeconds{kAnswerSettleSeconds};
    // Only a refusal is written. A grant leaves an older mark alone, and the next request removes
    // it.
    if (!granted) SetPP_Bool(device.deniedKey, true);
    DebugManager::Log(device.logText + std::string(granted ? "True" : "False"));
    if (onComplete) onComplete(granted);
}

void CommonPermissionHandler::OpenSystemSettings(const std::string& permissionType, bool showTipsDialog,
                                                 const std::string& dialogTitle, const std::string& dialogMessage,
                                                 BoolCallback onComplete, PermissionCallback onComplete_MdlmP) {
    engine::Ref<CommonPermissionHandler> self(this);
    auto open = [self, permissionType, onComplete, onComplete_MdlmP] {
        Medialoom::OpenSettings();
        // With the handler gone there is nothing to run the check on, so the answer is false. The
        // storage check below is static and needs no handler. When both callbacks are set, both
        // are called.
        if (onComplete) onComplete(self ? self->CheckPermission(permissionType) : false);
        if (onComplete_MdlmP) onComplete_MdlmP(Medialoom::CheckPermission());
    };
    if (!showTipsDialog) {
        open();
        return;
    }
    // Cancel gives fixed answers and not the current state: a storage caller hears Denied even
    // when access is Limited.
    ShowDialog(dialogTitle, dialogMessage, Locale::t("LABEL_Ok") + " (S)", open, [onComplete, onComplete_MdlmP] {
        if (onComplete) onComplete(false);
        if (onComplete_MdlmP) onComplete_MdlmP(Medialoom::Permission::Denied);
    });
}

std::string CommonPermissionHandler::SettingsMessage(const std::string& missing) const {
    // The list alternates placeholder and value: "@name1" is what is missing, "@name2" the
    // translated app name.
    return Locale::t(kSettingsMessageLabel, {"@name1", missing, "@name2", Locale::t(m_AppNameLabel)});
}

DDialog* CommonPermissionHandler::ShowDialog(const std::string& title, const std::string& message,
                                             const std::string& okTitle, std::function<void()> onOk,
                                             std::function<void()> onCancel) {
    DTopCanvas* top = DTopCanvas::Instance();
    // Without a top canvas the dialog is created with no parent.
    DDialog* dialog = DDialog::Create(top ? top->transform() : nullptr);
    dialog->Setup(title, message, engine::TextAnchor::UpperLeft);
    // Both actions are called without a test, and an empty std::function would throw, so callers
    // wrap their optional callbacks in lambdas that do the testing.
    dialog->AddButton(okTitle, DButton::Action([onOk](DButton*) { onOk(); }));
    dialog->AddButton(Locale::t("LABEL_Cancel"), DButton::Action([onCancel](DButton*) { onCancel(); }));
    dialog->Show();
    return dialog;
}
