#pragma once

#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gif/ImageRotator.h"
#include "gif/LoopkitPlayer.h"
#include "gif/LoopkitPlayerComponent.h"
#include "gifcapture/GifActivityActions.h"
#include "gifcapture/GifShareTarget.h"
#include "gifcapture/GifSharing.h"
#include "ui/DButton.h"
#include "ui/DButtonMenu.h"
#include "ui/DDialog.h"
#include "ui/DToggle.h"

// The full-screen panel every new or opened GIF ends in: it plays the GIF (from its file, from the
// GIF engine manager's recorder or from a named recorder), shows its size and frame information,
// turns it in quarter steps and re-encodes it with that turn, and saves, saves one frame, uploads
// and shares it. Made from its template (Loopkit_PreviewAndShare_Prefab or
// LumoraGif_PreviewAndShare_Prefab), opened by Setup, and destroyed by itself at the end of Close.
// Main thread only; the re-make's encoding reports back on the main thread.
class LumoraLoopkitPreviewSharePanel : public engine::Behaviour {
public:
    // Set by the template.
    engine::Ref<engine::GameObject> containerGO;
    engine::Ref<engine::GameObject> shareBarGO;
    engine::Ref<engine::RawImage> m_Image;
    engine::Ref<engine::Image> m_ImageBorder;
    engine::Ref<engine::RectTransform> m_DiaplayArea;
    engine::Ref<engine::Image> m_ImageBG;
    engine::Ref<DButtonMenu> m_ButtonMenu;
    engine::Ref<DButton> m_DBtnClose, m_DBtnPlay, m_DBtnPause, m_DBtnPlayDirection, m_DBtnReMakeGif;
    engine::Ref<engine::Text> m_TextGifInfo;
    engine::Ref<engine::Image> m_ImagePoweredByGiphy;
    engine::Ref<engine::Image> m_ImageProgress;
    engine::Ref<DToggle> m_DTogAutoTransparentDectect;
    engine::Ref<DButton> m_DBtnFacebook, m_DBtnTwitter, m_DBtnPinterest;

    GifActivityActions m_GifActivityActions;
    std::string gifPath;

    static constexpr const char* kShareInfoStore = "SharedGif";
    static constexpr const char* kManagerName = "LoopkitManager";

    // Not called by the app; openers load template 24 themselves.
    static LumoraLoopkitPreviewSharePanel* Create(engine::Transform* parentT);

    // Plays the file when recorderName is empty, the manager's recorder for "LoopkitManager" (any
    // case), else the named recorder; onClose runs once the panel has closed.
    void Setup(const std::string& gifPath, const std::string& recorderName, std::function<void()> onClose);
    void Close();
    void SetOnClose(std::function<void()> onClose) { _onClose = std::move(onClose); }

    void Play(DButton* = nullptr);
    void Pause(DButton* = nullptr);
    void SwitchPlayDirection();
    void Rotate(DButton* = nullptr);
    void SwitchImageSize(DButton* = nullptr);
    void ToggleGifInfoVisible(DToggle* toggle);
    void SwitchBgFrame(DToggle* toggle);
    void SwitchBgColor(DToggle* toggle);
    void OnToggleAutoTransparentDetect() { _autoTransparentDetectChanged = true; }
    void OnButtonReMake();
    ImageRotator::Rotation EditRotation();
    void _SetDisplayEditSettings() {}

    void OnFirstFrame(const LoopkitPlayerComponent::FirstGifFrame& firstFrame);
    void SetMaxSize();
    void SetOriginSize();

    // Saving and sharing.
    void Save(DButton* button);
    void SaveThisFrame();
    void ShareToFacebook(DButton* = nullptr);
    void ShareToTwitter(DButton* = nullptr);
    void ShareToPinterest(DButton* = nullptr);
    void ShareGif_Giphy(int platform);
    void ShareToLine(DButton*) {}
    void CopyGifLink();
    void SendEmail();
    void OpenGiphyEditor();
    bool _CanUpload() const;
    void _Share(GifShareTarget platform, bool shareBitlyUrl, bool isCopyGifLink,
                std::function<void(const GifSharing::GifGalleryInfo&)> onComplete = {});

    // What the tests and the openers read.
    bool isLoadCompleted() const { return _isLoadCompleted; }
    int anglePhase() const { return _anglePhase; }
    bool isImageMaxSize() const { return _isImageMaxSize; }
    ImageRotator::Rotation rastelRotation() const { return _rastelRotation; }
    float fileSize() const { return _fileSize; }
    // The player the panel plays through: the manager's or the named one; null when none.
    std::shared_ptr<LoopkitPlayer> Player() const;
    // The wait dialog of a running upload, or null.
    DDialog* uploadDialog() const { return _uploadDialog.Get(); }

protected:
    void OnDestroy() override;

private:
    void _Show();
    void _ShareBarAnim(bool show, float delay, std::function<void()> onComplete);
    void _StartPlayGif();
    void _CheckPlayerLoadingProgress(float progress);
    void _ResetProgressLater();
    void _ShowProgress(float progress);
    void _SetPoweredByGiphyVisible(bool visible);
    void _ScaleInFrame();
    void _ReMakeGIF();
    void _OnReMakeSaved(const std::string& path, engine::Ref<engine::Texture2D> thumbnail);
    void _OnReMakeFailed(engine::Ref<engine::Texture2D> thumbnail);
    void _Close();
    void _Upload(bool shareBitlyUrl, bool isCopyGifLink, GifShareTarget platform,
                 std::function<void(const GifSharing::GifGalleryInfo&)> onComplete);
    void _ShareLink(GifShareTarget platform, const std::string& link);
    std::string _ShareKey() const;

    std::function<void()> _onClose;
    bool _isImageMaxSize = true;
    LoopkitPlayerComponent::FirstGifFrame _firstGifFrame;
    bool _hasFirstFrame = false;
    float _fileSize = 0;
    std::string _recorderName;
    bool _isInstanceGifManager = false;
    GifSharing::GifGalleryInfo _gifGalleryInfo;
    bool _loadFile = false;
    bool _isLoadCompleted = false;
    int _anglePhase = 0;
    bool _isRotating = false;
    bool _isPlaybackForward = true;
    bool _autoTransparentDetectChanged = false;
    ImageRotator::Rotation _rastelRotation = ImageRotator::Rotation::None;
    bool _closing = false;
    bool _closed = false;
    engine::Ref<DDialog> _uploadDialog;
};
