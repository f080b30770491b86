/*
 * Builds each demo scene in two steps. The builder prepares the text, language, templates,
 * permission handler and top canvas through Screen; one frame later an opener loads its prefab
 * under that canvas and hands it the path of the demo GIF. The openers find the canvas through
 * DTopCanvas::Instance, so Screen has to come first.
 */
#include "gifcapture/demo/GifCaptureDemoScenes.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "foundation/CSVManager.h"
#include "foundation/DPlayerPref.h"
#include "foundation/ResourcesManager/PrefabLoader.h"
#include "gifcapture/GifCaptureTemplates.h"
#include "gifcapture/demo/DemoGif.h"
#include "gifcapture/player/GifPlayer.h"
#include "gifcapture/preview/LumoraLoopkitPreviewSharePanel.h"
#include "media/CommonPermissionHandler.h"
#include "ui/DTopCanvas.h"
#include "ui/DrovDemoAnimation.h"
#include "ui/templates/TemplateParts.h"

namespace GifCaptureDemoScenes {
namespace {

using PrefabLoader = ResourcesManager::PrefabLoader;

// The 1080 x 1920 top canvas that the app's screens put their panels and dialogs on.
DTopCanvas* TopCanvas() {
    engine::RectTransform* canvas = TemplateParts::ScreenCanvas("TopCanvas");
    engine::New<engine::GameObject>("EventSystem")->AddComponent<engine::EventSystem>();
    return canvas->gameObject()->AddComponent<DTopCanvas>();
}

// A non-empty environment variable wins and its path is returned without a look at the disk.
// Otherwise the file in the data folder is written once and reused by later runs. A failed write
// is logged and the path is still returned.
std::string DemoGifPath() {
    if (const char* chosen = std::getenv("LUMORA_DEMO_GIF"); chosen && *chosen) return chosen;
    const std::string path = (engine::Application::PersistentDataPath() / "Demo" / "GifCaptureDemo.gif").string();
    // The overload with an error code reports a file that cannot be examined as absent instead of
    // throwing.
    std::error_code missing;
    if (!std::filesystem::is_regular_file(path, missing) && !DemoGif::Write(path))
        engine::Debug::LogError("[GifCaptureDemoScenes] The demo GIF cannot be written to " + path);
    return path;
}

// Templates are registered here, ahead of the openers, which load their prefabs a frame later.
DTopCanvas* Screen() {
    CSVManager::Instance()->Initialize();
    // A first start has no language yet; the demonstrations show English then.
    if (DPlayerPref::UserLanguage() == DPlayerPref::Language::NONE) DPlayerPref::UserLanguage(DPlayerPref::Language::ENG);
    GifCaptureTemplates::RegisterAll();
    engine::New<engine::GameObject>("CommonPermissionHandler")->AddComponent<CommonPermissionHandler>();
    return TopCanvas();
}

// Opens once the scene runs: the GIF engine's facade starts each screen with empty registries,
// which a play asked for while the scene is still being built would not survive.
void WhenRunning(std::function<void()> open) { DrovDemoAnimation::WaitFrames(1, std::move(open)); }

void OpenPreview() {
    DTopCanvas* top = DTopCanvas::Instance();
    auto* panel = PrefabLoader::Load<LumoraLoopkitPreviewSharePanel>(PrefabLoader::ID::LumoraGif_PreviewAndShare_Prefab,
                                                                     top->transform());
    // Without the prefab the scene simply stays an empty canvas.
    if (!panel) return;
    PrefabLoader::SetRectTransform(panel->gameObject());
    panel->Setup(DemoGifPath(), "", {});
}

void OpenPlayer() {
    DTopCanvas* top = DTopCanvas::Instance();
    auto* viewer = PrefabLoader::Load<GifPlayer>(PrefabLoader::ID::GifPlayer_Prefab, top->transform());
    if (!viewer) return;
    PrefabLoader::SetRectTransform(viewer->gameObject());
    // The empty callback is allowed: GifPlayer tests it before calling, so closing the viewer just
    // removes it from the scene.
    viewer->Setup(DemoGifPath(), {});
}

void BuildPreview() {
    Screen();
    WhenRunning(OpenPreview);
}

void BuildPlayer() {
    Screen();
    WhenRunning(OpenPlayer);
}

}  // namespace

void Register() {
    engine::SceneManager::RegisterScene(kPreviewScene, BuildPreview);
    engine::SceneManager::RegisterScene(kPlayerScene, BuildPlayer);
}

}  // namespace GifCaptureDemoScenes
