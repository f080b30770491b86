#pragma once

#include <string>

#include "engine/Color.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

class FileBrowser_UI;

// Create, rename, delete, copy, cut and paste in the window's current folder. Typed names are
// single names; a folder is never pasted into itself or below it; a file-system refusal is
// logged and leaves the listing as it was.
class FileBrowser_FolderManagement : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> _tDeleteConfirmScreen;
    engine::Ref<engine::Text> _tDeleteConfirmText;
    engine::Ref<engine::GameObject> _tCreateConfirmScreen;
    engine::Ref<engine::InputField> _tCreateName;
    std::string _sDefaultDirectoryName = "Untitled";
    engine::Ref<engine::GameObject> _tRenameConfirmScreen;
    engine::Ref<engine::InputField> _tRenameName;
    engine::Color _tCutColor{1, 1, 1, 0.5f};
    std::string _sCopyPath;
    bool _bCut = false;
    engine::Ref<FileBrowser_UI> _tUI;

    void ConfirmDelete();
    void CancelDelete();
    void DeleteSelected();
    void ConfirmCreate();
    void CancelCreate();
    void CreateDirectory();
    void Copy();
    void Cut();
    void Paste();
    // Copies the folder's tree, never replacing a file; throws what the file system refuses.
    static void DirectoryCopy(const std::string& sSourceDirName, const std::string& sDestDirName);
    void ConfirmRename();
    void CancelRename();
    void RenameDirectory();

protected:
    void Awake() override;

private:
    FileBrowser_UI* Window() const;
    // Runs a file-system step; false (logged) when it threw.
    static bool Attempt(const char* what, const std::function<void()>& step);
    void RefuseName() const;
};
