/*
 * Gives permission kinds and states fixed words, which PermissionPolicy both logs and compares
 * with setting text, so changing a word here changes what a setting must say.
 */
#include "platform/permissions/Permission.h"

namespace platform {

const char* ToString(PermissionKind kind) {
    switch (kind) {
        case PermissionKind::Camera: return "camera";
        case PermissionKind::Microphone: return "microphone";
        case PermissionKind::Storage: return "storage";
    }
    // Reached only when the value matches no enumerator, such as a number cast to the enum.
    return "unknown";
}

const char* ToString(PermissionStatus status) {
    switch (status) {
        case PermissionStatus::NotDetermined: return "not-determined";
        case PermissionStatus::Granted: return "granted";
        case PermissionStatus::Limited: return "limited";
        case PermissionStatus::Denied: return "denied";
        case PermissionStatus::DeniedForever: return "denied-forever";
    }
    return "unknown";
}

}  // namespace platform
