/*
 * Registers the camera scene and builds its whole object tree when that scene is loaded. The
 * manager is created first, because the part builders store their controls in its fields and bind
 * the controls' actions to it. Later steps read those fields back, so the order in Build matters.
 * Main canvas children are also drawn in the order they are created, which puts the start cover
 * over the controls.
 */
#include "app/camera/CameraScreen.h"

#include "app/camera/AppManager_ColorPicker.h"
#include "app/camera/CameraScreenParts.h"
#include "app/camera/CameraScreenStyle.h"
#include "app/camera/TouchManager.h"
#include "app/cover/StartGreetingCover.h"
#include "app/cover/StartGreetingCoverBuild.h"
#include "app/exit/DExitMenu.h"
#include "app/exit/DUIBackPressQuitApp.h"
#include "app/themes/LenscoreUIThemes.h"
#include "app/themes/ThemePalette.h"
#include "engine/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "foundation/Config.h"
#include "gifcapture/GifCaptureTemplates.h"
#include "gifcapture/GifMiniMenu.h"
#include "gifcapture/GifPanel.h"
#include "gifcapture/LumoraLoopkitControlPanel.h"
#include "media/CommonPermissionHandler.h"
#include "ui/DTopCanvas.h"
#include "ui/iTouch.h"
#include "ui/templates/TemplateParts.h"

namespace S = CameraScreenStyle;

namespace {

engine::RectTransform* MakeCanvas(const std::string& name, int sortingOrder) {
    engine::RectTransform* canvas = TemplateParts::ScreenCanvas(name, sortingOrder);
    canvas->gameObject()->layer(TemplateParts::kUILayer);
    return canvas;
}

// The device icons and captions take the theme's main and text colours.
void FillTheme(LenscoreUIThemes& themes, const AppManager_ColorPicker& manager) {
    // Copies the references as they are now, so it must run after BuildCameraControls has set
    // these icons and captions; run earlier, it would add empty ones.
    ThemePalette::Fill(themes);
    for (const auto& icon : {manager.image_Led, manager.image_Flash, manager.image_SwitchCamera})
        themes.m_MainThemeImages.push_back(icon);
    for (const auto& caption : {manager.text_LED, manager.text_FlashMode, manager.text_SwitchCamera})
        themes.m_Texts.push_back(caption);
}

}  // namespace

// Only hands Build over as the scene's builder; nothing is created yet. The templates are
// registered along with it, ahead of any panel the screen opens.
void CameraScreen::Register() {
    engine::SceneManager::RegisterScene(kSceneName, Build);
    // The GIF panels the screen opens.
    GifPanel::RegisterTemplate();
    LumoraLoopkitControlPanel::RegisterTemplates();
    GifMiniMenu::RegisterTemplate();
    GifCaptureTemplates::RegisterAll();
}

void CameraScreen::Build() {
    engine::RectTransform* canvas = MakeCanvas("MainUICanvas", S::kMainCanvasOrder);
    engine::GameObject* root = canvas->gameObject();
    auto* manager = root->AddComponent<AppManager_ColorPicker>();
    manager->mainUICanvas = root->GetComponent<engine::Canvas>();
    root->AddComponent<TouchManager>();
    root->AddComponent<CommonPermissionHandler>();
    manager->m_iTouch = root->AddComponent<iTouch>();
    auto* exitMenu = root->AddComponent<DExitMenu>();
    exitMenu->m_LoadSceneButton = true;
    exitMenu->m_ExitToSceneName = kLobbySceneName;
    root->AddComponent<DUIBackPressQuitApp>()->m_QuitAppByBackPressCount = true;

    engine::RectTransform* cameraUI = TemplateParts::UIChild(canvas, "CameraUIContainer");
    TemplateParts::Stretch(cameraUI);
    manager->cameraUIContainerT = cameraUI;
    // Must come first of the four: it sets majorUIContainer, which the effect controls and the
    // menus use as a parent.
    CameraScreenParts::BuildCameraControls(cameraUI, *manager);
    CameraScreenParts::BuildEffectControls(cameraUI, *manager);
    CameraScreenParts::BuildMenus(cameraUI, *manager);
    CameraScreenParts::BuildGifBar(cameraUI, *manager);
    engine::RectTransform* components = TemplateParts::UIChild(canvas, "ComponentContainer");
    TemplateParts::Stretch(components);
    manager->componentContainerT = components;
    // Built on the canvas and not in cameraUI, so hiding the camera controls leaves the edit bar
    // alone.
    CameraScreenParts::BuildEditBar(canvas, *manager);
    FillTheme(*root->AddComponent<LenscoreUIThemes>(), *manager);

    StartGreetingCover* cover = BuildStartGreetingCover(canvas, S::kCover, engine::Application::ProductName(), "",
                                                        Config_Lumora::MakerName);
    manager->startGreetingCover = cover;

    engine::RectTransform* top = MakeCanvas("TopCanvas", S::kTopCanvasOrder);
    top->gameObject()->AddComponent<DTopCanvas>();
    engine::New<engine::GameObject>("EventSystem")->AddComponent<engine::EventSystem>();
}
