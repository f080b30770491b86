#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../foundation/TempDataFolder.h"
#include "app/lobby/CameraPermissionAsker.h"
#include "app/settings/LenscoreSettingPanel.h"
#include "app/shell/AppScreens.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/host/ScreenshotFile.h"
#include "engine/host/TestHost.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenCompositor.h"
#include "foundation/CSVManager.h"
#include "foundation/Locale.h"
#include "platform/UrlOpener.h"
#include "platform/RecordingUrlOpener.h"
#include "platform/permissions/PermissionPolicy.h"
#include "ui/DButton.h"
#include "ui/DDialog.h"
#include "ui/DDialogManager.h"
#include "ui/DTopCanvas.h"
#include "ui/UIToolkit.h"

// A fresh app for each test: its own data folder, the toolkit's templates and the shell's screens
// registered, a test host on a portrait screen, scripted input, and a recording link opener. Taps
// go to named objects as a user's finger would.
class AppShellFixture : public TempDataFolderTest {
protected:
    explicit AppShellFixture(float frameDelta = 1.0f / 60.0f) : m_FrameDelta(frameDelta) {}

    void SetUp() override {
        TempDataFolderTest::SetUp();
        ::unsetenv("LUMORA_CONFIG_URL");  // the bundled tables only, never the network
        engine::Screen::SetResolution(360, 640);
        engine::InputSystem::Reset();
        engine::InputScript::Clear();
        engine::Application::ResetQuit();
        platform::PermissionPolicy::Instance().Reset();
        platform::UrlOpener::Use(links);
        host = std::make_unique<engine::TestHost>(m_FrameDelta);
        UIToolkit::Initialize();
        AppScreens::Register();
        // The configuration manager reads the bundled labels when it is made; captions keep their
        // label keys unless a test loads the table again.
        CSVManager::Instance();
        Locale::labelDict.clear();
        m_LogSink = engine::Debug::AddSink([this](engine::LogType, const std::string& line) { log.push_back(line); });
    }
    void TearDown() override {
        engine::Debug::RemoveSink(m_LogSink);
        host.reset();
        DDialogManager::allDialogsGO.clear();
        DDialogManager::dDialogs.clear();
        DDialogManager::lockFramerateObjects.clear();
        DDialogManager::EnableFramerateHandling = true;
        DDialogManager::Default_FrameRate = 30;
        DDialogManager::Lower_FrameRate = 15;
        DDialogManager::_lastTargetLockFramerate = 30;
        LenscoreSettingPanel::HasUITheme = false;
        LenscoreSettingPanel::HasSaveEnergyOption = false;
        LenscoreSettingPanel::applyCaptureAntiAliasing = {};
        CameraPermissionAsker::Use(nullptr);
        platform::UrlOpener::Use(nullptr);
        platform::PermissionPolicy::Instance().Reset();
        engine::Application::ResetQuit();
        Locale::labelDict.clear();
        engine::InputScript::Clear();
        engine::InputSystem::Reset();
        engine::Screen::Reset();
        TempDataFolderTest::TearDown();
    }

    // A 1080 x 1920 top canvas that takes taps, as the app's screens have.
    static DTopCanvas* MakeTopCanvas() {
        auto go = engine::New<engine::GameObject>("TopCanvas", std::make_unique<engine::RectTransform>());
        go->AddComponent<engine::Canvas>();
        auto* scaler = go->AddComponent<engine::CanvasScaler>();
        scaler->uiScaleMode(engine::CanvasScaleMode::ScaleWithScreenSize);
        scaler->referenceResolution({1080, 1920});
        scaler->matchWidthOrHeight(0.5f);
        go->AddComponent<engine::GraphicRaycaster>();
        engine::New<engine::GameObject>("EventSystem")->AddComponent<engine::EventSystem>();
        return go->AddComponent<DTopCanvas>();
    }
    static engine::GameObject* Named(const std::string& name) { return engine::GameObject::Find(name); }
    void Tap(const std::string& name) {
        engine::GameObject* object = Named(name);
        ASSERT_NE(object, nullptr) << name;
        engine::Vector3 corners[4];
        static_cast<engine::RectTransform*>(object->transform())->GetWorldCorners(corners);
        engine::InputScript::Tap({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
        host->RunFrames(3);
    }
    // One press of the back key: down in one frame, up in the next.
    void PressBack() {
        engine::InputScript::KeyPress(engine::KeyCode::Escape);
        host->RunFrames(2);
    }
    // The titles of the buttons of the dialog shown last.
    static std::vector<std::string> ButtonTitles(const DDialog* dialog) {
        std::vector<std::string> titles;
        for (const auto& button : dialog->buttons)
            if (button && button->title) titles.push_back(button->title->text());
        return titles;
    }
    static DDialog* LastDialog() {
        auto dialogs = engine::GameObject::FindObjectsOfType<DDialog>();
        return dialogs.empty() ? nullptr : dialogs.back();
    }
    // Presses the button of the last dialog whose title is title, once the dialog has scaled in.
    void PressDialogButton(const std::string& title) {
        host->RunFor(0.3f);
        DDialog* dialog = LastDialog();
        ASSERT_NE(dialog, nullptr);
        for (const auto& button : dialog->buttons) {
            if (button && button->title && button->title->text() == title) {
                button->m_Button()->onClick().Invoke();
                return;
            }
        }
        ADD_FAILURE() << "no button " << title;
    }
    bool Logged(const std::string& line) const {
        for (const std::string& entry : log)
            if (entry == line) return true;
        return false;
    }
    // Keeps the screen as a picture in $LUMORA_SCREENSHOT_DIR, for people to look at.
    static void KeepScreenshot(const std::string& fileName) {
        const char* folder = std::getenv("LUMORA_SCREENSHOT_DIR");
        if (!folder) return;
        engine::RenderTexture* screen = engine::ScreenCompositor::ScreenTexture();
        ASSERT_NE(screen, nullptr);
        auto pixels = screen->Pixels();
        EXPECT_TRUE(engine::SaveScreenshot({pixels.begin(), pixels.end()}, screen->width(), screen->height(),
                                           (std::filesystem::path(folder) / fileName).string(), "AppShellTest"));
    }

    std::shared_ptr<platform::RecordingUrlOpener> links = std::make_shared<platform::RecordingUrlOpener>();
    std::unique_ptr<engine::TestHost> host;
    std::vector<std::string> log;

private:
    float m_FrameDelta;
    int m_LogSink = 0;
};
