/*
 * Runs one search at a time and feeds its hits to the window as rows. Search clears the view, ends
 * the previous search, then starts a worker on the current folder and the Poll routine. Poll
 * collects new results each frame until the worker reports its end, and CreateView filters them by
 * the window's display mode and selected filter.
 */
#include "media/gallery/FileBrowser_Search.h"

#include <cmath>
#include <filesystem>
#include <system_error>

#include "engine/core/Time.h"
#include "engine/core/Waits.h"
#include "engine/input/Input.h"
#include "media/gallery/FileBrowser_UI.h"

namespace fs = std::filesystem;

FileBrowser_UI* FileBrowser_Search::Window() const { return _tUI ? _tUI.Get() : FileBrowser_UI::Instance.Get(); }

void FileBrowser_Search::Search(const std::string& sPattern) {
    if (_bDisableLooseFocusTrigger && !engine::Input::GetKeyDown(engine::KeyCode::Return) &&
        !engine::Input::GetKeyDown(engine::KeyCode::KeypadEnter))
        return;
    FileBrowser_UI* ui = Window();
    if (!ui) return;
    ui->ClearView();
    // The routine is stopped before the job, because Poll reads the worker that StopJob frees.
    StopRoutine(_poll);
    StopJob();
    _tSearchThread = std::make_unique<Thread_Search>(ui->_tCurrentFolder, sPattern);
    _tSearchThread->Start();
    _poll = StartRoutine(Poll());
}

engine::Routine FileBrowser_Search::Poll() {
    if (_tSearching) _tStartColor = _tSearching->color();
    while (_tSearchThread) {
        if (_tSearchThread->Update()) {
            // Results that came in since the last frame are still added before the routine ends.
            CreateView(_tSearchThread->GetLastResults());
            if (_tSearching) _tSearching->color(_tStartColor);
            co_return;
        }
        if (_tSearching) {
            // Maps the sine from -1..1 to 0..1: -1 shows the start colour, 1 the blinking colour
            // and 0 the midpoint.
            const float t = 0.5f + 0.5f * std::sin(engine::Time::realtimeSinceStartup());
            _tSearching->color(engine::Color::Lerp(_tStartColor, _tBlinkingColor, t));
        }
        CreateView(_tSearchThread->GetLastResults());
        co_await engine::NextFrame{};
    }
}

void FileBrowser_Search::CreateView(const std::vector<std::string>& sPaths) {
    FileBrowser_UI* ui = Window();
    if (!ui || sPaths.empty()) return;
    const FileBrowserTypes::Filter* filter = ui->SelectedFilter();
    std::vector<FileBrowserTypes::ButtonData> rows;
    for (const std::string& path : sPaths) {
        std::error_code error;
        // A hit deleted in the meantime gives no exception and no row; a symbolic link gets no row
        // either, since it is not followed.
        const fs::file_status status = fs::symlink_status(path, error);
        const std::string name = fs::path(path).filename().string();
        if (fs::is_directory(status)) {
            if (ui->_eToDisplay != FileBrowserTypes::ToDisplay::File)
                rows.push_back({FileBrowserTypes::ButtonType::Folder, path, name});
        } else if (fs::is_regular_file(status)) {
            if (ui->_eToDisplay != FileBrowserTypes::ToDisplay::Folder && (!filter || filter->Admits(path)))
                rows.push_back({FileBrowserTypes::ButtonType::File, path, name});
        }
    }
    if (!rows.empty()) ui->AddData(rows);
}

void FileBrowser_Search::StopJob() {
    if (_tSearchThread) _tSearchThread->Abort();
    _tSearchThread.reset();
}

void FileBrowser_Search::Cancel() {
    StopRoutine(_poll);
    StopJob();
    // Search emptied the view, so the window has to be refreshed once the job is stopped.
    if (FileBrowser_UI* ui = Window()) ui->Refresh(true);
    if (_tSearching) _tSearching->color(_tStartColor);
}

void FileBrowser_Search::OnDestroy() { StopJob(); }
