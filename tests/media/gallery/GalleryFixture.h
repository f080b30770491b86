/*
 * Gives the gallery tests a throwaway data folder, GIF jobs that a test controls by hand, and a
 * host that steps frames on demand. A test writes its files with Bytes, may start jobs by name,
 * and then calls Open, which loads the scene and runs past the slide-in; only then can the static
 * helpers read the window. Hooks, paths and settings are process-wide, so constructors install
 * them and destructors take them back, which leaves no room for two of these objects at once.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "foundation/DPlayerPref.h"
#include "media/CommonPathName.h"
#include "engine/Application.h"
#include "engine/host/TestHost.h"
#include "imaging/files/FilePathName.h"
#include "platform/albums/MediaPicker.h"
#include "platform/permissions/PermissionPolicy.h"
#include "platform/support/TempFolder.h"
#include "media/gallery/FileBrowserManager.h"
#include "media/gallery/FileBrowserTemplate.h"
#include "media/gallery/FileBrowser_Button.h"
#include "media/gallery/FileBrowser_UI.h"
#include "media/gallery/GalleryGifJobs.h"
#include "media/gallery/GalleryScene.h"
#include "media/gallery/GalleryShareInfo.h"
#include "media/gallery/VirtualView.h"
#include "ui/UIToolkit.h"

namespace gallerytest {

namespace fs = std::filesystem;

// GIF jobs and share info as the upper layers would give them, recording what the gallery asks.
struct JobsStandIn {
    // Maps a job's name to its handlers by subscription id. Being present is what counts as
    // running, even with no handler, so jobs["GIF_3_Temp"] on its own starts a job.
    std::map<std::string, std::map<int, GalleryGifJobs::ProgressHandler>> jobs;
    std::vector<std::string> firstFrameAsks;
    std::vector<std::string> droppedShareInfo;
    // Starts at 1 because subscribe answers 0 when there is no such job.
    int nextId = 1;
    // The first frame answered at once.
    engine::Ref<engine::Texture2D> frame;

    JobsStandIn() {
        GalleryGifJobs::isRunning = [this](const std::string& name) { return jobs.count(name) != 0; };
        GalleryGifJobs::subscribe = [this](const std::string& name, GalleryGifJobs::ProgressHandler handler) {
            // Looked up with find, since operator[] would add the name and so make the job count
            // as running.
            auto found = jobs.find(name);
            if (found == jobs.end()) return 0;
            found->second[nextId] = std::move(handler);
            return nextId++;
        };
        GalleryGifJobs::unsubscribe = [this](const std::string& name, int id) {
            if (auto found = jobs.find(name); found != jobs.end()) found->second.erase(id);
        };
        GalleryGifJobs::firstFrame = [this](const std::string& path, GalleryGifJobs::FirstFrameHandler onFrame) {
            firstFrameAsks.push_back(path);
            // A GIF named "bad" does not decode.
            onFrame(path.find("bad") == std::string::npos ? frame.Get() : nullptr);
        };
        GalleryShareInfo::deleteGifGalleryInfo = [this](const std::string& store, const std::string& key) {
            droppedShareInfo.push_back(store + "/" + key);
        };
    }
    ~JobsStandIn() {
        GalleryGifJobs::isRunning = nullptr;
        GalleryGifJobs::subscribe = nullptr;
        GalleryGifJobs::unsubscribe = nullptr;
        GalleryGifJobs::firstFrame = nullptr;
        GalleryShareInfo::deleteGifGalleryInfo = nullptr;
    }
    void Report(const std::string& name, float progress) {
        // Works on a copy: a handler may close the window, whose rows then unsubscribe and erase
        // from the map being walked.
        auto handlers = jobs[name];
        for (auto& [id, handler] : handlers) handler(0, progress);
    }
    // Ask only about names already in the map, as operator[] adds a missing one.
    std::size_t Subscribers(const std::string& name) { return jobs[name].size(); }
};

// The Gallery scene over a fresh data folder, with English labels, nothing asked yet and a fixed
// clock for file names. Frames are a tenth of a second: the window's slides take five.
class GalleryTest : public ::testing::Test {
protected:
    GalleryTest() {
        engine::Application::OverridePersistentDataPath(root.Path() / "data");
        engine::Application::OverrideTemporaryCachePath(root.Path() / "cache");
        platform::PermissionPolicy::Instance().Reset();
        platform::MediaPicker::Instance().Reset();
        const DateTime time = *DateTime::FromParts(2024, 3, 5, 14, 7, 9, 42);
        // Captured by value, because the clock is called after the local time has gone out of
        // scope.
        FilePathName::Clock = [time] { return time; };
        DPlayerPref::UserLanguage(DPlayerPref::Language::ENG);
        FileBrowser_Button::ResetLocale();
        UIToolkit::Initialize();
        FileBrowserTemplate::Register();
        GalleryScene::Register();
        // Static, so whatever an earlier test left here would reach this one.
        Drov::FileBrowserManager::browserConfigs.clear();
        fs::create_directories(Data());
    }
    ~GalleryTest() override {
        Drov::FileBrowserManager::browserConfigs.clear();
        platform::PermissionPolicy::Instance().Reset();
        platform::MediaPicker::Instance().Reset();
        FilePathName::Clock = nullptr;
        engine::Application::OverridePersistentDataPath({});
        engine::Application::OverrideTemporaryCachePath({});
    }
    void Grant(platform::PermissionStatus answer = platform::PermissionStatus::Granted) {
        platform::PermissionPolicy::Instance().UserAnswer(platform::PermissionKind::Storage, answer);
        platform::PermissionPolicy::Instance().Request(platform::PermissionKind::Storage, {});
    }
    // Red grows along x and green along y: at 360 x 240 the pixel (180, 60) has red 0.5 and green
    // 0.25.
    static engine::Ref<engine::Texture2D> Picture(int width, int height) {
        engine::Ref<engine::Texture2D> texture = engine::New<engine::Texture2D>(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) texture->SetPixel(x, y, engine::Color(x / float(width), y / float(height), 0.5f, 1));
        texture->Apply();
        return texture;
    }

    fs::path Data() const { return root.Path() / "data"; }
    // Makes missing parent folders on the way. The content is one repeated letter, so tests can
    // rely on the size but not on decoding it.
    static void Bytes(const fs::path& path, std::size_t size) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << std::string(size, 'g');
    }
    void Open() {
        host.LoadScene(GalleryScene::kSceneName);
        host.RunFor(0.7f);
    }
    static FileBrowser_UI* Window() { return FileBrowser_UI::Instance.Get(); }
    static VirtualView* List() { return Window()->_tVirtualView.Get(); }
    // Counts the rows the virtual view has live, not the entries of the folder; the two agree only
    // while the first entry is live. Past the end, at() throws.
    static FileBrowser_Button* Row(int live) {
        return List()->_tView.at(static_cast<std::size_t>(live)).row->GetComponent<FileBrowser_Button>();
    }
    static std::vector<std::string> Labels() {
        std::vector<std::string> labels;
        for (const auto& live : List()->_tView) labels.push_back(live.row->GetComponent<FileBrowser_Button>()->_sLabel->text());
        return labels;
    }
    // Covers the whole listing, including entries scrolled out of view, where Labels sees only
    // live rows.
    static std::vector<std::string> ContentNames() {
        std::vector<std::string> names;
        for (const auto& data : Window()->_tContent) names.push_back(data._sLabel);
        return names;
    }

    // Destroyed in reverse order: the jobs first, then the host, and the folder last.
    platform::testing::TempFolder root;
    engine::TestHost host{0.1f};
    JobsStandIn jobs;
};

}  // namespace gallerytest
