/*
 * Assembles the GIF-library screen and registers it by name with the scene manager. Build is the
 * function the scene manager is given, so every load makes a fresh set of objects. The label table
 * and GIF service are set up first, then the cover, then the root object that receives the cover,
 * and last the dialog canvas and event system.
 */
#include "app/library/GifLibraryScreen.h"

#include <memory>
#include <string>

#include "app/cover/CoverStyle.h"
#include "app/cover/StartGreetingCover.h"
#include "app/cover/StartGreetingCoverBuild.h"
#include "app/exit/DExitMenu.h"
#include "app/exit/DUIBackPressQuitApp.h"
#include "app/library/AppManager_MoodloopLibrary.h"
#include "engine/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "foundation/CSVManager.h"
#include "foundation/Config.h"
#include "library/giphy/GiphyManager.h"
#include "library/screen/GifLibraryTemplate.h"
#include "ui/DTopCanvas.h"
#include "ui/templates/TemplateParts.h"

namespace {

// Above the library's own canvases, which count up from 0.
constexpr int kCoverCanvasOrder = 100;
// Higher than the cover's 100, so dialogs parented to the top canvas appear over the cover as
// well.
constexpr int kTopCanvasOrder = 200;

// The cover has no readiness to wait for here; its countdown alone releases it.
CoverStyle CountdownCover() {
    CoverStyle style;
    style.forceStartByCountdown = GifLibraryScreen::kCoverCountdown;
    return style;
}

engine::RectTransform* MakeCanvas(const std::string& name, int sortingOrder) {
    engine::RectTransform* canvas = TemplateParts::ScreenCanvas(name, sortingOrder);
    canvas->gameObject()->layer(TemplateParts::kUILayer);
    return canvas;
}

}  // namespace

void GifLibraryScreen::Register() {
    GifLibraryTemplate::Register();
    engine::SceneManager::RegisterScene(kSceneName, Build);
}

void GifLibraryScreen::Build() {
    CSVManager::Instance()->Initialize();
    engine::New<engine::GameObject>("[GiphyManager]")->AddComponent<GiphyManager>();

    engine::RectTransform* coverCanvas = MakeCanvas("CoverCanvas", kCoverCanvasOrder);
    StartGreetingCover* cover = BuildStartGreetingCover(coverCanvas, CountdownCover(),
                                                        engine::Application::ProductName(), "", Config_Lumora::MakerName);

    auto root = engine::New<engine::GameObject>("AppManager_MoodloopLibrary");
    auto* manager = root->AddComponent<AppManager_MoodloopLibrary>();
    // The manager's Start reads this reference to decide whether the cover is shown or destroyed.
    manager->m_StartGreetingCover = cover;
    auto* exitMenu = root->AddComponent<DExitMenu>();
    // Leaving this screen leads back to the lobby scene named here, whereas the lobby's own exit
    // menu is given no such scene.
    exitMenu->m_LoadSceneButton = true;
    exitMenu->m_ExitToSceneName = kLobbySceneName;
    // Selects counting mode, in which one press of the back key does not quit.
    root->AddComponent<DUIBackPressQuitApp>()->m_QuitAppByBackPressCount = true;

    engine::RectTransform* top = MakeCanvas("TopCanvas", kTopCanvasOrder);
    top->gameObject()->AddComponent<DTopCanvas>();
    engine::New<engine::GameObject>("EventSystem")->AddComponent<engine::EventSystem>();
}
