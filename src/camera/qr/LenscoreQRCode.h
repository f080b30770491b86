#pragma once

#include <string>

#include "camera/qr/QRCodeDecodeController.h"
#include "camera/torch/WebCamService.h"
#include "engine/core/Behaviour.h"
#include "engine/graphics/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"

// The QR reader panel: scans the camera feed through its decoder, shows the text it reads in
// UiText, and offers it for opening (only when the text is one web address, see QRLink) or for
// copying; a torch button lights the streaming camera. Its operations are bound to the panel's
// buttons. Main thread only.
class LenscoreQRCode : public engine::Behaviour {
public:
    static constexpr const char* kCopiedLabel = "LABEL_41";
    static constexpr float kToastSeconds = 3;
    static constexpr int kToastWidth = 500;

    engine::Ref<engine::RectTransform> canvasTransform;
    engine::Ref<QRCodeDecodeController> e_qrController;
    engine::Ref<engine::InputField> UiText;
    engine::Ref<engine::GameObject> resetBtn;
    engine::Ref<engine::GameObject> scanLineObj;
    bool isTorchOn = false;
    engine::Ref<engine::Sprite> torchOnSprite;
    engine::Ref<engine::Sprite> torchOffSprite;
    engine::Ref<engine::Image> torchImage;
    bool isOpenBrowserIfUrl = false;

    void Show();
    void Hide();
    void Play();
    void Stop();
    void Reset();
    void OpenUrl();
    void CopyData();
    void toggleTorch();
    void GotoNextScene(const std::string& screenName);
    void qrScanFinished(const std::string& text);

    // Opens the text in the browser when it is a link (with "http://" in front when it names no
    // scheme); the text opened, or empty. Shared with the creator.
    static std::string OpenIfLink(const std::string& text);

protected:
    void Start() override;

private:
    static void SetActive(const engine::Ref<engine::GameObject>& object, bool active);

    WebCamService m_WebCam;
};
