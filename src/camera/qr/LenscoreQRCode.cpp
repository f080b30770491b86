/*
 * Drives the decoder and the panel's controls as one: Play clears the last result and starts
 * scanning, the decoder reports through the callback set in Start, and qrScanFinished swaps the
 * scan line for the reset button. UiText holds the result, and opening and copying read it back
 * from there.
 */
#include "camera/qr/LenscoreQRCode.h"

#include "camera/qr/QRLink.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "foundation/Locale.h"
#include "platform/Clipboard.h"
#include "platform/UrlOpener.h"
#include "ui/DBubbleMessage.h"

void LenscoreQRCode::Start() {
    if (!e_qrController) return;
    // The callback holds a reference and tests it, because the decoder may report after this panel
    // is gone.
    e_qrController->onQRScanFinished = [self = engine::Ref<LenscoreQRCode>(this)](const std::string& text) {
        if (self) self->qrScanFinished(text);
    };
}

void LenscoreQRCode::SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

void LenscoreQRCode::Show() {
    if (canvasTransform) canvasTransform->gameObject()->SetActive(true);
    Play();
}

void LenscoreQRCode::Hide() {
    Stop();
    if (canvasTransform) canvasTransform->gameObject()->SetActive(false);
}

void LenscoreQRCode::Play() {
    Reset();
    if (e_qrController) e_qrController->StartWork();
}

// The text stays in UiText, so a result can still be opened or copied after scanning stops.
void LenscoreQRCode::Stop() {
    if (e_qrController) e_qrController->StopWork();
    SetActive(resetBtn, false);
    SetActive(scanLineObj, false);
}

void LenscoreQRCode::Reset() {
    if (e_qrController) e_qrController->Reset();
    if (UiText) UiText->text("");
    SetActive(resetBtn, false);
    SetActive(scanLineObj, true);
}

std::string LenscoreQRCode::OpenIfLink(const std::string& text) {
    if (!QRLink::IsLink(text)) return {};
    std::string url = QRLink::WithScheme(text);
    platform::UrlOpener::Current()->Open(url);
    return url;
}

void LenscoreQRCode::qrScanFinished(const std::string& text) {
    std::string shown = text;
    if (isOpenBrowserIfUrl) {
        std::string opened = OpenIfLink(text);
        if (!opened.empty()) shown = opened;
    }
    if (UiText) UiText->text(shown);
    SetActive(resetBtn, true);
    SetActive(scanLineObj, false);
}

void LenscoreQRCode::OpenUrl() {
    if (UiText) OpenIfLink(UiText->text());
}

void LenscoreQRCode::CopyData() {
    // Leaving early on empty text keeps the clipboard as it is and shows no toast.
    if (!UiText || UiText->text().empty()) return;
    platform::Clipboard::Current()->SetText(UiText->text());
    DBubbleMessage::ShowBubble(Locale::t(kCopiedLabel), canvasTransform.Get(), kToastSeconds, kToastWidth);
}

void LenscoreQRCode::toggleTorch() {
    if (!m_WebCam.IsCameraRunning()) return;
    // The sprite is picked from the state before the flip: a lit torch gets the off sprite. Keep
    // this above the line that changes isTorchOn.
    if (torchImage) torchImage->sprite(isTorchOn ? torchOffSprite.Get() : torchOnSprite.Get());
    m_WebCam.SetTorch(!isTorchOn);
    isTorchOn = !isTorchOn;
}

void LenscoreQRCode::GotoNextScene(const std::string& screenName) {
    if (e_qrController) e_qrController->StopWork();
    engine::SceneManager::LoadScene(screenName);
}
