/*
 * Registers the QR scene and builds it from code when the scene is loaded. Build first makes the
 * canvas, event system and top canvas, then the behaviours on an object of their own, and last the
 * two panels, whose builders fill in the behaviours' fields. The QRScreen component on the canvas
 * owns the flat textures made along the way and releases them when it is destroyed.
 */
#include "camera/qr/QRScreen.h"

#include "camera/qr/QRScreenStyle.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "imaging/texture/TextureKinds.h"
#include "media/CommonPermissionHandler.h"
#include "ui/DTopCanvas.h"
#include "ui/DTransformRectStretch.h"
#include "ui/templates/TemplateParts.h"

void QRScreen::Register() { engine::SceneManager::RegisterScene(kSceneName, [] { Build(); }); }

void QRScreen::Build() {
    engine::RectTransform* canvas = TemplateParts::ScreenCanvas("QRScreen");
    engine::RectTransform* backdrop = TemplateParts::Child(canvas, "Backdrop");
    DTransformRectStretch::SetStretch(backdrop);
    backdrop->gameObject()->AddComponent<engine::Image>()->color(QRScreenStyle::kBackdrop);
    engine::New<engine::GameObject>("EventSystem")->AddComponent<engine::EventSystem>();
    BuildTopCanvas();

    // The behaviours sit beside the panels, so that hiding a panel never stops their timers.
    auto logic = engine::New<engine::GameObject>("QRCodeManager");
    auto* screen = canvas->gameObject()->AddComponent<QRScreen>();
    auto* manager = logic->AddComponent<LenscoreQRCodeManager>();
    logic->AddComponent<CommonPermissionHandler>();
    auto* reader = logic->AddComponent<LenscoreQRCode>();
    auto* creator = logic->AddComponent<LenscoreQREncode>();
    // The manager needs both behaviours, and the panel builders need all of them, so this wiring
    // comes before the panels are built.
    screen->m_Manager = manager;
    manager->m_QRCodeReader = reader;
    manager->m_QRCodeCreator = creator;

    BuildReader(canvas, *reader, *manager, *screen);
    BuildCreator(canvas, *creator, *manager, *screen);
}

// Toasts and the permission dialogs go over both panels.
void QRScreen::BuildTopCanvas() {
    TemplateParts::ScreenCanvas("TopCanvas", QRScreenStyle::kTopCanvasOrder)->gameObject()->AddComponent<DTopCanvas>();
}

void QRScreen::OnDestroy() {
    for (auto& texture : m_OwnTextures)
        if (texture) Rastel::TextureKinds::Release(texture.Get());
    // Emptied after the release, so no reference to a released texture stays behind.
    m_OwnTextures.clear();
}
