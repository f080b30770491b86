/*
 * Prepares tests that go from the camera screen to its colour picker, gallery and GIF preview.
 * SetUp adds the templates, and a test then calls OpenScreen, which puts the fixture's own GIF
 * screen in place to note previews instead of showing them. These features keep static state that
 * outlives a test, so TearDown resets it before the base fixture takes down the rest.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CameraScreenFixture.h"
#include "colorpicker/TintPicker.h"
#include "colorpicker/TintPickerTemplates.h"
#include "gifcapture/GifCaptureScreen.h"
#include "media/gallery/FileBrowserManager.h"
#include "media/gallery/FileBrowserTemplate.h"
#include "platform/albums/MediaPicker.h"

// The GIF preview as the camera screen opens it, recorded with its close action.
class RecordedGifScreen : public GifCaptureScreen {
public:
    void ShowBubble(const std::string&, float, int) override {}
    void SetShowValueMessage(const std::string&, float) override {}
    bool effectEnabled() const override { return false; }
    bool isShutterSoundOn() const override { return false; }
    void SwitchOnOffEffect(bool, bool) override {}
    void SetEffectStateIcon(int, engine::Image*) override {}
    LenscoreManager* lenscoreManager() override { return nullptr; }
    engine::Transform* componentContainerT() override { return nullptr; }
    engine::Transform* cameraUIContainerT() override { return nullptr; }
    void ShowGifPreviewAndSharePanel(const std::string& gifPath, const std::string& recorderName,
                                     std::function<void()> onClose) override {
        // Path and recorder name are joined by a bar, so one string comparison checks both:
        // "a.gif" from "cam" is kept as "a.gif|cam".
        previews.push_back(gifPath + "|" + recorderName);
        // Kept but not run: the test calls it to play the user closing the preview. A second
        // preview replaces it, while previews keeps both entries.
        closePreview = std::move(onClose);
    }
    void ShowGifGallery(std::function<void()>, const std::string&) override {}
    void ShowGifToolbar(const std::string&) override {}
    void ShowLoopkitPanel() override {}
    void StartRecordGif(float, int) override {}
    float GifEstimatedMemoryUse(float) override { return 0; }

    std::vector<std::string> previews;
    std::function<void()> closePreview;
};

// The camera screen with the colour picker's and the gallery's templates, and a recording stand-in
// for the GIF preview.
class CameraFeaturesFixture : public CameraScreenFixture {
protected:
    void SetUp() override {
        CameraScreenFixture::SetUp();
        TintPickerTemplates::Register();
        FileBrowserTemplate::Register();
    }
    void TearDown() override {
        // The installed pointer leads to a member of this fixture, so it must be withdrawn before
        // the fixture is destroyed.
        GifCaptureScreen::Install(nullptr);
        Drov::FileBrowserManager::browserConfigs.clear();
        Drov::FileBrowserManager::m_Core = {};
        FileBrowser_UI::HasFileBrowser = false;
        platform::MediaPicker::Instance().Reset();
        CameraScreenFixture::TearDown();
    }
    void OpenScreen() {
        OpenCameraScreen();
        GifCaptureScreen::Install(&gifScreen);
    }
    // Gives the first picker in the manager's list, or null while there is none.
    static TintPicker* Picker() {
        auto& pickers = Manager().colorPickers;
        return pickers.empty() ? nullptr : pickers.front().Get();
    }
    // Call it only while the gallery's UI exists, as the pointer is followed without a check.
    static FileBrowser_UI& Gallery() { return *Drov::FileBrowserManager::m_UI(); }
    static std::string MessageOf(const DDialog* dialog) {
        return dialog && dialog->labelMessage ? dialog->labelMessage->GetText(true) : "<none>";
    }
    static std::string TitleOf(const DDialog* dialog) {
        return dialog && dialog->labelTitle ? dialog->labelTitle->GetText(true) : "<none>";
    }

    RecordedGifScreen gifScreen;
};
