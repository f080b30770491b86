/*
 * Gives the GIF dialog tests a common scene: a fixed resolution, cleared labels, registered
 * templates, and a recording screen installed in place of the real one.
 */
#pragma once

#include <gtest/gtest.h>

#include "../foundation/TempDataFolder.h"
#include "GifCaptureScene.h"
#include "engine/input/Screen.h"

namespace gifcapturetest {

// A screen without a camera: the 1080 x 1920 top canvas, the GIF templates, the recording screen.
class UiScene : public TempDataFolderTest {
protected:
    void SetUp() override {
        TempDataFolderTest::SetUp();
        engine::Screen::SetResolution(1080, 1920);
        UIToolkit::Initialize();
        Locale::labelDict.clear();
        LumoraLoopkitControlPanel::RegisterTemplates();
        GifMiniMenu::RegisterTemplate();
        top = MakeTopCanvas();
        gifScreen.container = top->transform();
        GifCaptureScreen::Install(&gifScreen);
    }
    void TearDown() override {
        // The installed pointer refers to a member of this fixture, so it is withdrawn before the
        // fixture dies. The dialog lists are static and would carry over into the next test.
        GifCaptureScreen::Install(nullptr);
        DDialogManager::allDialogsGO.clear();
        DDialogManager::dDialogs.clear();
        DDialogManager::lockFramerateObjects.clear();
        engine::Screen::Reset();
        TempDataFolderTest::TearDown();
    }

    engine::TestHost host;
    RecordingScreen gifScreen;
    DTopCanvas* top = nullptr;
};

}  // namespace gifcapturetest
