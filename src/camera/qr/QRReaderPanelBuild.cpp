// QRScreen: the reader panel's objects.
#include "camera/qr/QRScreen.h"
#include "camera/qr/QRScreenParts.h"
#include "camera/qr/QRScreenStyle.h"
#include "engine/core/GameObject.h"
#include "ui/DTransformRectStretch.h"
#include "ui/SelfAnimation.h"
#include "ui/templates/TemplateParts.h"

namespace {

using namespace QRScreenStyle;
using QRScreenParts::Button;

// Binds a button to an operation of a behaviour that may be gone by the time it is tapped.
template <class Owner, class Action>
void OnTap(engine::Button* button, Owner& owner, Action action) {
    // The reference is tested on each tap, and the action receives the live owner. As a template
    // it serves both the reader and the manager.
    button->onClick().AddListener([self = engine::Ref<Owner>(&owner), action] {
        if (self) action(*self);
    });
}

}  // namespace

// Builds the preview with its decoder, the scan frame, the result field and the buttons, and
// stores in the reader the parts it works with. The reader and manager must exist before the call,
// because the listeners refer to them.
void QRScreen::BuildReader(engine::RectTransform* canvas, LenscoreQRCode& reader, LenscoreQRCodeManager& manager,
                           QRScreen& screen) {
    engine::RectTransform* panel = TemplateParts::Child(canvas, "QRCodeReader");
    DTransformRectStretch::SetStretch(panel);
    reader.canvasTransform = panel;

    // The feed fills the screen without distortion; its texture is the camera's, never cleared here.
    engine::RectTransform* previewRect = TemplateParts::Child(panel, "CameraPreview");
    auto* preview = previewRect->gameObject()->AddComponent<engine::RawImage>();
    auto* display = previewRect->gameObject()->AddComponent<DImageDisplayHandler>();
    // The preview is fitted to the panel, which is stretched over the canvas, so it follows the
    // screen's size and not a fixed box.
    display->m_BoundingTarget = DImageDisplayHandler::BoundingTarget::RectTransform;
    display->m_RectTransform = panel;
    display->m_BoundingType = DImageDisplayHandler::BoundingType::FillAll;
    display->m_AutoClearTexture = false;
    // The decoder gets both the image and its display handler: it puts the feed's texture on the
    // first and passes the texture's size to the second.
    auto* decoder = previewRect->gameObject()->AddComponent<QRCodeDecodeController>();
    decoder->e_DeviceImage = preview;
    decoder->e_DisplayHandler = display;
    reader.e_qrController = decoder;

    engine::Image* frame = TemplateParts::Block(panel, "ScanFrame", kScanFrameSize, {0, kScanFrameY}, kScanFrame);
    // The frame and the line are decoration and must not catch taps.
    frame->raycastTarget(false);
    engine::Image* line = TemplateParts::Block(frame->transform(), "ScanLine", kScanLineSize, {0, 0}, kScanLine);
    line->raycastTarget(false);
    auto* sweep = line->gameObject()->AddComponent<SelfAnimation>();
    sweep->m_SelfAnimType = SelfAnimation::SelfAnimType::Move;
    // The line is a child of the frame and starts at its centre, so the sweep covers
    // kScanLineTravel below and above that centre. PingPong sends it back the same way instead of
    // jumping to the start.
    sweep->fromValue = {0, -kScanLineTravel, 0};
    sweep->toValue = {0, kScanLineTravel, 0};
    sweep->time = kScanLineSeconds;
    sweep->loop = DrovDemoAnimation::LoopType::PingPong;
    reader.scanLineObj = line->gameObject();

    engine::InputField* result = QRScreenParts::Field(panel, "UiText", "LABEL_QR_ResultHint", {0, kResultY});
    // Read only, because the field shows what was scanned; the user can copy it but not edit it.
    result->readOnly(true);
    reader.UiText = result;

    OnTap(Button(panel, "Button_OpenUrl", "LABEL_QR_Open", {-kColumnGap, kReaderActionsY}, kButtonSize), reader,
          [](LenscoreQRCode& r) { r.OpenUrl(); });
    OnTap(Button(panel, "Button_CopyData", "LABEL_QR_Copy", {0, kReaderActionsY}, kButtonSize), reader,
          [](LenscoreQRCode& r) { r.CopyData(); });
    engine::Button* reset = Button(panel, "Button_Reset", "LABEL_QR_Rescan", {kColumnGap, kReaderActionsY}, kButtonSize);
    OnTap(reset, reader, [](LenscoreQRCode& r) { r.Reset(); });
    // The reader keeps the button's whole object, not just the component, so it can address the
    // button as a unit.
    reader.resetBtn = reset->gameObject();

    OnTap(Button(panel, "Button_Back", "LABEL_QR_Back", {-kSideX, kTopBarY}, kButtonSize), reader,
          [](LenscoreQRCode& r) { r.GotoNextScene(kBackSceneName); });
    // No label: the icon on the button's own image shows the torch state.
    engine::Button* torch = Button(panel, "Button_Torch", "", {kSideX, kTopBarY}, kIconButtonSize);
    auto* torchIcon = torch->GetComponent<engine::Image>();
    auto torchOn = QRScreenParts::FlatTexture(kPlaceholderLogoSide, kTorchOn);
    auto torchOff = QRScreenParts::FlatTexture(kPlaceholderLogoSide, kTorchOff);
    // The sprites below are made from raw texture pointers, so the textures are put in the
    // screen's list, which keeps them until QRScreen::OnDestroy releases them.
    screen.m_OwnTextures.push_back(torchOn);
    screen.m_OwnTextures.push_back(torchOff);
    reader.torchOnSprite = QRScreenParts::WholeSprite(torchOn.Get());
    reader.torchOffSprite = QRScreenParts::WholeSprite(torchOff.Get());
    // A white tint leaves the sprites' own colours unchanged, so the on and off pictures stay
    // distinct.
    torchIcon->color(engine::Color::white());
    // The icon starts as off; the reader is given both sprites and the image to change it later.
    torchIcon->sprite(reader.torchOffSprite.Get());
    reader.torchImage = torchIcon;
    OnTap(torch, reader, [](LenscoreQRCode& r) { r.toggleTorch(); });

    // Switching panels is the manager's job, so this button is bound to it and not to the reader.
    OnTap(Button(panel, "Button_ShowCreator", "LABEL_QR_Creator", {0, kSwitchPanelY}, kWideButtonSize), manager,
          [](LenscoreQRCodeManager& m) { m.ShowQRCodeCreator(); });
    reader.isOpenBrowserIfUrl = true;
}
