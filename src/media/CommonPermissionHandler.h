#pragma once

#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "media/Medialoom.h"
#include "platform/permissions/Permission.h"

class DDialog;

// The one place that asks for Lumora's runtime permissions: gallery storage ("ExternalSD"), the
// camera and the microphone. A request checks the state, explains the need in a tips dialog when
// asked to, asks the platform, and reports through its callback (optional, at most once, on the
// main thread, never inside the call when the platform is asked). A refused camera or microphone
// is remembered in the settings store, so the next request goes straight to the settings dialog;
// the storage refusal is remembered by the gallery bridge.
//
// A screen component; callers reach it through Instance(), set when it starts. Lumora on the
// desktop is "another platform" than the phone: webcam and microphone authorisation are the
// permission policy's, and the settings dialog names storage with "LABEL_157".
class CommonPermissionHandler : public engine::Behaviour {
public:
    using BoolCallback = std::function<void(bool)>;
    using PermissionCallback = std::function<void(Medialoom::Permission)>;

    static CommonPermissionHandler* Instance() { return _instance.Get(); }

    bool m_AutoCameraPermission = false;
    bool m_AutoMicrophonePermission = false;
    bool m_AutoExternalSDPermission = false;
    bool m_ShowTipsDialogForAutoStartRequests = false;
    std::string m_AppNameLabel = "LABEL_AppName";
    std::string PPKey_Camera_Denied = "PPKey_CPH_Camera_Denied";
    std::string PPKey_Microphone_Denied = "PPKey_CPH_Microphone_Denied";

    static void SetPP_Bool(const std::string& key, bool value);
    static bool GetPP_Bool(const std::string& key, bool defaulValue = false);

    // "ExternalSD", "Camera" or "Microphone" in any letter case; anything else is false.
    bool CheckPermission(const std::string& permissionType);
    bool CheckCameraPermission();
    bool CheckMicrophonePermission();

    // Savers pass requireFullAccess and go on only with Granted; pickers accept Limited too.
    void RequestExternalSDPermission(bool showTipsDialog = true, PermissionCallback onComplete = {},
                                     bool requireFullAccess = true);
    void RequestCameraPermission(bool showTipsDialog = true, BoolCallback onComplete = {});
    void RequestMicrophonePermission(bool showTipsDialog = true, BoolCallback onComplete = {});
    // Opens the app's settings page and reports the state at that moment.
    void OpenSystemSettings(const std::string& permissionType, bool showTipsDialog = true,
                            const std::string& dialogTitle = "", const std::string& dialogMessage = "",
                            BoolCallback onComplete = {}, PermissionCallback onComplete_MdlmP = {});

    engine::Routine IRequestCameraPermission(BoolCallback onComplete);
    engine::Routine IRequestMicrophonePermission(BoolCallback onComplete);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    // What differs between the camera and the microphone flows.
    struct DeviceKind {
        platform::PermissionKind kind;
        std::string deniedKey;
        const char* tipsLabel;
        const char* name;
        const char* logText;
    };
    DeviceKind Camera() const;
    DeviceKind Microphone() const;

    engine::Routine InitialRequests();
    void RequestDevicePermission(const DeviceKind& device, bool showTipsDialog, BoolCallback onComplete);
    engine::Routine IRequestDevicePermission(DeviceKind device, BoolCallback onComplete);
    std::string SettingsMessage(const std::string& missing) const;
    // A dialog under the top canvas with the title, the message at the upper left, OK and Cancel.
    static DDialog* ShowDialog(const std::string& title, const std::string& message, const std::string& okTitle,
                               std::function<void()> onOk, std::function<void()> onCancel);

    static inline engine::Ref<CommonPermissionHandler> _instance;
};
