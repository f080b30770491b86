/*
 * Update starts a new routine only while the window is closed and the previous routine has ended,
 * so openings never overlap; the routine then waits frame by frame and copies the result out after
 * closing.
 */
#include "media/gallery/FileBrowser_Demo.h"

#include "engine/core/Waits.h"
#include "media/gallery/FileBrowser_UI.h"

void FileBrowser_Demo::Update() {
    FileBrowser_UI* ui = _tUI ? _tUI.Get() : FileBrowser_UI::Instance.Get();
    if (!ui || ui->_bIsOpen || _task.IsRunning()) return;
    _task = StartRoutine(OpenAndWait());
}

engine::Routine FileBrowser_Demo::OpenAndWait() {
    FileBrowser_UI* ui = _tUI ? _tUI.Get() : FileBrowser_UI::Instance.Get();
    if (!ui) co_return;
    engine::Ref<FileBrowser_UI> window(ui);
    ui->ShowWindow(_sStartPath, _eDisplay, _eMode, _sDefaultExtension);
    while (window && window->_bIsOpen) co_await engine::NextFrame{};
    if (window && _tResult) _tResult->text(window->_sResult);
}
