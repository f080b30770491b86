#pragma once

#include <functional>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// The registry of open modal dialogs and full-screen panels, and the frame-rate policy that
// follows it: the lower rate while a modal dialog is up, a panel's lock rate while it is open,
// the default rate once everything has closed. State lives for the whole process.
class DDialogManager {
public:

    static inline bool EnableFramerateHandling = true;
    static inline int Default_FrameRate = 30;
    static inline int Lower_FrameRate = 15;
    static inline int _lastTargetLockFramerate = 30;
    static inline std::vector<engine::Ref<engine::GameObject>> allDialogsGO;
    // The modal dialogs (DDialog components) among them.
    static inline std::vector<engine::Ref<engine::Component>> dDialogs;
    static inline std::vector<engine::Ref<engine::GameObject>> lockFramerateObjects;

    static int defaultFrameRate() { return Default_FrameRate; }
    static int lowerFrameRate() { return Lower_FrameRate; }
    static bool LockFramerate() { return !lockFramerateObjects.empty(); }

    static void SetFramerate(int targetFramerate = 30);
    static void LowerFrameRate() { SetFramerate(Lower_FrameRate); }
    // The rate after a removal: the last lock rate while dialogs or locks remain, else the default.
    static void DefaultFrameRate();

    // A modal dialog: its Show registers it, its destruction unregisters it.
    template <class D>
        requires std::is_base_of_v<engine::Component, D>
    static void AddDialog(D* dialog) {
        AddModal(dialog);
    }
    template <class D>
        requires std::is_base_of_v<engine::Component, D>
    static void RemoveDialog(D* dialog) {
        RemoveModal(dialog);
    }
    // Any panel; with a lock and a positive rate, the rate is held while it is registered.
    static void AddDialog(engine::GameObject* dialogGO, bool lockFramerateForThisObject = false,
                          int targetLockFramerate = -1);
    static void RemoveDialog(engine::GameObject* dialogGO, bool destroyGameObject = false);
    // Unregisters without destroying; a lock the object holds stays.
    static void DestroyDialogGO(engine::GameObject* dialogGO);
    static void DestroyAllDialogsGO();

    static int TotalDialogGO() { return static_cast<int>(allDialogsGO.size()); }
    static int TotalDDialog() { return static_cast<int>(dDialogs.size()); }
    static bool HasDialogGO() { return TotalDialogGO() > 0; }
    static bool HasDDialog() { return TotalDDialog() > 0; }

    // Whether a live registered object carries a T; the first one is handed to the callback.
    template <class T>
    static bool HasDialogOfType(const std::function<void(T*)>& getDialogOfT = {}) {
        for (const engine::Ref<engine::GameObject>& go : allDialogsGO) {
            if (!go) continue;
            if (T* found = go->GetComponent<T>()) {
                if (getDialogOfT) getDialogOfT(found);
                return true;
            }
        }
        return false;
    }

    static void DebugPrintAllDialog();

    // A developer aid: a sample dialog with this many buttons in at most this many columns.
    int test_ButtonCount = 1;
    int test_MaxButtonColumn = 1;
    bool test_WideFillButton = false;
    void TestDialog() const;

private:
    static void AddModal(engine::Component* dialog);
    static void RemoveModal(engine::Component* dialog);
    static bool IsRegistered(const engine::GameObject* go);
    static void Forget(std::vector<engine::Ref<engine::GameObject>>& list, const engine::GameObject* go);
    static void ForgetDialogsOf(const engine::GameObject* go);
};
