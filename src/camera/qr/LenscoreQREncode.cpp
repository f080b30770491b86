/*
 * Turns the input text into a code texture in two steps: Encode checks the type and length and
 * calls the encoder, and the texture comes back through qrEncodeFinished, which puts it on screen
 * and keeps it in codeTex for saving. A logo takes its own path, from permission and picker
 * through loading and fitting to ShowLogo, which gives it to both the encoder and the preview.
 * Callbacks test their reference to the creator first, since an answer can arrive after it is
 * destroyed.
 */
#include "camera/qr/LenscoreQREncode.h"

#include <algorithm>
#include <filesystem>

#include "camera/qr/LenscoreQRCode.h"
#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "foundation/Locale.h"
#include "gif/ImageResizer.h"
#include "imaging/files/FilePathName.h"
#include "imaging/texture/TextureKinds.h"
#include "media/CommonPathName.h"
#include "media/CommonPermissionHandler.h"
#include "media/Medialoom.h"
#include "platform/Clipboard.h"
#include "ui/DBubbleMessage.h"

namespace {

using Type = QRCodeEncodeController::CodeType;

const engine::Color kSuccessColor{0, 0.7f, 0.2f, 1};
const engine::Color kFailureColor{0.9f, 0.1f, 0.1f, 1};

// Characters, not bytes: a UTF-8 text counts each code point once.
int CharacterCount(const std::string& text) {
    // UTF-8 continuation bytes have the top bits 10 and are skipped: a two-byte letter, C3 A9,
    // adds 1 for C3 and nothing for A9.
    return static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

void Release(engine::Ref<engine::Texture2D>& texture) {
    if (texture) Rastel::TextureKinds::Release(texture.Get());
    // Clearing the reference makes a second release of the same variable do nothing.
    texture = {};
}

}  // namespace

void LenscoreQREncode::Start() {
    if (e_qrController)
        e_qrController->onQREncodeFinished = [self = engine::Ref<LenscoreQREncode>(this)](engine::Ref<engine::Texture2D> texture) {
            // With the creator gone nobody would own the finished texture, so it is released here.
            if (self) self->qrEncodeFinished(texture);
            else if (texture) Rastel::TextureKinds::Release(texture.Get());
        };
    for (SelfAnimation* animation : PresentAnimations()) animation->enableInitValue = true;
}

void LenscoreQREncode::OnDestroy() {
    Release(codeTex);
    DropShownLogo();
}

// ---- Encoding ----

void LenscoreQREncode::setCodeType(engine::Dropdown* dropdown) {
    if (!dropdown || !e_qrController) return;
    // The dropdown's options must stand in the order of CodeType, as the index is cast straight to
    // it. A value past the end becomes None, which Encode turns down with a message.
    const int value = std::clamp(dropdown->value(), 0, static_cast<int>(Type::None));
    e_qrController->eCodeFormat = static_cast<Type>(value);
    engine::Debug::Log(std::string("clicked typeid is ") + QRCodeEncodeController::CodeTypeName(e_qrController->eCodeFormat));
}

// Only the count is judged here; wrong characters are left to the encoder's status. The EAN types
// take one exact length, without the check digit: 7 for EAN8, 12 for EAN13. The others take a
// range, so 81 characters fail for Code128 but pass for a QR code. Needs e_qrController, which
// Encode tests first.
std::string LenscoreQREncode::LengthProblem(int length) const {
    int minimum = 1, maximum = kMaxQRLength;
    switch (e_qrController->eCodeFormat) {
        case Type::EAN8:
        case Type::EAN13: {
            const int digits = e_qrController->eCodeFormat == Type::EAN8 ? 7 : 12;
            if (length == digits) return {};
            return "Must contain " + std::to_string(digits) + " digits, the " + std::to_string(digits + 1) +
                   "th digit is automatically added !";
        }
        case Type::Code39:
        case Type::Code128: maximum = kMaxBarcodeLength; break;
        case Type::QRCode:
        case Type::None: break;
    }
    if (length >= minimum && length <= maximum) return {};
    return "Data length must between " + std::to_string(minimum) + " and " + std::to_string(maximum) + " characters !";
}

std::string LenscoreQREncode::StatusText(int status) {
    switch (status) {
        case QRCodeEncodeController::kSuccess: return "Encode successfully !";
        case QRCodeEncodeController::kWrongCode39Or128:
            return "Data length must between 1 and 80, English and Digit characters only !";
        // A digits-only barcode's status; none of the creator's code types gives it today.
        case -39: return "Data length must between 1 and 80, only support digits";
        case QRCodeEncodeController::kWrongEAN13: return "Must contain 12 digits,the 13th digit is automatically added !";
        case QRCodeEncodeController::kWrongEAN8: return "Must contain 7 digits,the 8th digit is automatically added !";
        case QRCodeEncodeController::kNoCodeType: return "Please select one code type !";
        default: return "Encode failed !";
    }
}

void LenscoreQREncode::ShowInfo(const std::string& text, bool success) {
    if (!infoText) return;
    infoText->color(success ? kSuccessColor : kFailureColor);
    infoText->text(text);
}

void LenscoreQREncode::Encode() {
    if (!m_inputfield || !e_qrController) return;
    const std::string text = m_inputfield->text();
    if (text.empty()) return;
    // The type is checked before the length, since None would otherwise be measured by the QR
    // limits.
    if (e_qrController->eCodeFormat == Type::None) {
        ShowInfo(StatusText(QRCodeEncodeController::kNoCodeType), false);
        return;
    }
    if (std::string problem = LengthProblem(CharacterCount(text)); !problem.empty()) {
        ShowInfo(problem, false);
        return;
    }
    const int status = e_qrController->Encode(text);
    ShowInfo(StatusText(status), status == QRCodeEncodeController::kSuccess);
}

void LenscoreQREncode::qrEncodeFinished(engine::Ref<engine::Texture2D> texture) {
    // A missing texture leaves the code on screen and in codeTex as it was.
    if (!texture) return;
    if (qrCodeImage) {
        const float ratio = static_cast<float>(texture->width()) / static_cast<float>(texture->height());
        auto* rect = static_cast<engine::RectTransform*>(qrCodeImage->transform());
        // The width stays fixed and the height follows the texture: a 300 by 100 barcode has ratio
        // 3 and is shown at 600 by 200 with the default display size.
        rect->sizeDelta({displaySize.x, displaySize.y / ratio});
        qrCodeImage->texture(texture.Get());
    }
    // The old code is released only after the image points to the new one, and not at all when the
    // same texture comes back, which would destroy the code on show.
    if (codeTex != texture) Release(codeTex);
    codeTex = texture;
}

void LenscoreQREncode::ClearCode() {
    // The image lets go of the texture before it is destroyed.
    if (qrCodeImage) qrCodeImage->texture(nullptr);
    Release(codeTex);
    if (m_inputfield) m_inputfield->text("");
    if (infoText) infoText->text("");
}

// ---- Logo ----

void LenscoreQREncode::AddLogoImage() {
    CommonPermissionHandler* permissions = CommonPermissionHandler::Instance();
    if (!permissions) {
        engine::Debug::LogWarning("[LenscoreQREncode] No permission handler; the logo picker stays closed");
        return;
    }
    permissions->RequestExternalSDPermission(
        true,
        [self = engine::Ref<LenscoreQREncode>(this)](Medialoom::Permission answer) {
            // Limited access is enough to pick a picture; SaveCode insists on Granted.
            if (!self || (answer != Medialoom::Permission::Granted && answer != Medialoom::Permission::Limited)) return;
            Medialoom::PickImage([self](const std::optional<std::string>& path) {
                if (self) self->OnLogoPicked(path);
            });
        },
        false);
}

void LenscoreQREncode::OnLogoPicked(const std::optional<std::string>& path) {
    std::error_code error;
    // No path means nothing was picked. The error argument makes a failed file lookup count as no
    // file instead of throwing.
    if (!path || !std::filesystem::is_regular_file(*path, error)) return;
    engine::Ref<engine::Texture2D> logo = FilePathName::Instance().LoadImage(*path);
    if (!logo) {
        engine::Debug::LogWarning("[LenscoreQREncode] The picked logo cannot be loaded; it is ignored");
        return;
    }
    // One side over the limit is enough: 512 by 128 is fitted too, and keeping the ratio gives 128
    // by 32 or 256 by 64 at the most.
    if (logo->width() > kMaxLogoSide || logo->height() > kMaxLogoSide) {
        engine::Ref<engine::Texture2D> fitted = ImageResizer::ResizeTexture32_KeepRatio(logo.Get(), kMaxLogoSide, kMaxLogoSide, true);
        // If fitting fails, the logo shown before stays in use.
        if (!fitted) {
            Release(logo);
            return;
        }
        logo = fitted;
    }
    ShowLogo(logo.Get());
}

// The encoder and the preview let go before the texture is destroyed. The preview is cleared only
// when it shows the picked logo, so the placeholder stays in place.
void LenscoreQREncode::DropShownLogo() {
    if (e_qrController) e_qrController->e_QRLogoTex = {};
    if (logoRawImage && logoRawImage->texture() == m_Logo.Get()) logoRawImage->texture(nullptr);
    Release(m_Logo);
}

void LenscoreQREncode::ShowLogo(engine::Texture2D* logo) {
    // This must come first, because it also empties the encoder's logo. The new logo must not be
    // the one already held, which is destroyed here.
    DropShownLogo();
    m_Logo = logo;
    if (e_qrController) e_qrController->e_QRLogoTex = logo;
    if (!logoRawImage) return;
    if (logoDisplayHandler) logoDisplayHandler->SetRawImage(logoRawImage.Get(), logo);
    else logoRawImage->texture(logo);
}

void LenscoreQREncode::ClearLogoImage() {
    DropShownLogo();
    if (!logoRawImage || !defaultLogoTexture) return;
    if (logoDisplayHandler) {
        const auto bounding = logoDisplayHandler->m_BoundingType;
        // The placeholder is shown at its native size, so the handler's bounding type is changed
        // for this one call and then put back for the next picked logo. The encoder is not given
        // the placeholder.
        logoDisplayHandler->m_BoundingType = DImageDisplayHandler::BoundingType::SetNativeSize;
        logoDisplayHandler->SetRawImage(logoRawImage.Get(), defaultLogoTexture.Get());
        logoDisplayHandler->m_BoundingType = bounding;
    } else {
        logoRawImage->texture(defaultLogoTexture.Get());
    }
}

// ---- Text and saving ----

void LenscoreQREncode::OpenUrl() {
    if (m_inputfield) LenscoreQRCode::OpenIfLink(m_inputfield->text());
}

void LenscoreQREncode::PasteData() {
    const std::string text = platform::Clipboard::Current()->GetText();
    // An empty clipboard leaves the typed text alone.
    if (!text.empty() && m_inputfield) m_inputfield->text(text);
}

void LenscoreQREncode::SaveCode() {
    if (!codeTex) return;
    CommonPermissionHandler* permissions = CommonPermissionHandler::Instance();
    if (!permissions) {
        engine::Debug::LogWarning("[LenscoreQREncode] No permission handler; the code is not saved");
        return;
    }
    permissions->RequestExternalSDPermission(true, [self = engine::Ref<LenscoreQREncode>(this)](Medialoom::Permission answer) {
        // codeTex is tested again because the code may have been cleared while the permission was
        // being asked for.
        if (!self || !self->codeTex || answer != Medialoom::Permission::Granted) return;
        const std::string name = "Code_" + FilePathName::Instance().GetFileNameWithoutExt(false);
        const std::string saved = Medialoom::SaveImage(self->codeTex.Get(), Common::CommonPathName::Instance().NativePhotoFolderName,
                                                       name, Medialoom::ImageFormat::PNG);
        // A save the album refused is logged by the bridge; the toast would claim otherwise.
        if (saved.empty()) return;
        DBubbleMessage::ShowBubble(Locale::t(kSavedLabel), self->canvasTransform.Get(), kToastSeconds, kToastWidth);
    });
}
