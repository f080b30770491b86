#pragma once

#include "ui/DDialogManager.h"
#include "ui/DTopCanvas.h"
#include "ui/UiToolkitScene.h"
#include "ui/UIToolkit.h"

namespace uitest {

// A portrait phone screen whose canvas is the top canvas, with the toolkit's templates.
struct DialogScene : ToolkitScene {
    explicit DialogScene(int width = 1080, int height = 1920) : ToolkitScene(width, height) {
        UIToolkit::Initialize();
        top = canvas->gameObject()->AddComponent<DTopCanvas>();
        host.RunFrames(1);
    }
    ~DialogScene() {
        DDialogManager::allDialogsGO.clear();
        DDialogManager::dDialogs.clear();
        DDialogManager::lockFramerateObjects.clear();
        DDialogManager::Default_FrameRate = 30;
        DDialogManager::Lower_FrameRate = 15;
        DDialogManager::_lastTargetLockFramerate = 30;
    }
    DTopCanvas* top = nullptr;
};

}  // namespace uitest
