#pragma once

#include <array>
#include <functional>
#include <string_view>

#include "platform/permissions/Permission.h"

namespace platform {

// The desktop's stand-in for the phone's permission dialogs. Every permission is granted unless a
// test or the setting (LUMORA_PERMISSIONS, e.g. "camera=denied,storage=limited") says how the user
// answers. Answers come back asynchronously, like a phone's: through the main-thread queue, so in
// the frame after the request at the earliest.
class PermissionPolicy {
public:
    using Callback = std::function<void(PermissionStatus)>;

    static PermissionPolicy& Instance();

    // How the user answers when next asked: Granted, Limited, Denied or DeniedForever.
    void UserAnswer(PermissionKind kind, PermissionStatus answer);
    PermissionStatus UserAnswer(PermissionKind kind) const;
    // Reads "kind=answer" pairs separated by commas; unknown words are logged and skipped.
    void ApplySetting(std::string_view setting);

    PermissionStatus Status(PermissionKind kind) const;
    bool IsAuthorized(PermissionKind kind) const;

    // Asks the user unless the answer is already known (granted, limited or refused for ever).
    // The callback runs later on the main thread; an empty callback is allowed.
    void Request(PermissionKind kind, Callback onAnswer);

    // How many times the user was actually asked for this kind.
    int TimesAsked(PermissionKind kind) const;

    // Back to a fresh install: nothing determined, every answer Granted, counters cleared.
    void Reset();

private:
    PermissionPolicy();

    struct Entry {
        PermissionStatus status = PermissionStatus::NotDetermined;
        PermissionStatus answer = PermissionStatus::Granted;
        int asked = 0;
    };
    Entry& At(PermissionKind kind) { return m_Entries[static_cast<int>(kind)]; }
    const Entry& At(PermissionKind kind) const { return m_Entries[static_cast<int>(kind)]; }

    std::array<Entry, 3> m_Entries;
};

}  // namespace platform
