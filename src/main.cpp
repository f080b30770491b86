#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "app/lobby/HandlerCameraPermissionAsker.h"
#include "app/lobby/LobbyScreen.h"
#include "app/shell/AppScreens.h"
#include "app/shell/HeadlessTour.h"
#include "camera/demo/CameraRigDemo.h"
#include "camera/qr/QRScreen.h"
#include "colorpicker/TintPickerColorPanel.h"
#include "colorpicker/TintPickerTemplates.h"
#include "colorpicker/demo/ColorPickerDemoScenes.h"
#include "colorpicker/screen/ColorPickScreen.h"
#include "design/DrawingBoardScreen.h"
#include "design/toolbar/DesignToolbarScene.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/host/CommandLine.h"
#include "engine/host/DesktopHost.h"
#include "engine/host/HeadlessHost.h"
#include "gif/GifCameraReplay.h"
#include "gif/GifSplashScreen.h"
#include "gif/LoopkitDeWorker.h"
#include "gif/LoopkitGalleryLink.h"
#include "gif/LoopkitTexturesToGIF.h"
#include "gif/demo/LoopkitTexture2DPlayer_Demo.h"
#include "gif/demo/SetBytesDataDemo.h"
#include "gif/demo/SimpleStartDemo.h"
#include "gifcapture/demo/GifCaptureDemoScenes.h"
#include "imaging/demo/FramePlayerDemo.h"
#include "imaging/demo/ImageLoaderDemo.h"
#include "library/LibrarySharingLink.h"
#include "media/gallery/FileBrowserTemplate.h"
#include "media/gallery/GalleryScene.h"
#include "platform/Clipboard.h"
#include "platform/WindowClipboard.h"
#include "platform/camera/CameraSelection.h"
#include "platform/camera/CameraService.h"
#include "ui/UIToolkit.h"

namespace {

// Frames a headless run lasts when no count is given.
constexpr int kDefaultHeadlessFrames = 60;
// The screen the splash opens once the logo has played.
constexpr const char* kFirstScreen = LobbyScreen::kSceneName;
// A phone-shaped window.
constexpr int kWindowWidth = 540;
constexpr int kWindowHeight = 960;

// Installs the camera the command line asked for; false when it names none we can make.
bool InstallCamera(const std::string& option) {
    if (option.empty()) return true;
    auto service = platform::CameraSelection::FromOption(option);
    if (!service) return false;
    platform::CameraService::Install(std::move(service));
    return true;
}

// Runs the app on a host and saves the screenshot asked for; the program's exit code.
template <class Host>
int RunOn(Host& host, const engine::CommandLine& line, int frames, bool tour = false) {
    GifCameraReplay::Install();
    if (!InstallCamera(line.camera)) return 2;
    UIToolkit::Initialize();
    LoopkitTexturesToGIF::InstallGifSaving();
    LoopkitGalleryLink::Install();
    LibrarySharingLink::Install();
    AppScreens::Register();
    CameraPermissionAsker::Use(std::make_shared<HandlerCameraPermissionAsker>());
    GifSplashScreen::RegisterScene(kFirstScreen);
    QRScreen::Register();
    ImageLoaderDemo::RegisterScene();
    FramePlayerDemo::RegisterScene();
    SimpleStartDemo::RegisterScene();
    SetBytesDataDemo::RegisterScene();
    LoopkitTexture2DPlayer_Demo::RegisterScene();
    TintPickerTemplates::Register();
    TintPickerColorPanel::Install();
    ColorPickerDemoScenes::Register();
    ColorPickScreen::Register();
    GifCaptureDemoScenes::Register();
    CameraRigDemo::RegisterScenes();
    FileBrowserTemplate::Register();
    GalleryScene::Register();
    DrawingBoardScreen::Register();
    DesignToolbarScene::Register();
    const std::string scene = line.scene.empty() ? GifSplashScreen::kSceneName : line.scene;
    if (!engine::SceneManager::IsRegistered(scene)) {
        engine::Debug::LogError("[Lumora] There is no scene named '" + scene + "'");
        return 2;
    }
    engine::SceneManager::LoadScene(scene);
    if (tour) HeadlessTour::Begin();
    int ran = host.Run(frames);
    // Decode passes still running end before the process does.
    LoopkitDeWorker::WaitForIdle(std::chrono::seconds(2));
    engine::Debug::Log("[Lumora] ran " + std::to_string(ran) + " frames");
    if (!line.screenshot.empty() && !host.Screenshot(line.screenshot)) return 1;
    return tour && HeadlessTour::Outcome() != HeadlessTour::Step::Done ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    engine::CommandLine line = engine::CommandLine::Parse(argc, argv);
    if (!line.error.empty()) {
        std::fprintf(stderr, "lumora: %s\n%s", line.error.c_str(), engine::CommandLine::Usage());
        return 2;
    }
    if (line.help) {
        std::printf("%s", engine::CommandLine::Usage());
        return 0;
    }
    engine::Debug::Log("[Lumora] version " + engine::Application::Version());

    if (!line.headless && engine::DesktopHost::DisplayConfigured()) {
        auto desktop = engine::DesktopHost::Create(kWindowWidth, kWindowHeight);
        // A display that is named but cannot be opened is an error, not a reason to run unseen.
        if (!desktop) {
            std::fprintf(stderr, "lumora: cannot open the display %s (run with --headless to go without one)\n",
                         engine::DesktopHost::DisplayName().c_str());
            return 1;
        }
        platform::Clipboard::Use(std::make_shared<platform::WindowClipboard>());
        // The lobby and the camera screen count the back key toward quitting themselves.
        desktop->quitOnBackKey = !line.scene.empty() && line.scene != LobbyScreen::kSceneName &&
                                 line.scene != CameraScreen::kSceneName;
        return RunOn(*desktop, line, line.frames);
    }
    engine::HeadlessHost headless;
    // The recording demonstration ends by itself once its GIF is written.
    const bool endsItself = line.scene == SimpleStartDemo::kSceneName && line.frames <= 0;
    SimpleStartDemo::quitWhenSaved = endsItself;
    // Without a screen or a frame count, the run goes from the lobby to a saved photo.
    const bool tour = line.scene.empty() && line.frames <= 0;
    return RunOn(headless, line, line.frames > 0 ? line.frames : endsItself || tour ? 0 : kDefaultHeadlessFrames, tour);
}
