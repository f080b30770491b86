/*
 * Records the window's current folder whenever the core announces that a folder starts opening,
 * and reopens recorded folders on request.
 */
#include "media/gallery/FileBrowser_History.h"

#include <algorithm>

#include "media/gallery/FileBrowser_Core.h"
#include "media/gallery/FileBrowser_UI.h"

void FileBrowser_History::Start() {
    if (!_tUI) _tUI = gameObject()->GetComponent<FileBrowser_UI>();
    engine::Ref<FileBrowser_History> self(this);
    if (auto* core = gameObject()->GetComponent<FileBrowser_Core>())
        core->_tOnFolderStartOpen.Add([self] {
            if (self) self->SetNextEntry();
        });
}

void FileBrowser_History::SetNextEntry() {
    if (_bIgnoreHistory) {
        _bIgnoreHistory = false;
        return;
    }
    if (!_tUI) return;
    // Opening a folder after going back drops the forward entries: with A, B, C and the pointer at
    // 0, the list is cut to A, then D is added and the pointer becomes 1.
    _tHistory.resize(static_cast<std::size_t>(std::max(_iCurrentPointer + 1, 0)));
    _tHistory.push_back(_tUI->_tCurrentFolder);
    _iCurrentPointer = static_cast<int>(_tHistory.size()) - 1;
}

void FileBrowser_History::GoTo(int iPointer) {
    if (_tHistory.empty()) return;
    const int pointer = std::clamp(iPointer, 0, static_cast<int>(_tHistory.size()) - 1);
    if (pointer == _iCurrentPointer || _tHistory.size() == 1) return;
    // Set before OpenFolder, so that the start event it raises is skipped instead of recorded.
    _bIgnoreHistory = true;
    _iCurrentPointer = pointer;
    if (auto* core = gameObject()->GetComponent<FileBrowser_Core>()) core->OpenFolder(_tHistory[static_cast<std::size_t>(pointer)]);
}
