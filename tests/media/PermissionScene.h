/*
 * Shared setup for tests of the permission dialogs. PermissionSetup moves the app's data to a
 * temporary folder, resets the permission policy, loads the labels and creates the handler, and
 * its destructor undoes the global parts. OpenDialog and Centre then let a test find the dialog
 * that a request opened and the middle of one of its buttons.
 */
#pragma once

#include <optional>
#include <string>

#include "engine/Application.h"
#include "engine/codec/FileBytes.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputScript.h"
#include "engine/ui/RectTransform.h"
#include "foundation/ConfigTable.h"
#include "foundation/Locale.h"
#include "media/CommonPermissionHandler.h"
#include "platform/permissions/PermissionPolicy.h"
#include "platform/support/TempFolder.h"
#include "ui/DDialog.h"
#include "ui/DDialogManager.h"

namespace mediatest {

// Lumora's label table, as the app ships it.
inline void LoadLabels() {
    Locale::labelDict.clear();
    const auto bytes = engine::FileBytes::Read(std::string(LUMORA_ASSETS_DIR) + "/AppData - Label.csv");
    if (!bytes) return;
    const ConfigTable::Rows table = ConfigTable::Read(std::string(bytes->begin(), bytes->end()));
    ConfigTable::ReadLabels(table.rows, Locale::labelDict);
}

// The newest dialog on screen, or none.
inline DDialog* OpenDialog() {
    // A later entry replaces an earlier one, so the result relies on the list being in order of
    // opening. Empty entries and objects without a DDialog are passed over.
    DDialog* newest = nullptr;
    for (const auto& object : DDialogManager::allDialogsGO)
        if (object)
            if (DDialog* dialog = object->GetComponent<DDialog>()) newest = dialog;
    return newest;
}

inline engine::Vector2 Centre(const DButton* button) {
    engine::Vector3 corners[4];
    // Corners 0 and 2 lie diagonally opposite, so their mean is the centre: (10, 20) and (30, 60)
    // give (20, 40).
    static_cast<engine::RectTransform*>(button->transform())->GetWorldCorners(corners);
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

// A fresh install with its own settings store, nothing asked yet, the labels loaded in English,
// and a permission handler on the screen.
struct PermissionSetup {
    explicit PermissionSetup(engine::Transform* parent) {
        // Comes first so that the handler made below starts on the temporary folder.
        engine::Application::OverridePersistentDataPath(root.Path() / "data");
        platform::PermissionPolicy::Instance().Reset();
        LoadLabels();
        Locale::Language(DPlayerPref::Language::ENG);
        auto object = engine::New<engine::GameObject>("PermissionHandler");
        if (parent) object->transform()->SetParent(parent, false);
        handler = object->AddComponent<CommonPermissionHandler>();
    }
    ~PermissionSetup() {
        // The members are still alive here, so the path override ends before the folder object
        // goes.
        platform::PermissionPolicy::Instance().Reset();
        Locale::labelDict.clear();
        engine::Application::OverridePersistentDataPath({});
    }
    platform::testing::TempFolder root;
    CommonPermissionHandler* handler = nullptr;
};

}  // namespace mediatest
