#pragma once

#include <functional>
#include <string>

#include "engine/Object.h"
#include "engine/core/Behaviour.h"
#include "engine/graphics/Texture2D.h"

// The encoder of the QR creator: turns a text into a QR code or one of four barcodes, with the
// logo, when one is set, over the middle of a QR code (which is then written with the highest
// error correction, so that it still reads). Encode answers with a status and hands the picture,
// a new texture owned by the receiver, to onQREncodeFinished before it returns. Main thread only.
class QRCodeEncodeController : public engine::Behaviour {
public:
    // The values are the creator's dropdown indexes.
    enum class CodeType { QRCode = 0, Code39 = 1, Code128 = 2, EAN8 = 3, EAN13 = 4, None = 5 };

    // Statuses of Encode.
    static constexpr int kSuccess = 0;
    static constexpr int kNoCodeType = -1;
    static constexpr int kNotEncoded = -2;  // the writer refused the text (too long for a QR code in bytes)
    static constexpr int kWrongEAN8 = -8;
    static constexpr int kWrongEAN13 = -13;
    static constexpr int kWrongCode39Or128 = -128;

    // Size of the pictures: QR codes square, barcodes twice as wide as high.
    static constexpr int kCodeWidth = 600;
    static constexpr int kBarcodeHeight = 300;
    // The logo covers at most this share of the code's side, inside a white frame.
    static constexpr float kLogoShare = 0.22f;

    CodeType eCodeFormat = CodeType::QRCode;
    // Belongs to whoever set it; the encoder only reads it.
    engine::Ref<engine::Texture2D> e_QRLogoTex;
    std::function<void(engine::Ref<engine::Texture2D>)> onQREncodeFinished;

    int Encode(const std::string& text);

    static const char* CodeTypeName(CodeType type);
    // The logo drawn over the middle of the code, fitted with its ratio kept on a white frame.
    static void DrawLogo(engine::Texture2D& code, engine::Texture2D& logo);

private:
    static int CheckText(CodeType type, const std::string& text);
};
