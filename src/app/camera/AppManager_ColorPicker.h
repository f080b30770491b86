#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/camera/CameraGifCaptureScreen.h"
#include "camera/CameraScreenHooks.h"
#include "design/DFreeTransformHandler.h"
#include "engine/Vector.h"
#include "engine/core/Behaviour.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/DPlayerPref.h"
#include "gifcapture/GifActivityActions.h"
#include "gifcapture/GifMiniMenu.h"
#include "gifcapture/GifPanel.h"
#include "gifcapture/LumoraLoopkitControlPanel.h"
#include "gifcapture/preview/LumoraLoopkitPreviewSharePanel.h"
#include "gifrecords/GifDisplayItem.h"
#include "library/screen/GifLibrary.h"
#include "ui/DButton.h"
#include "ui/DButtonMenu.h"
#include "ui/DImageItemScrollView.h"
#include "ui/DSlider.h"
#include "ui/DToggle.h"

class CameraStatusNotice;
class TintPicker;
class CamportWrapper;
class LenscoreManager;
class SelfAnimation;
class SimpleImageEdit;
class StartGreetingCover;
class iTouch;
namespace engine {
class Button;
class Material;
class Slider;
}

// The manager of the camera screen and the hub through which everything on it meets: it creates
// the camera rig on first use, starts the configuration manager, shows the start cover and the
// dialog that follows it, runs the value toast every frame and a 0.2 s tick, and owns the screen's
// state: the road of one photo (shutter, self-timer, capture, preview, save, thumbnail), the live
// effect switch and sliders, and the device options (camera switch and list, torch, flash, zoom,
// exposure, save ratio and its masks, super scale). It is the camera layer's screen hooks while it
// lives. The widgets are set when the screen is built; a missing one fails at its first use.
//
// It also anchors the GIF features: the GIF hub, the preview of every finished GIF, the GIF
// progress bar and the quick recording; the GIF panels reach it through the GifCaptureScreen it
// installs. It holds the screen's other features too: the galleries and GIF import, the colour
// pick and chroma key, the design layer and the background picture. One per camera screen;
// Instance is set when it is created and never cleared. Main thread only; every wait is a tween or a frame wait.
class AppManager_ColorPicker : public engine::Behaviour, public CameraScreenHooks {
public:
    // Scene references.
    engine::Ref<StartGreetingCover> startGreetingCover;
    engine::Ref<iTouch> m_iTouch;
    engine::Ref<engine::Canvas> mainUICanvas;
    engine::Ref<engine::Transform> cameraUIContainerT;
    engine::Ref<engine::Transform> componentContainerT;
    engine::Ref<engine::GameObject> majorUIContainer;
    engine::Ref<engine::GameObject> displayRegionMaskContainer;
    engine::Ref<engine::GameObject> displayRegionMaskA, displayRegionMaskB;
    engine::Ref<engine::Text> text_Camera, text_Resolution, text_SuperScale, text_LED, text_FlashMode, text_SwitchCamera;
    engine::Ref<engine::Image> image_Led, image_Flash, image_SwitchCamera;
    engine::Ref<engine::GameObject> m_EditBarGO;
    engine::Ref<engine::GameObject> m_EditBarBlock;
    engine::Ref<engine::GameObject> m_TakePhotoGO;
    engine::Ref<engine::Image> img_LastSavedPhotoThumbnail, img_LastThumbnailBorder;
    // The GIF progress bar driven now (the screen's own, or an open preview's), the screen's own
    // bar, and the anchor of the quick recording's mini menu.
    engine::Ref<engine::Image> m_GifTimerImage;
    engine::Ref<engine::Image> m_DefaultGifProgreeBarImage;
    engine::Ref<engine::GameObject> m_GifRecordSliderGO;
    engine::Ref<engine::Text> text_ShowValue;
    engine::Ref<engine::Text> text_TimerValue;
    engine::Ref<DButtonMenu> dBtnMenu_Left, dBtnMenu_Right;
    engine::Ref<DToggle> dtog_Sound, dtog_ShutterSound;
    engine::Ref<DButton> dbtn_Sponsor;
    engine::Ref<engine::Text> text_EffectName;
    engine::Ref<engine::Button> btn_PrevEffect, btn_NextEffect;
    engine::Ref<DSlider> slider_Effect_Top, slider_Effect;
    std::vector<engine::Ref<engine::Text>> effectStateTexts;
    std::vector<engine::Ref<engine::Image>> effectStateIcons;
    engine::Ref<engine::GameObject> effectIconGlow;
    engine::Ref<engine::Sprite> m_Sprite_SwitchCameraIcon;
    engine::Ref<SelfAnimation> m_ChromaSliderSelfAnim;
    // The chroma controls of the left menu: the switch button the slider lines up with, the
    // strength slider 0..100, the key colour, "ON"/"OFF" and the light shown while keying.
    engine::Ref<engine::Transform> tran_SwitchChromaKey;
    engine::Ref<DSlider> slider_ChromaStrength_DBtnMenu;
    engine::Ref<engine::Image> img_CurrentChromaColor;
    engine::Ref<engine::Text> text_ChromaOnOff;
    engine::Ref<engine::GameObject> chromaKeyLightGO;
    // Why no live picture shows, when none does.
    engine::Ref<CameraStatusNotice> m_CameraStatus;

    // Settings of the screen.
    int DefaultTargetFrameRate = 30;
    bool isSoundOn = true;
    bool isShutterSoundOn_ = true;
    bool m_PauseCamportForGallery = false;

    // State of the screen.
    int referenceScreenWidth_ = 0;
    int referenceScreenHeight_ = 0;
    float _showValueTimeFlag = 0;
    bool _settingEffect = false;
    float T = 0;
    float _nextCheckTime = 0.1f;
    int nextCheckAdTimestamp = 0;
    int checkAdInterval = 20;
    bool shownCoverReadyDialog = false;
    bool isDailyFirstLogin = false;
    std::string _unsupportZoomLabel, _unsupportExpoBiasLabel;
    DPlayerPref::Language _cachedLang = DPlayerPref::Language::NONE;
    bool _isTakePhotoFinal = false;
    bool takePhotoFinal = false;
    int _timerCountDown = 0;
    engine::Ref<engine::GameObject> _timerTweenGO;
    engine::Ref<DImageItemScrollView> _TimersScrollView;
    float _nextSaveTime = 0;
    int _samePhotoSaveCounter = 0;
    bool isEditPhoto = false;
    engine::Ref<SimpleImageEdit> _imageEditor;
    bool _isSwitchingCamera = false;
    engine::Ref<DImageItemScrollView> _SaveResolutionScrollView, _DeviceCameraScrollView;
    bool effectEnabled = true;
    float nextBubbleMessageTime = 0;
    bool _gifToolbarColumnValueChanged = false;
    // The colour picker opened last (one at a time) and the rig's chroma material while keying.
    std::vector<engine::Ref<TintPicker>> colorPickers;
    engine::Ref<engine::Material> chromaMaterial;
    // The rig's background image while the GIF gallery picks a background, else none.
    engine::Ref<engine::Image> _importGifTargetImage;

    // Timing and look of the screen's flows.
    static constexpr float kTickInterval = 0.2f;
    static constexpr int kFirstSponsorCheckDelay = 15;
    static constexpr float kSaveDebounce = 2;
    static constexpr int kInitialEffectPosition = 5;
    static constexpr float kSliderToastTime = 1.5f;
    static constexpr float kRecordingToastInterval = 3;
    static constexpr float kDeviceToastTime = 2;
    static inline const std::vector<int> kTimerDelays{0, 1, 2, 3, 5, 10, 15, 20};
    static constexpr const char* kColorPickerTemplate = "TintPickerUGUI_Extends_Prefab";
    static constexpr const char* kColorSampleGallery = "LumoraColorSampleGallery";
    static constexpr const char* kGifGallery = "LumoraGifLibrary";
    // The GIF gallery's message that picks a background instead of opening the preview.
    static constexpr const char* kBackgroundGalleryMessage = "InApp";
    static constexpr const char* kImportFromGallery = "FileBrowser";
    static constexpr const char* kBgImageGifPlayer = "BgImageGifPlayer";
    static constexpr const char* kEditBackgroundFromColorPicker = "EditBgFromColorPicker";
    // Canvas orders of the open picker: its own, and under the colour-sample gallery.
    static constexpr int kPickerSortingOrder = 10;
    static constexpr int kPickerUnderGalleryOrder = 0;

    static AppManager_ColorPicker* Instance() { return _instance.Get(); }

    // The camera rig; the first read creates and wires it.
    LenscoreManager* lenscoreManager();
    CamportWrapper* camportWrapper();
    int referenceScreenWidth() const { return referenceScreenWidth_; }
    void referenceScreenWidth(int value) { referenceScreenWidth_ = value; }
    int referenceScreenHeight() const { return referenceScreenHeight_; }
    void referenceScreenHeight(int value) { referenceScreenHeight_ = value; }
    float MainCanvasScale() const;
    bool isTakePhoto() const { return _isTakePhoto; }
    void isTakePhoto(bool value) { _isTakePhoto = value; }
    bool isCountingDown() const { return _isCountingDown; }
    void isCountingDown(bool value) { _isCountingDown = value; }
    bool IsPhotoPreview() const { return _isTakePhoto && !_isCountingDown; }
    bool IsEffectEnabled() const { return effectEnabled; }
    SimpleImageEdit* simImageEditor();

    // Screen: menus, visibility, settings, language, website dialog.
    void SwitchButtonMenu(bool isShowButtons);
    void OnButtonMenuSwitch_Left(bool isOnMenuIn);
    void SetCameraUIVisible(bool showUI);
    void ShowSettingPanel();
    void ChangeLanguage();
    void ShowOfficialWebsiteDialog(bool showDetails);
    void DailyLoginChecking();
    void ShowDailyLogin() { isDailyFirstLogin = false; }
    void CheckAdvertisement();
    void SwitchSound();
    void SwitchShutterSound(bool isOn);
    // Colour pick, chroma key and colour samples.
    void ShowColorPicker();
    void OnChromaStrengthSliderValueChange(engine::Slider* slider);
    void OnChromaStrengthSliderValueChange(DSlider* slider);
    void SwitchChromaKeying();
    void SwitchChromaKeying(SelfAnimation* selfAnim);
    bool IsChromaKeyEnabled() const;
    void UpdateChromaColor();
    void UpdateChromaColor(engine::Color color);
    void _SetUIForParticularFeature(bool isShow, engine::GameObject* componentGO);
    void ShowColorSampleGallery(bool getSample);
    void _ConfirmToUseColorSample(const std::string& filePath);
    void _UseColorSample(const std::string& filePath);
    // The slider position a stored strength reads back as: floor(strength x 100), less a rounding
    // error of the float, so that 0.53 stays 53.
    static int ChromaSliderValue(float strength);

    // Galleries and GIF import.
    void ShowGallery();
    void ShowGifGallery();
    void ShowGifGallery(std::function<void()> onClose, const std::string& message);
    void ImportGif(const std::string& useCaseMessage);

    // Background picture: "InApp" picks from the in-app GIF gallery, anything else from the
    // device; a picked file is checked whole and copied to the temporary folder as "_Temp" + its
    // extension, then shown. A file that is gone, damaged or too large says so and leaves the
    // background as it was. A GIF plays as kBgImageGifPlayer, still while a photo is taken.
    void SetBackgroundImage(const std::string& message);
    void ResetBackgroundImage();
    void _SetBgImageByPath(const std::string& filePath);
    void _SetBackgroundImageSelectDone(engine::Texture2D* texture);
    void PauseBackgroundGif();
    void ResumeBackgroundGif();
    // The one-image editor over the background; kEditBackgroundFromColorPicker reopens the
    // colour picker when it finishes.
    void EditBackgroundSwitch(const std::string& message);
    void EditBackgroundSwitch_OnPreview();
    // Design layer: the gizmo over the rig's component layer, its items and the GIF toolbar.
    static constexpr const char* kDesignGizmoName = "DefaultHandler";
    // The design toolbar at once; the gizmo a frame later, once the component canvas is laid out.
    void SetupDesignLayer(LenscoreManager& rig);
    // The screen's gizmo; the first read creates it.
    DFreeTransformHandler* freeTransformHandler();
    GifLibrary* m_GifToolbar() const { return _gifToolbar.Get(); }
    void m_GifToolbar(GifLibrary* value) { _gifToolbar = value; }
    // A GIF as a new item at the centre of the design layer, turned by degrees.
    void AddGifToDesignLayer(const std::string& gifPath, float degrees);
    void _ClearOnScreenItem(engine::GameObject* targetUI);
    // The preview canvas in camera mode (true) or overlay mode (false).
    void EditCameraLayerComponents(bool cameraSpace);
    void ShowGifToolbar(const std::string& useCase);
    // Around the settings panel and the feature panels.
    static void HideDesignToolbar();
    static void ShowDesignToolbar();

    // GIF hub, preview and progress bar.
    GifPanel* m_GifPanel() const { return _gifPanel.Get(); }
    void m_GifPanel(GifPanel* value) { _gifPanel = value; }
    LumoraLoopkitControlPanel* m_LoopkitPanel() const { return _loopkitPanel.Get(); }
    // Shows the live hub again, or builds one under the component container.
    void ShowLoopkitPanel();
    // Closes an open preview first; the new one opens once it has closed. An empty recorderName
    // plays the file, "LoopkitManager" the engine manager's recording.
    void ShowGifPreviewAndSharePanel(const std::string& gifPath, const std::string& recorderName,
                                     std::function<void()> onClose);
    void UpdateGifProgress(float progress);
    void SetGifProgressColor(engine::Color color);
    void SetGifProgressColor_Blue();
    void ResetGifProgress();
    void OnLoadingGifProgress(float progress);
    void OnLoadingGifComplete();
    void ChangeGifProgressBarImage(engine::Image* progressBar);
    void SetDefaultGifProgressBarImage();

    // Quick recording of the main camera through the GIF engine's manager.
    // The quick-record dialog (m_LoopkitPanel) over the screen.
    void ShowLoopkitControlPanel();
    void StartRecordGif(float time, int fps);
    // Megabytes a recording of that many seconds holds at the manager's settings.
    float GifEstimatedMemoryUse(float duration);
    void ShowGIFMiniMenu(bool isShow);
    GifMiniMenu* gifMiniMenu() const { return _gifMiniMenu.Get(); }
    LumoraLoopkitPreviewSharePanel* gifPreviewSharePlayer() const { return _gifPreviewSharePlayer.Get(); }

    // The bar's colours, opaque.
    enum class GifProgressColor { White, Red, Blue, LightYellow };
    static engine::Color _GetColor(GifProgressColor color);
    static constexpr float kLoadingCompleteWait = 1;
    static constexpr float kQuickRecordResetWait = 2;

    // The road of one photo.
    void TakePhoto();
    void SetTakePhotoTimer(engine::Text* textTimer);
    void SaveCapturedPhoto(bool endPreviewAfterSave);
    void SetPreviewMode(bool promptDialog);
    void EditPhotoSwitch();
    void SetLastSavedPhotoThumbnail(engine::Ref<engine::Texture2D> tex_thumbnail, bool doCache);
    void LoadLastSavedPhotoThumbnail();

    // Live effect and value toast.
    void SwitchOnOffEffect();
    void SwitchOnOffEffect(bool isON, bool forceOnOff);
    void _EffectOnOff(bool isOn);
    void SetupEffectSlider(int total) override;
    void SetEffectSliderValue(int position) override;
    void OnSliderEffectChange(DSlider* slider);
    void NextEffect();
    void PreviousEffect();
    void ShowEffectName(const std::string& effectName, int effectID) override;
    bool CheckGIFRecordingForEffectSwitch() override;
    bool IsGifRecording() const override;
    void SetEffectControl(bool enableControl);
    void SetEffectStateText(int index, engine::Text* text);
    void SetEffectStateIcon(int index, engine::Image* image);
    void SetShowValueMessage(const std::string& message, float time);

    // Device options.
    void SwitchCamera();
    void ShowDeviceCameraOptions(std::function<void(const std::string&)> onSwitchDone);
    void SwitchTorch();
    void UpdateTorchState();
    void SwitchFlashMode();
    void UpdateFlashState();
    void OnSliderZoomChange(engine::Slider* slider);
    void OnSliderExposureBiasChange(engine::Slider* slider);
    void NextSaveResolutionRatio(bool showBubbleMessage);
    void ShowSaveResolutionOptions();
    void SetSaveResolutionRatio(int index);
    void SetSaveResolutionRatio(engine::Vector2 ratio);
    void SetDisplayMaskRegion(engine::Vector2 ratio);
    void ChangeSuperScale();
    void SetSuperScaleText(int scaleLevel) override;
    void ChangeCaptureResolution(engine::Text* text);
    void ChangeTestPhoto(engine::Text* text);
    void ResolutionSearch(engine::Text* text);
    void ChangePreviewRotation();
    void FlipPreviewHorizontal();
    void FlipPreviewVertical();
    void CamportPause();
    void CamportPlay();
    void _SetCacheLocaleLabels();

    bool isShutterSoundOn() const override { return isShutterSoundOn_; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnLabelsReady();
    void OnCoverReady();
    void OnCameraStarted();
    void ShowCameraStatus();
    void ShowRatingDialog(bool afterUpdate);
    void RunValueToast(float deltaTime);
    void SetupSoundToggles();
    // The design layer's steps.
    void OnFreeTransformSet(bool enabled, engine::RectTransform* rectT);
    void ConfirmClearOnScreenItems();
    void ClearOnScreenItems();
    void SetGifToolbarControlsVisible(bool show);
    void OnGifToolbarClosed();
    void OnGifDroppedFromToolbar(GifDisplayItem& gifItem);
    // The photo road's steps.
    void StartCountDown(int delay);
    void StartCountDownAfterDialogs();
    void CancelCountDown();
    void _ResetCountDown();
    void _TakePhoto();
    void OnPhotoCaptured(bool hasCapturedPhoto);
    void _SetMajorUIVisible(bool hide);
    void _SetPreviewMode();
    void OnFileSaved(bool endPreviewAfterSave, engine::Ref<engine::Texture2D> thumbnail);
    // The colour picker's and the galleries' steps.
    TintPicker* OpenPicker() const;
    void SetupPickerRect(TintPicker& picker);
    void SetupChromaPanel(TintPicker& picker);
    void OnColorPickerClosed(engine::GameObject* pickerGO);
    void AlignChromaSlider(engine::Transform* slider);
    void OnGifGalleryItem(const std::string& path, std::function<void()> onClose);
    void OnGifGalleryIcon(const std::string& path, int iconId, std::function<void()> onClose);
    void ShowGifDetails(const std::string& path, std::function<void()> onClose);
    void ShowUnfinishedGif(const std::string& path);
    void AddGalleryGifToLayer(const std::string& path);
    void PreviewGalleryGif(const std::string& path, std::function<void()> onClose);
    void UseGalleryGifAsBackground(const std::string& path);
    void OpenImportedGif(const std::string& path, const std::string& useCaseMessage);
    bool IsBackgroundGallery() const;
    // The background's steps.
    void OnBackgroundPicked(const std::string& pickedPath);
    void ShowBackgroundPicture(engine::Ref<engine::Texture2D> picture);
    void PlayBackgroundGif(const std::string& gifPath);
    void TellBackgroundProblem(const std::string& messageKey);
    void ClearBackgroundGif();
    // GIF steps.
    void _OpenGifPreview(const std::string& gifPath, const std::string& recorderName, std::function<void()> onClose);
    GifActivityActions _PreviewActions();
    void _SaveSingleFrame(engine::Texture* frame, const std::string& folderName);
    engine::Image* _GifBar();
    void _OnLoadingComplete();
    void _StopAndSaveRecord();
    void _DiscardRecord();
    void _OnQuickRecordFailed();
    // Device options' steps.
    void FinishCameraSwitch();
    void ShowSaveRatio(engine::Vector2 ratio, bool showBubbleMessage);
    void PaintDeviceButton(engine::Image* icon, engine::Text* caption, bool supported);
    void ApplyEffectState();
    DImageItemScrollView* NewOptionList(engine::Vector2 cellSize, int perRow);
    engine::Color ThemeMainColor() const;
    engine::Color ThemeTextColor() const;

    bool _isTakePhoto = false;
    // Whether kBgImageGifPlayer is ours to pause, resume and clear.
    bool _bgGifPlayer = false;
    bool _isCountingDown = false;
    bool _camManagerHasCreated = false;
    engine::Ref<LenscoreManager> _lenscoreManager;
    engine::Ref<engine::Texture2D> _lastThumbnailTexture;
    engine::Ref<engine::Sprite> _lastThumbnailSprite;
    engine::Ref<GifPanel> _gifPanel;
    engine::Ref<LumoraLoopkitControlPanel> _loopkitPanel;
    engine::Ref<GifMiniMenu> _gifMiniMenu;
    engine::Ref<LumoraLoopkitPreviewSharePanel> _gifPreviewSharePlayer;
    engine::Ref<DFreeTransformHandler> _freeTransformHandler;
    engine::Ref<GifLibrary> _gifToolbar;
    float _nextAllowShowBubbleTime_ftHandler = 0;
    CameraGifCaptureScreen _gifCaptureScreen{*this};
    static inline engine::Ref<AppManager_ColorPicker> _instance;
};
