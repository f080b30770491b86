#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "media/gallery/FileBrowserTypes.h"

class FileBrowser_UI;

// Keeps the window open for trying its fetch modes: whenever it is closed, opens it again and,
// once it closes, shows what it returned.
class FileBrowser_Demo : public engine::Behaviour {
public:
    std::string _sStartPath;
    FileBrowserTypes::FetchMode _eMode = FileBrowserTypes::FetchMode::SelectFile;
    FileBrowserTypes::ToDisplay _eDisplay = FileBrowserTypes::ToDisplay::Both;
    std::string _sDefaultExtension;
    engine::Ref<engine::Text> _tResult;
    engine::Ref<FileBrowser_UI> _tUI;

protected:
    void Update() override;

private:
    engine::Routine OpenAndWait();
    engine::RoutineHandle _task;
};
