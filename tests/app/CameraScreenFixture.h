#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "AppShellFixture.h"
#include "app/camera/AppManager_ColorPicker.h"
#include "app/camera/CameraScreen.h"
#include "app/camera/TouchManager.h"
#include "app/cover/StartGreetingCover.h"
#include "camera/CamportWrapper.h"
#include "camera/LenscoreManager.h"
#include "media/CommonPathName.h"
#include "platform/camera/CameraService.h"
#include "platform/camera/SyntheticCamera.h"
#include "ui/AudioPlayer.h"
#include "ui/DBubbleMessage.h"
#include "ui/DScrollViewImageItem.h"

// The camera screen on the synthetic camera, with its own device album folder, the bundled labels
// and a record of the sounds played. OpenCameraScreen waits until the cover has left and the
// live effect is set up, as a user would before the first tap.
class CameraScreenFixture : public AppShellFixture {
protected:
    // Coarse frames keep whole-screen runs short; the screen's times are all half seconds or more.
    CameraScreenFixture() : AppShellFixture(1.0f / 20) {}

    void SetUp() override {
        AppShellFixture::SetUp();
        m_Albums = m_Folder / "albums";
        ::setenv("LUMORA_GALLERY_DIR", m_Albums.c_str(), 1);
        InstallCameras({});
        AudioPlayer::onCuePlayed = [this](const std::string& id) { sounds.push_back(id); };
    }
    void TearDown() override {
        AudioPlayer::onCuePlayed = {};
        platform::CameraService::Install(nullptr);
        ::unsetenv("LUMORA_GALLERY_DIR");
        AppShellFixture::TearDown();
    }

    static void InstallCameras(std::vector<platform::SyntheticCameraConfig::Device> devices) {
        platform::SyntheticCameraConfig config;
        config.devices = std::move(devices);
        config.latency = 0;
        platform::CameraService::Install(platform::SyntheticCamera::CreateService(config));
    }

    void OpenCameraScreen(bool passCover = true) {
        CSVManager::Instance()->LoadLocalLabels();
        host->LoadScene(CameraScreen::kSceneName);
        host->RunFrames(2);
        if (passCover) PassCover();
    }
    // The cover leaves once labels and camera are ready; its fade and the tips delay follow.
    void PassCover() {
        host->RunFor(4);
        AnswerDialogs();
    }
    static AppManager_ColorPicker& Manager() { return *AppManager_ColorPicker::Instance(); }
    static LenscoreManager& Rig() { return *Manager().lenscoreManager(); }
    static CamportWrapper& Wrapper() { return *Manager().camportWrapper(); }
    static std::string TextOf(const engine::Ref<engine::Text>& text) { return text ? text->text() : "<none>"; }

    std::vector<std::filesystem::path> AlbumPhotos() const {
        std::vector<std::filesystem::path> photos;
        std::error_code error;
        const std::filesystem::path folder = m_Albums / "Lumora";
        if (!std::filesystem::is_directory(folder, error)) return photos;
        for (const auto& entry : std::filesystem::directory_iterator(folder, error))
            if (entry.path().filename().string().front() != '.') photos.push_back(entry.path());
        return photos;
    }
    std::filesystem::path ThumbnailFile() const {
        return Common::CommonPathName::Instance().LastSavedPhotoThumbnailFullFilePath();
    }
    int Played(const std::string& id) const { return static_cast<int>(std::count(sounds.begin(), sounds.end(), id)); }
    static int Bubbles(const std::string& text) {
        int count = 0;
        for (DBubbleMessage* bubble : engine::GameObject::FindObjectsOfType<DBubbleMessage>())
            if (bubble->label_Message && bubble->label_Message->GetText(true) == text) ++count;
        return count;
    }
    // Takes a photo with the self-timer at 0 and waits for its preview.
    void TakePhoto() {
        Tap("Btn_TakePhoto");
        AnswerDialogs();
        host->RunFor(0.5f);
    }
    // Presses the first button of each dialog shown (the storage permission's tips, say).
    void AnswerDialogs() {
        host->RunFrames(2);
        while (DDialog* dialog = LastDialog()) {
            PressDialogButton(ButtonTitles(dialog).front());
            host->RunFor(0.6f);
        }
    }

    // Picks the list item of that index in the option list shown, as a tap on it would.
    static void PickListItem(int customIndex) {
        for (DScrollViewImageItem* item : engine::GameObject::FindObjectsOfType<DScrollViewImageItem>())
            if (item->m_CustomIndex == customIndex) {
                item->OnClick();
                return;
            }
        ADD_FAILURE() << "no list item " << customIndex;
    }
    static std::vector<std::string> ListTitles() {
        std::vector<std::string> titles;
        for (DScrollViewImageItem* item : engine::GameObject::FindObjectsOfType<DScrollViewImageItem>())
            titles.push_back(item->m_Title ? item->m_Title->text() : "");
        return titles;
    }

    std::filesystem::path m_Albums;
    std::vector<std::string> sounds;
};
