/*
 * Stepping back or forward is GoTo with a neighbouring index, which GoTo clamps to the list.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

class FileBrowser_UI;

// Back and forward through the folders the window listed.
class FileBrowser_History : public engine::Behaviour {
public:
    std::vector<std::string> _tHistory;
    // Index into _tHistory, -1 until the first folder is recorded.
    int _iCurrentPointer = -1;
    bool _bIgnoreHistory = false;
    engine::Ref<FileBrowser_UI> _tUI;

    void GoToNext() { GoTo(_iCurrentPointer + 1); }
    void GoToPrevious() { GoTo(_iCurrentPointer - 1); }
    void GoTo(int iPointer);
    void SetNextEntry();

protected:
    void Start() override;
};
