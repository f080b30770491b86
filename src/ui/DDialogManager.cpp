/*
 * Keeps three static lists in step and derives the frame rate from them: registered objects, modal
 * dialog components, and objects holding a rate lock. Registration is keyed by game object, so
 * adding an object already listed does nothing, and neither does removing one that is not. A
 * removal edits the lists first and then calls DefaultFrameRate, which reads the dialog and lock
 * lists to choose the rate.
 */
#include "ui/DDialogManager.h"

#include <algorithm>
#include <string>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "ui/DDialog.h"

void DDialogManager::SetFramerate(int targetFramerate) {
    engine::Application::TargetFrameRate(EnableFramerateHandling ? targetFramerate : 0);
}

// With a panel locked at 60 and a modal dialog over it the rate is 15; closing the dialog leaves
// the lock list non-empty, so 60 comes back. The remembered rate is reset once both lists are
// empty.
void DDialogManager::DefaultFrameRate() {
    if (!dDialogs.empty() || !lockFramerateObjects.empty()) {
        SetFramerate(_lastTargetLockFramerate);
        return;
    }
    SetFramerate(Default_FrameRate);
    _lastTargetLockFramerate = Default_FrameRate;
}

bool DDialogManager::IsRegistered(const engine::GameObject* go) {
    return go && std::any_of(allDialogsGO.begin(), allDialogsGO.end(),
                             [go](const engine::Ref<engine::GameObject>& r) { return r.Get() == go; });
}

void DDialogManager::Forget(std::vector<engine::Ref<engine::GameObject>>& list, const engine::GameObject* go) {
    auto at = std::find_if(list.begin(), list.end(), [go](const engine::Ref<engine::GameObject>& r) { return r.Get() == go; });
    if (at != list.end()) list.erase(at);
}

void DDialogManager::ForgetDialogsOf(const engine::GameObject* go) {
    // A reference to a destroyed dialog tests false and is kept here, because its gameObject()
    // cannot be asked.
    dDialogs.erase(std::remove_if(dDialogs.begin(), dDialogs.end(),
                                  [go](const engine::Ref<engine::Component>& d) { return d && d->gameObject() == go; }),
                   dDialogs.end());
}

void DDialogManager::AddModal(engine::Component* dialog) {
    if (!dialog || IsRegistered(dialog->gameObject())) return;
    allDialogsGO.push_back(dialog->gameObject());
    dDialogs.push_back(dialog);
    LowerFrameRate();
}

void DDialogManager::RemoveModal(engine::Component* dialog) {
    if (!dialog || !IsRegistered(dialog->gameObject())) return;
    Forget(allDialogsGO, dialog->gameObject());
    dDialogs.erase(std::remove_if(dDialogs.begin(), dDialogs.end(),
                                  [dialog](const engine::Ref<engine::Component>& d) { return d.Get() == dialog; }),
                   dDialogs.end());
    DefaultFrameRate();
}

void DDialogManager::AddDialog(engine::GameObject* dialogGO, bool lockFramerateForThisObject, int targetLockFramerate) {
    if (!dialogGO || IsRegistered(dialogGO)) return;
    allDialogsGO.push_back(dialogGO);
    if (!lockFramerateForThisObject) return;
    // DestroyDialogGO leaves locks behind, so an object registered again may already be listed.
    // One entry per object is what lets Forget stop at the first match.
    bool locked = std::any_of(lockFramerateObjects.begin(), lockFramerateObjects.end(),
                              [dialogGO](const engine::Ref<engine::GameObject>& r) { return r.Get() == dialogGO; });
    if (locked) return;
    lockFramerateObjects.push_back(dialogGO);
    // Without a positive rate the object still counts as a lock, but the current and remembered
    // rates stay as they were.
    if (targetLockFramerate > 0) {
        _lastTargetLockFramerate = targetLockFramerate;
        SetFramerate(targetLockFramerate);
    }
}

void DDialogManager::RemoveDialog(engine::GameObject* dialogGO, bool destroyGameObject) {
    // IsRegistered is false for null, so this test also guards the dereference below.
    if (!IsRegistered(dialogGO)) return;
    Forget(allDialogsGO, dialogGO);
    ForgetDialogsOf(dialogGO);
    Forget(lockFramerateObjects, dialogGO);
    DefaultFrameRate();
    // Destruction is requested last, after the lists have let go of the object, and is skipped
    // when already under way.
    if (destroyGameObject && !dialogGO->IsDestroying()) engine::Object::Destroy(dialogGO);
}

void DDialogManager::DestroyDialogGO(engine::GameObject* dialogGO) {
    if (!IsRegistered(dialogGO)) return;
    Forget(allDialogsGO, dialogGO);
    ForgetDialogsOf(dialogGO);
    DefaultFrameRate();
}

void DDialogManager::DestroyAllDialogsGO() {
    // Each pass removes the front entry, so the starting count is enough to empty the list.
    const int count = TotalDialogGO();
    for (int i = 0; i < count && !allDialogsGO.empty(); ++i) {
        engine::GameObject* first = allDialogsGO.front().Get();
        if (!first) {
            // A destroyed entry cannot be looked up by object: it is dropped with its dialog.
            allDialogsGO.erase(allDialogsGO.begin());
            dDialogs.erase(std::remove_if(dDialogs.begin(), dDialogs.end(),
                                          [](const engine::Ref<engine::Component>& d) { return !d; }),
                           dDialogs.end());
            DefaultFrameRate();
            continue;
        }
        DestroyDialogGO(first);
    }
}

void DDialogManager::DebugPrintAllDialog() {
    for (std::size_t i = 0; i < allDialogsGO.size(); ++i) {
        const engine::GameObject* go = allDialogsGO[i].Get();
        engine::Debug::Log("DebugPrintAllDialog " + std::to_string(i) + " : " + (go ? go->Name() : std::string("null")));
    }
}

void DDialogManager::TestDialog() const {
    DDialog::TestDialogButton(test_ButtonCount, test_MaxButtonColumn, test_WideFillButton);
}
