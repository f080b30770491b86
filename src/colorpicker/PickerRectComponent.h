#pragma once

#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/graphics/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/DDraggableUI.h"
#include "ui/DrovDemoAnimation.h"

class TintPicker;

// The colour-picker panel's add-on around its sampling square: a pulsing square button, a corner
// handle dragged to resize the square, its size in pixels, a guide with OK and Cancel while the
// square samples, the last sample with a save button, and objects on which a touch pauses picking.
class PickerRectComponent : public engine::Behaviour {
public:
    enum class PickerPauseEventType { OnTouchUp = 0, OnTouchDown = 1, OnTouching = 2 };

    engine::Ref<TintPicker> m_ColorPicker;
    std::function<void(engine::Texture2D*)> m_OnSaveTexture;
    std::function<void()> m_OnPickerRectClicked;
    std::function<void()> m_OnPickedTextureClicked;
    std::function<void()> m_OnConfirmButtonClicked;
    std::function<void()> m_OnCancelButtonClicked;
    engine::Ref<engine::Image> img_ShowPickedTexture;
    engine::Ref<engine::Button> btn_SavePicked;
    engine::Ref<engine::Button> btn_PickedTexture;
    engine::Ref<engine::GameObject> m_SaveContainer;
    engine::Ref<engine::GameObject> m_DisplayTextureContainer;
    engine::Ref<engine::Image> img_RectSizeHandle;
    engine::Ref<engine::Button> btn_RectButton;
    engine::Ref<engine::RectTransform> _rectButtonTransform;
    engine::Ref<engine::Image> img_CaptureArea;
    engine::Ref<engine::Text> txt_ShowRectSize;
    engine::Ref<engine::Text> txt_ButtonMessage;
    int m_MinCaptureSize = 1;
    int m_MaxCaptureSize = 256;
    int m_CaptureSizeStep = 4;
    int m_MinThreshold = 48;
    int m_MinRange = 24;
    float m_DragSizeRatio = 1;
    engine::Ref<engine::GameObject> m_GuideContainer;
    engine::Ref<engine::Button> btn_OK;
    engine::Ref<engine::Button> btn_Cancel;
    engine::Ref<engine::Text> txt_GuideMessage;
    engine::Ref<DDraggableUI> _draggableHandle;
    DrovDemoAnimation::Control _animControl;
    int _handlePosOffset = 128;
    int _minHandlePosOffset = 90;
    int _pickRectSize = 0;
    bool _previousFrameDragged = false;
    std::vector<engine::Ref<engine::GameObject>> m_PickerPauseObjects;
    PickerPauseEventType m_PickerPauseEvent = PickerPauseEventType::OnTouchUp;
    int m_PickerPauseFrameNum = 1;

    // The square's size for a handle that far (screen pixels) from the square's centre.
    int SizeForHandleDistance(int distance) const;

    void TogglePickerRect(bool isEnabled);
    void PickerRectClicked();
    void PickedTextureClicked();
    void ConfrimButtonClicked();
    void CancelButtonClicked();
    void SaveCurrentTexture();
    void CheckPickerPause() { CheckPickerPause(m_PickerPauseEvent); }
    void CheckPickerPause(PickerPauseEventType eventType);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void PlaceHandle(float sx, float sy);
    void PlaceSizeText(bool above);
    void ShowGuide(bool visible);
    void ShowHandle(bool visible);

    engine::Vector2 _rectButtonSize;
    engine::PointerEventData cursor;
    std::vector<engine::RaycastResult> objectsHit;
};
