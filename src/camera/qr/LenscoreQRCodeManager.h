#pragma once

#include <string>

#include "camera/qr/LenscoreQRCode.h"
#include "camera/qr/LenscoreQREncode.h"
#include "engine/core/Behaviour.h"

// The QR screen: switches between the reader and the creator panel, and names the photo album the
// creator saves codes into. The reader shows first.
class LenscoreQRCodeManager : public engine::Behaviour {
public:
    engine::Ref<LenscoreQRCode> m_QRCodeReader;
    engine::Ref<LenscoreQREncode> m_QRCodeCreator;
    std::string m_NativeImageFolderName = "Drovane";

    void ShowQRCodeReader();
    void ShowQRCodeCreator();

protected:
    void Start() override;
};
