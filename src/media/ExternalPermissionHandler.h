#pragma once

#include "engine/core/Behaviour.h"

// Walks the gallery permission with the plugin's own dialog and fixed English texts. Lumora's
// screens use CommonPermissionHandler instead; this one is kept for code written against the plugin.
class ExternalPermissionHandler : public engine::Behaviour {
public:
    bool HasReadWriteGranted();
    bool HasWriteGranted();
    void RequestReadWritePermission();
    void RequestAddOnlyPermission_iOS();
    void OpenLimitedLibraryPicker_iOS() {}

private:
    struct Texts {
        const char* granted;
        const char* ask;
        const char* manual;
    };
    void Request(bool addOnly, const Texts& texts);
};
