/*
 * Builds the lobby's objects in code and wires its buttons to the manager and the exit menu. The
 * background and title come first, then the manager object, because the button actions capture
 * references to its components. The buttons follow, then the cover, and finally the canvas for
 * dialogs and the event system. Scene names are handed to the manager here, so the manager itself
 * knows no other screen.
 */
#include "app/lobby/LobbyScreen.h"

#include <functional>

#include "app/cover/StartGreetingCover.h"
#include "app/cover/StartGreetingCoverBuild.h"
#include "app/exit/DExitMenu.h"
#include "app/exit/DUIBackPressQuitApp.h"
#include "app/lobby/LenscoreLobiManager.h"
#include "app/lobby/LobbyStyle.h"
#include "engine/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RawImage.h"
#include "foundation/Config.h"
#include "library/background/RandomApiGifPlayer.h"
#include "media/CommonPermissionHandler.h"
#include "ui/DButton.h"
#include "ui/DImageDisplayHandler.h"
#include "ui/DLabel.h"
#include "ui/DTopCanvas.h"
#include "ui/templates/TemplateParts.h"

namespace S = LobbyStyle;

namespace {

engine::RectTransform* MakeCanvas(const std::string& name, int sortingOrder) {
    engine::RectTransform* canvas = TemplateParts::ScreenCanvas(name, sortingOrder);
    canvas->gameObject()->layer(TemplateParts::kUILayer);
    return canvas;
}

// Goes through a label key rather than fixed text, so the caption follows the chosen language.
DButton* LabelledButton(engine::Transform* parent, const std::string& name, const char* labelKey,
                        const TemplateParts::ButtonStyle& style) {
    DButton* button = TemplateParts::AddButton(parent, name, style);
    TemplateParts::Localise(TemplateParts::LabelOnTitle(button), labelKey);
    return button;
}

// A trending GIF of the GIF service, dimmed behind the buttons. Its picture has no size until the
// first frame fits it over the background, so nothing shows while there is no GIF.
void AddBackgroundGif(engine::RectTransform* background) {
    engine::RectTransform* picture = TemplateParts::UIChild(background, "BackgroundGif");
    auto* image = picture->gameObject()->AddComponent<engine::RawImage>();
    image->color(S::kBackgroundGifTint);
    // The picture is decoration and must not catch touches.
    image->raycastTarget(false);
    auto* fit = background->gameObject()->AddComponent<DImageDisplayHandler>();
    fit->m_BoundingTarget = DImageDisplayHandler::BoundingTarget::RectTransform;
    fit->m_RectTransform = background;
    // The picture is fitted to the background's own rectangle and fills all of it, rather than
    // leaving bars at the sides.
    fit->m_BoundingType = DImageDisplayHandler::BoundingType::FillAll;
    fit->m_AutoClearTexture = false;
    auto* player = background->gameObject()->AddComponent<RandomApiGifPlayer>();
    // The player passes its GIF on through the fitter and the image, so both must exist before
    // they are assigned here.
    player->m_ImageDisplayHandler = fit;
    player->m_Image = image;
    player->m_TrendingGIF = true;
}

}  // namespace

void LobbyScreen::Register() { engine::SceneManager::RegisterScene(kSceneName, Build); }

void LobbyScreen::Build() {
    engine::RectTransform* canvas = MakeCanvas("LobbyCanvas", 0);
    engine::RectTransform* background = TemplateParts::UIChild(canvas, "Background");
    TemplateParts::Stretch(background);
    TemplateParts::Fill(background, S::kBackground);
    AddBackgroundGif(background);
    engine::RectTransform* title = TemplateParts::UIChild(canvas, "Text_Title", S::kTitleSize);
    // Pinned to the middle of the top edge; the negative y of -260 places the title below that
    // edge whatever the screen height.
    TemplateParts::Pin(title, {0.5f, 1}, {0, S::kTitleY});
    TemplateParts::Localise(TemplateParts::AddLabel(title, S::kTitleText), "LABEL_AppName");

    auto managerObject = engine::New<engine::GameObject>("LenscoreLobiManager");
    auto* lobby = managerObject->AddComponent<LenscoreLobiManager>();
    lobby->m_CameraSceneName = kCameraSceneName;
    lobby->m_QRSceneName = kQRSceneName;
    lobby->m_GifSceneName = kGifSceneName;
    // The camera permission is asked through it (HandlerCameraPermissionAsker).
    managerObject->AddComponent<CommonPermissionHandler>();
    auto* exitMenu = managerObject->AddComponent<DExitMenu>();
    auto* backKey = managerObject->AddComponent<DUIBackPressQuitApp>();
    // Without this the first back press would already quit; in counting mode it takes three.
    backKey->m_QuitAppByBackPressCount = true;
    // The button actions outlive this function and may run after the objects are destroyed, so
    // they hold references they can test instead of raw pointers.
    engine::Ref<LenscoreLobiManager> self(lobby);
    engine::Ref<DExitMenu> exit(exitMenu);

    // Name, caption key and action of one big button. A further button needs one more row below
    // and a check that the column still fits.
    struct Entry {
        const char* name;
        const char* labelKey;
        std::function<void()> onClick;
    };
    const Entry mainButtons[] = {
        {"Btn_Camera", "LABEL_LobbyCamera", [self] { if (self) self->OnCameraButtonClick(); }},
        {"Btn_QR", "LABEL_LobbyQR", [self] { if (self) self->OnQRButtonClick(); }},
        {"Btn_GIF", "LABEL_LobbyGif", [self] { if (self) self->OnGIFButtonClick(); }},
    };
    // The column runs downwards from 330 in steps of 230, giving y = 330, 100 and -130. Buttons
    // are 180 high, so 50 units stay free between them.
    float y = S::kFirstButtonY;
    for (const Entry& entry : mainButtons) {
        DButton* button = LabelledButton(canvas, entry.name, entry.labelKey, S::kMainButton);
        button->rectTransform->anchoredPosition({0, y});
        // The action is copied into the lambda, because the table is local to Build and is gone by
        // the time of a click.
        button->SetOnClickAction([onClick = entry.onClick](DButton*) { onClick(); });
        y -= S::kButtonStep;
    }
    DButton* language = LabelledButton(canvas, "Btn_Language", "LABEL_99", S::kSmallButton);
    // The small buttons sit at x = -210 and 210 from the middle of the bottom edge. That is 420
    // apart for a width of 360, which leaves 60 between them.
    TemplateParts::Pin(language->rectTransform.Get(), {0.5f, 0}, {-S::kSmallButtonX, S::kSmallButtonsY});
    language->SetOnClickAction([self](DButton*) {
        if (self) self->OnLanguageButtonClick();
    });
    DButton* quit = LabelledButton(canvas, "Btn_Exit", "LABEL_5", S::kSmallButton);
    TemplateParts::Pin(quit->rectTransform.Get(), {0.5f, 0}, {S::kSmallButtonX, S::kSmallButtonsY});
    // Uses the exit menu directly and not the lobby manager, so this button works independently of
    // the scene names.
    quit->SetOnClickAction([exit](DButton*) {
        if (exit) exit->ShowExitMenu();
    });

    StartGreetingCover* cover = BuildStartGreetingCover(canvas, S::kCover, engine::Application::ProductName(), "",
                                                        Config_Lumora::MakerName);
    // The lobby needs no device: its cover waits for the labels only.
    cover->deviceComponentReady = true;

    // Order 10 lies above the lobby canvas at 0, so dialogs opened here cover the buttons.
    engine::RectTransform* top = MakeCanvas("TopCanvas", S::kTopCanvasOrder);
    top->gameObject()->AddComponent<DTopCanvas>();
    engine::New<engine::GameObject>("EventSystem")->AddComponent<engine::EventSystem>();
}
