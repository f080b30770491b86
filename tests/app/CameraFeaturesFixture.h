#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CameraScreenFixture.h"
#include "app/camera/CameraScreenFeatures.h"
#include "colorpicker/TintPicker.h"
#include "colorpicker/TintPickerTemplates.h"
#include "gifcapture/GifCaptureScreen.h"
#include "media/gallery/FileBrowserManager.h"
#include "media/gallery/FileBrowserTemplate.h"
#include "platform/albums/MediaPicker.h"

// What the camera screen asks of the features other parts of it add, recorded.
class RecordedFeatures : public CameraScreenFeatures {
public:
    bool IsGifLibraryShowing() const override { return false; }
    void SetupDesignLayer(LenscoreManager&, engine::Transform*) override {}
    void AddGifToDesignLayer(const std::string& gifPath, float degrees) override {
        calls.push_back("add " + gifPath + " " + std::to_string(static_cast<int>(degrees)));
    }
    void HideDesignToolbar() override { calls.push_back("hide toolbar"); }
    void ShowDesignToolbar(bool) override { calls.push_back("show toolbar"); }

    std::vector<std::string> calls;
};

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
        previews.push_back(gifPath + "|" + recorderName);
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

// The camera screen with the colour picker's and the gallery's templates, and recording stand-ins
// for the feature panels and the GIF preview.
class CameraFeaturesFixture : public CameraScreenFixture {
protected:
    void SetUp() override {
        CameraScreenFixture::SetUp();
        TintPickerTemplates::Register();
        FileBrowserTemplate::Register();
        CameraScreenFeatures::Install(features);
    }
    void TearDown() override {
        GifCaptureScreen::Install(nullptr);
        CameraScreenFeatures::Install(nullptr);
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
    static TintPicker* Picker() {
        auto& pickers = Manager().colorPickers;
        return pickers.empty() ? nullptr : pickers.front().Get();
    }
    static FileBrowser_UI& Gallery() { return *Drov::FileBrowserManager::m_UI(); }
    static std::string MessageOf(const DDialog* dialog) {
        return dialog && dialog->labelMessage ? dialog->labelMessage->GetText(true) : "<none>";
    }
    static std::string TitleOf(const DDialog* dialog) {
        return dialog && dialog->labelTitle ? dialog->labelTitle->GetText(true) : "<none>";
    }
    int Said(const std::string& call) const { return static_cast<int>(std::count(features->calls.begin(), features->calls.end(), call)); }

    std::shared_ptr<RecordedFeatures> features = std::make_shared<RecordedFeatures>();
    RecordedGifScreen gifScreen;
};
