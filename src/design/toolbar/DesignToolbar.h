#pragma once

#include <functional>
#include <string>
#include <vector>

#include "colorpicker/TintPicker.h"
#include "design/DFreeTransformHandler.h"
#include "design/output/DesignCanvasLift.h"
#include "engine/Color.h"
#include "engine/Vector.h"
#include "engine/core/Behaviour.h"
#include "engine/graphics/Texture2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/ResourcesManager/PrefabLoader.h"
#include "gif/ImageRotator.h"
#include "gif/LoopkitRecorder.h"
#include "gifcapture/RecorderSettingManager.h"
#include "gifcapture/thumbnail/LastImageThumbnail.h"
#include "gifrecords/GifDisplayItem.h"
#include "ui/DButton.h"
#include "ui/DDraggableUI.h"
#include "ui/DDraggableUIAdvanced.h"
#include "ui/DImageItemScrollView.h"
#include "ui/DLabel.h"
#include "ui/DSlideButton.h"
#include "ui/DSlider.h"
#include "ui/DStateButton.h"

// The design editor: items (pictures "Pic-", GIFs "Gif-", texts "Text-", shapes "Shape-", each name
// a prefix and a time stamp) laid over a background image on the item layer, moved, turned and
// scaled by the free-transform gizmo named m_FreeTransformHandlerName. Texts and shapes are dragged
// in from preset panels, pictures and GIFs come from files and the gallery. The recorder panel
// renders the design canvas into a GIF (the GIF engine's recorder "GifRecorder") or a photo, both
// cut to the current save ratio. Built from "Prefabs/DesignToolbar_Prefab" or
// "Prefabs/SocialNotes_Prefab"; the fields are the template's. Main thread only.
class DesignToolbar : public engine::Behaviour {
public:
    using Callback = std::function<void()>;

    // Layers and areas.
    engine::Ref<engine::RectTransform> m_OnScreenItemTargetLayerRT;
    engine::Ref<engine::RectTransform> m_TransformHandlerLayerRT;
    engine::Ref<engine::GameObject> m_ValidDragAndDropAreaGO;
    engine::Ref<engine::Transform> m_DraggableTempAreaT;
    engine::Ref<engine::Image> m_ImageBG;

    // Toolbar panel.
    engine::Ref<engine::RectTransform> m_MainContainerRT;
    engine::Ref<engine::RectTransform> m_MainPanel;
    bool m_IsDraggablePanel = false;
    engine::Ref<DDraggableUI> m_ThisDraggableUI;
    engine::Ref<DButton> m_BtnColorPicker;
    engine::Ref<DButton> m_BtnImportImage;
    engine::Ref<DButton> m_BtnAddText;
    engine::Ref<DButton> m_BtnAddShape;
    engine::Ref<DButton> m_BtnShowGifLibraryToAddGif;
    engine::Ref<engine::GameObject> m_FontSelectionPanel;
    engine::Ref<engine::GameObject> m_ShapeSelectionPanel;
    engine::Ref<engine::GameObject> m_ColorPickerPanel;
    engine::Ref<TintPicker> m_ColorPicker;
    engine::Ref<DSlideButton> m_DSlideButtonSetColorTarget;

    // Presets.
    engine::Ref<engine::Transform> m_ShapesContentContainer;
    std::vector<engine::Ref<DDraggableUIAdvanced>> m_Shapes;
    std::vector<engine::Ref<DDraggableUIAdvanced>> m_Texts;

    // Gizmo link.
    std::string m_FreeTransformHandlerName = "DefaultHandler";
    bool m_CreateTransformHandlerAtStart = false;
    bool m_HandleDesignToolbar = true;
    bool m_ShowCamOnTopButton = true;
    bool m_ShowDesignToolbarButton = true;
    bool m_ShowGifToolbarButton = true;

    // Recorder.
    engine::Ref<engine::RectTransform> m_RecroderPanelRT;
    engine::Ref<engine::GameObject> m_DesignToolbarGO;
    engine::Ref<RecorderSettingManager> m_RecorderSettingManager;
    std::vector<engine::Ref<engine::GameObject>> m_SettingPanels;
    int recorderSelectedIndex = 0;
    engine::Ref<DSlider> m_GifRecorderSliderProgress;
    engine::Ref<DSlider> m_SliderDuration;
    engine::Ref<DSlider> m_SliderFPS;
    engine::Ref<engine::Text> m_TextDuration;
    engine::Ref<engine::Text> m_TextFPS;
    engine::Ref<DStateButton> m_StateButtonOrientation;
    engine::Ref<engine::Texture2D> m_IconOrientationTex;
    engine::Ref<DStateButton> m_StateButtonResolution;
    engine::Ref<DLabel> m_LabelStaticPicFormat;
    engine::Ref<DButton> m_ButtonCaptureRatio;
    engine::Ref<LastImageThumbnail> m_LastImageThumbnail;
    engine::Ref<LastImageThumbnail> m_LastGifThumbnail;
    std::vector<engine::Ref<DButton>> m_DesignBarButtons;
    engine::Ref<engine::Camera> m_RecorderCamera;
    engine::Ref<engine::Canvas> m_Canvas_RecorderTarget;
    engine::Ref<engine::Canvas> m_Canvas_UI;
    engine::Ref<DImageItemScrollView> _SaveResolutionScrollView;

    static constexpr const char* kRecorderName = "GifRecorder";
    static constexpr const char* kTempSuffix = "_Temp";

    // True from Show until Hide or Close.
    bool IsShow = false;

    static DesignToolbar* Create(engine::Transform* parent, ResourcesManager::PrefabLoader::ID prefabId);
    void Setup();
    void Show(Callback onComplete = {});
    void Hide();
    void Close();
    void SetOnBeforeAddScreenItemCallback(Callback onBeforeAddScreenItem) {
        _onBeforeAddScreenItem = std::move(onBeforeAddScreenItem);
    }
    void SetOnBeforeCloseOrHide(Callback onCloseOrHide) { _onBeforeCloseOrHide = std::move(onCloseOrHide); }
    engine::Color CurrentColor() const;

    // Items.
    void ImportImage();
    void SetImageByPathOrGifUrl(bool setGifToBG, const std::string& filePath, GifDisplayItem* gifDisplayItem = nullptr);
    engine::GameObject* AddGifToOnScreenItemLayer(const std::string& gifPath, engine::Vector2 anchoredPosition,
                                                  engine::Vector3 eulerAngles, GifDisplayItem* gifDisplayItem = nullptr);
    static engine::GameObject* AddGifToTargetLayer(const std::string& gifPath, engine::Transform* targetLayerT,
                                                   engine::Vector2 anchoredPosition, engine::Vector3 eulerAngles,
                                                   DFreeTransformHandler* fTransformHandler,
                                                   GifDisplayItem* gifDisplayItem = nullptr);
    // A picture item's texture: the file decoded and shrunk to at most 1200 pixels on its longest
    // side; none when the file holds no picture.
    static engine::Ref<engine::Texture2D> LoadItemPicture(const std::string& filePath);
    // Clears the item's player and, for a picture, its texture, then destroys it.
    static void RemoveItem(engine::GameObject* item);
    void ResetImageBGToDefault();
    void ShowTips();
    DFreeTransformHandler* freeTransformHandler();
    void SetActiveOnCloseOrHide(bool isShow);
    void ToggleDrawTool() {}

    // Recorder panel and outputs.
    void ShowOrHideRecorderPanel(Callback onComplete = {});
    void OnRecorderOptionSelect(DSlideButton* sBtn);
    void ShowSaveResolutionOptions();
    void ChangeStaticPicFormat();
    void OnSliderFPSChange(DSlider*) {}
    void OnStartCaptureButtonClick();
    void SaveRecorderSettings();
    void LoadRecorderSettings();
    void SetGifRecorderSettings();
    void RecordGIF();
    void CaptureImage();
    void UpdateUIForCurrentSaveResolution();
    ImageRotator::Rotation GifRotation() const;
    LoopkitRecorder::RecorderState recorderState() const;
    bool HasGifRecorderProcess() const;
    bool IsRecorderPanelOpen() const;

    // The rotation of an orientation state: 1 Left, 2 HalfCircle, 3 Right, any other None.
    static ImageRotator::Rotation RotationOf(int orientationState);
    // The GIF's name in the gallery: the file name of the written path without "_Temp" and extension.
    static std::string GalleryGifName(const std::string& writtenPath);

    static void RegisterTemplates();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    // Set-up and panels.
    void _AnimateScale(engine::RectTransform* rt, float s0, float s1, Callback onComplete);
    void _AnimatePosition(engine::RectTransform* rt, engine::Vector3 from, engine::Vector3 to, Callback onComplete);
    void _ShowTipAtBegin();
    void _CloseOrHideStart();
    void _TogglePanel(engine::GameObject* panel, bool tintTexts, bool tintShapes);
    void _PlacePanelsAndOpen(engine::GameObject* panel);
    void _ReplacePanelsAfterDrag();
    bool _ItemIsColorTarget() const;
    void _ApplyColor(engine::Color color);
    void _ShowColorTargetHint(int index);

    // Items.
    void _WirePreset(DDraggableUIAdvanced* preset, bool isText);
    void _OnPresetDragStart(DDraggableUIAdvanced* preset);
    void _OnPresetDragComplete(DDraggableUIAdvanced* preset, bool isText, bool isDragAndDrop);
    void _DropPreset(DDraggableUIAdvanced* preset, bool isText);
    void _AddPicture(const std::string& filePath);
    void _AddGif(const std::string& filePath, GifDisplayItem* gifDisplayItem);
    void _PlayOnBackground(const std::string& filePath);
    void _OnPicked(const std::string& path);
    void _ShowOkDialog(const std::string& messageLabel);
    void _ClearAllItems();

    // Recorder.
    void _SetupRecorderSettingPanel(bool updatePrefOnly);
    void _SetRecorderCamera(bool cameraMode);
    void _StopRecorderCameraWhenIdle();
    void _SetDesignBarButtons(DButton::ButtonState state);
    void _OnRecordDurationMax();
    void _OnGifSaved(const std::string& path);
    void _OnGifSaveFailed(const std::string& path);
    void _OnPhotoCaptured(engine::Texture2D* texture);
    void _SetFormatCaption();
    void _ShowBubble(const std::string& text, float seconds);

    Callback _onBeforeAddScreenItem;
    Callback _onBeforeCloseOrHide;
    bool _hasSetup = false;
    int _scaleAnimation = 0;
    int _showOrHide = 0;
    bool _gizmoWasEnabled = true;
    // The design canvas lies inside another canvas on some screens; an output lifts it out.
    DesignCanvasLift _designCanvasLift;
    engine::Ref<engine::Transform> _originParent;
    engine::Vector3 _originPos;
    engine::Ref<DFreeTransformHandler> _freeTransformHandler;
};
