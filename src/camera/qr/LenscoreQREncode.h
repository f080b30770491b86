#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "camera/qr/QRCodeEncodeController.h"
#include "engine/Vector.h"
#include "engine/core/Behaviour.h"
#include "engine/graphics/Texture2D.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/DImageDisplayHandler.h"
#include "ui/SelfAnimation.h"

// The QR creator panel: encodes the typed or pasted text as the chosen code, with an optional logo
// picked from the device gallery, shows it with a status line, and saves it as "Code_<date-time>.png"
// into the photo album of the storage layout. It owns the code it shows (codeTex) and the logo it
// picked, and destroys each when it is replaced or cleared. It sits beside its panel, not on it, so
// that its timers run while the panel is hidden. Operations are bound to the panel's controls.
class LenscoreQREncode : public engine::Behaviour {
public:
    using Callback = std::function<void()>;

    static constexpr const char* kSavedLabel = "LABEL_43";
    static constexpr float kToastSeconds = 3;
    static constexpr int kToastWidth = 500;
    // A larger logo is fitted into a square of this side.
    static constexpr int kMaxLogoSide = 256;
    // How long showing or hiding together takes.
    static constexpr float kTogetherSeconds = 0.7f;
    static constexpr int kMaxQRLength = 1273;
    static constexpr int kMaxBarcodeLength = 80;

    engine::Ref<engine::RectTransform> canvasTransform;
    engine::Vector2 displaySize{600, 600};
    engine::Ref<QRCodeEncodeController> e_qrController;
    engine::Ref<engine::RawImage> qrCodeImage;
    engine::Ref<engine::InputField> m_inputfield;
    engine::Ref<engine::Text> infoText;
    engine::Ref<engine::RawImage> logoRawImage;
    engine::Ref<engine::Texture2D> defaultLogoTexture;
    bool m_EnableAnimation = true;
    bool m_QueueAnimation = false;
    float m_UnifyTimeForQueueAnim = 0.1f;
    std::vector<engine::Ref<SelfAnimation>> m_AnimationObjects;
    engine::Ref<engine::Texture2D> codeTex;
    // Shows the picked logo; it must not clear textures itself (the placeholder is never destroyed).
    engine::Ref<DImageDisplayHandler> logoDisplayHandler;

    void Show(Callback onComplete);
    void Hide(Callback onComplete);
    void setCodeType(engine::Dropdown* dropdown);
    void Encode();
    void AddLogoImage();
    void ClearLogoImage();
    void OpenUrl();
    void PasteData();
    void ClearCode();
    void SaveCode();
    void qrEncodeFinished(engine::Ref<engine::Texture2D> texture);

    // The status line for an encoder status; a status without a text of its own is a failure.
    static std::string StatusText(int status);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnLogoPicked(const std::optional<std::string>& path);
    void ShowLogo(engine::Texture2D* logo);
    void DropShownLogo();
    void ShowInfo(const std::string& text, bool success);
    // The length problem of a text for the chosen type, or empty when its length is allowed.
    std::string LengthProblem(int length) const;

    std::vector<SelfAnimation*> PresentAnimations() const;
    void PlayTogether(bool showing, Callback onComplete);
    void PlayQueued(bool showing, Callback onComplete);
    static void PutAtStart(SelfAnimation& animation, engine::Vector3 value);
    void SetPanelActive(bool active);

    // The picked logo, shown and handed to the encoder; the creator's own.
    engine::Ref<engine::Texture2D> m_Logo;
};
