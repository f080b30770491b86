#pragma once

#include <functional>
#include <vector>

#include "engine/Vector.h"
#include "engine/core/Behaviour.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
#include "gif/ImageRotator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/DButton.h"
#include "ui/DSlideButton.h"

class GifRecorderPanel;
class PicToGifPanel;

// The GIF hub of the camera screen: a panel sliding up from the bottom with three tabs (the in-app
// GIF gallery, the camera-to-GIF recorder, photos-to-GIF) and a button to the GIF toolbar. It owns
// the two capture panels. A hub closed while something is recorded, shot or encoded is only hidden
// and keeps that work; the status-bar button then leads back to it. An idle hub is destroyed when
// closed. Made from the template "Prefabs/GifPanel_Prefab" (RegisterTemplate).
//
// Its busy flags are process-wide and outlive every hub: the capture panels write them, and the
// camera screen, the canvas camera switch and the design editor read IsGifRecording to refuse what
// would disturb a recording. Main thread only.
class GifPanel : public engine::Behaviour {
public:
    using Completion = std::function<void()>;

    // The hub is slid in.
    static bool IsShowing;

    // A camera recording is in progress, also while paused.
    static bool IsGifRecording() { return s_IsGifRecording; }
    static void IsGifRecording(bool value) { s_IsGifRecording = value; }
    // A recorded GIF is being encoded.
    static bool IsRecorderEncoding() { return s_IsRecorderEncoding; }
    static void IsRecorderEncoding(bool value) { s_IsRecorderEncoding = value; }
    // A photos-to-GIF series has at least one shot pending.
    static bool IsP2GifPhotoTaking() { return s_IsP2GifPhotoTaking; }
    static void IsP2GifPhotoTaking(bool value) { s_IsP2GifPhotoTaking = value; }
    // A photo series is being encoded.
    static bool IsP2GifEncoding() { return s_IsP2GifEncoding; }
    static void IsP2GifEncoding(bool value) { s_IsP2GifEncoding = value; }

    // The live hub, if any (at most one per camera screen).
    static GifPanel* Current() { return s_Current.Get(); }

    engine::Ref<engine::RectTransform> m_GifPanelRT;
    engine::Ref<GifRecorderPanel> m_GifRecorderPanel;
    engine::Ref<PicToGifPanel> m_PicToGifPanel;
    engine::Ref<engine::Text> m_GifGalleryText, m_GifRecorderText, m_GifSlideshowText;
    // 0 gallery, 1 recorder, 2 photos-to-GIF.
    engine::Ref<DSlideButton> m_MainOptions;
    engine::Ref<DButton> m_DBtnGifToolbar;
    // Usable only while the hub is hidden and something is busy; it leads back to the hub.
    engine::Ref<DButton> m_DBtnStatusBar;
    engine::Ref<engine::Image> m_IconGifRecording, m_IconP2GifPhotoTaking;
    // The preview's close icon.
    engine::Ref<engine::Sprite> m_SpriteClose;

    static void RegisterTemplate();

    void Setup();
    // Registers the hub as open and slides it in, showing the chosen capture panel.
    void ShowPanels();
    void Show(Completion onComplete = {});
    void Hide(Completion onComplete = {});
    // Hides a busy hub (its work goes on); hides and destroys an idle one.
    void Close();
    // Closes the hub the user has left hidden once nothing records or shoots any more; the capture
    // panels call it after a save.
    static void Close_IfNotWorkingAndShowing();
    void LoadPanelSettings();
    void SavePanelSettings();
    void OnButtonGalleryClick();
    void OnButtonRecorderClick();
    void OnButtonPic2GifClick();
    void OnButtonGifToolbarClick();
    void ShowRecorderBasicPanel(Completion onComplete = {});
    void HideRecorderBasicPanel(Completion onComplete = {});
    void ShowRecorderSettingPanel(Completion onComplete = {});
    void HideRecorderSettingPanel(Completion onComplete = {});
    void ShowPic2PhotoBasicPanel(Completion onComplete = {});
    void HidePic2PhotoBasicPanel(Completion onComplete = {});
    void ShowPic2PhotoSettingPanel(Completion onComplete = {});
    void HidePic2PhotoSettingPanel(Completion onComplete = {});

    // The setters refresh the status icons and the status-bar button.
    bool m_IsGifRecording() const { return s_IsGifRecording; }
    void m_IsGifRecording(bool value);
    bool m_IsP2GifPhotoTaking() const { return s_IsP2GifPhotoTaking; }
    void m_IsP2GifPhotoTaking(bool value);
    // The flag through the live hub when there is one, so that its icons follow.
    static void SetGifRecording(bool value);
    static void SetP2GifPhotoTaking(bool value);

    // A full-screen player of the frames over parentTransform, turned by the rotation, with a close
    // button; the camera screen's controls and the rig are hidden meanwhile.
    void PreviewGif(const std::vector<engine::Ref<engine::RenderTexture>>& frames, int customWidth, int customHeight,
                    float fps, ImageRotator::Rotation rotation, engine::Transform* parentTransform);

    // Destroys the texture unless it is the active render target.
    static void ClearTexture(engine::Texture* texture);

    int _selectedPanelIndex = 1;
    engine::Vector3 _gifPanelShowPos, _gifPanelHidePos;

    static constexpr float kHideDrop = 380;
    static constexpr float kSlideTime = 0.2f;

protected:
    void OnDestroy() override;

private:
    bool IsBusy() const;
    void RefreshStatus();
    void SetStatusBar(bool usable);
    // Hides the photos panel, then the recorder panel (setting panel before basic panel each), then
    // runs onComplete.
    void HideCapturePanels(Completion onComplete);
    void _Slide(engine::Vector3 from, engine::Vector3 to, Completion onComplete);

    static bool s_IsGifRecording;
    static bool s_IsRecorderEncoding;
    static bool s_IsP2GifPhotoTaking;
    static bool s_IsP2GifEncoding;
    static inline engine::Ref<GifPanel> s_Current;
};
