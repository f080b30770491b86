/*
 * Checks gallery access and leads the user to grant it through one message dialog. The two public
 * requests differ in their texts and in the add-only flag, which is handed on to the check and the
 * platform request. The shared step picks exactly one dialog from the current permission. No
 * result is reported back, so callers read the two checks afterwards.
 */
#include "media/ExternalPermissionHandler.h"

#include "media/MdlmP_PermissionDialog.h"
#include "media/Medialoom.h"

bool ExternalPermissionHandler::HasReadWriteGranted() {
    // Limited access does not count as granted in either check.
    return Medialoom::CheckPermission(false) == Medialoom::Permission::Granted;
}

bool ExternalPermissionHandler::HasWriteGranted() {
    return Medialoom::CheckPermission(true) == Medialoom::Permission::Granted;
}

void ExternalPermissionHandler::RequestReadWritePermission() {
    Request(false, {"Nice! Permission(Read-Write) granted.",
                    "We need to access the Gallery for saving/picking media files, continue to allow the necessary "
                    "permissions?",
                    "We need to access the Gallery for saving/picking media files, please manually allow the storage "
                    "permissions in Settings.\nGo to: Settings > Apps.. > App Name > Photos/Permission.."});
}

void ExternalPermissionHandler::RequestAddOnlyPermission_iOS() {
    Request(true, {"Nice! Permission(Write) granted.",
                   "We need to access the Gallery for saving media files, continue to allow the necessary permissions?",
                   "We need to access the Gallery for saving media files, please manually allow the storage "
                   "permissions in Settings.\nGo to: Settings > Apps.. > App Name > Photos/Permission.."});
}

void ExternalPermissionHandler::Request(bool addOnly, const Texts& texts) {
    MdlmP_PermissionDialog* dialog = MdlmP_PermissionDialog::Create();
    const Medialoom::Permission permission = Medialoom::CheckPermission(addOnly);
    if (permission == Medialoom::Permission::Granted) {
        // Nothing is left to decide, so the dialog has neither a callback nor a NO button.
        dialog->ShowDialog(texts.granted, {}, false);
    } else if (permission == Medialoom::Permission::Ask) {
        dialog->ShowDialog(texts.ask, [addOnly](bool ok) {
            // The request gets an empty callback: the platform's answer is not passed on to anyone
            // here.
            if (ok) Medialoom::RequestPermission({}, addOnly);
        });
    } else if (Medialoom::CanOpenSettings()) {
        // Denied and Limited both come here. The platform request is skipped and OK opens the
        // settings instead.
        dialog->ShowDialog(texts.ask, [](bool ok) {
            if (ok) Medialoom::OpenSettings();
        });
    } else {
        // When the settings cannot be opened from here, the text tells the user the way and OK
        // only closes it.
        dialog->ShowDialog(texts.manual, {}, false);
    }
}
