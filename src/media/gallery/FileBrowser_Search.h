#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "media/gallery/Thread_Search.h"

class FileBrowser_UI;

// The gallery's name search: a worker walks the current folder's tree while the main thread adds
// what it found so far as rows each frame and pulses the indicator.
class FileBrowser_Search : public engine::Behaviour {
public:
    engine::Ref<engine::Image> _tSearching;
    engine::Color _tBlinkingColor{1, 1, 1, 0};
    // Act only when Enter went down this frame, not when the field merely lost the focus.
    bool _bDisableLooseFocusTrigger = true;
    engine::Color _tStartColor{1, 1, 1, 1};
    std::unique_ptr<Thread_Search> _tSearchThread;
    engine::Ref<FileBrowser_UI> _tUI;

    void Search(const std::string& sPattern);
    void Cancel();
    void CreateView(const std::vector<std::string>& sPaths);

protected:
    void OnDestroy() override;

private:
    engine::Routine Poll();
    void StopJob();
    FileBrowser_UI* Window() const;

    engine::RoutineHandle _poll;
};
