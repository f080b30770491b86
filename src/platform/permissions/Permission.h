#pragma once

namespace platform {

// The runtime permissions Lumora asks for.
enum class PermissionKind { Camera = 0, Microphone = 1, Storage = 2 };

// Where a permission stands. NotDetermined until the user was first asked; DeniedForever means the
// user ticked "don't ask again": later requests are refused without asking.
enum class PermissionStatus { NotDetermined = 0, Granted = 1, Limited = 2, Denied = 3, DeniedForever = 4 };

const char* ToString(PermissionKind kind);
const char* ToString(PermissionStatus status);

}  // namespace platform
