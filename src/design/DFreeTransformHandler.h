#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Color.h"
#include "engine/Vector.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/DButton.h"
#include "ui/DDraggableUI.h"
#include "ui/DDraggableUIAdvanced.h"
#include "ui/DToggle.h"

// The free-transform gizmo: an editing frame around one design item at a time that moves it (drag
// the frame), turns it (rotate handle), scales it (corner handles, side handles along one axis, a
// two-finger pinch), flips it, sends it to the back of its layer or drops it on the trash bin.
// Gizmos are made from their template by Create and kept in a registry by unique name; items find
// theirs by name. It works on UI rectangles of a screen-space canvas, whose world units are screen
// pixels. While an item is edited it lives in the frame's container; FinishEditing puts it back.
class DFreeTransformHandler : public engine::Behaviour {
public:
    struct SideBarButton {
        std::string name;
        engine::Ref<DButton> dButton;
    };

    // Identity and switches.
    std::string m_HandlerName;
    bool m_Enable = true;
    bool m_EnableUIOrientation = false;
    bool m_LockParentTransform = true;
    bool m_HandleDesignToolbar = true;

    // The edited item.
    engine::Ref<engine::RectTransform> m_TargetUIRectT;
    engine::Ref<engine::RectTransform> m_TargetUIContainerRectT;

    // Parts of the gizmo, set by the template.
    engine::Ref<engine::Image> m_EditingFrame;
    std::vector<engine::Ref<DDraggableUI>> m_CornerDraggables;
    std::vector<engine::Ref<DDraggableUI>> m_SideDraggables;
    engine::Ref<engine::RectTransform> m_EditingHandle;
    engine::Ref<DDraggableUIAdvanced> m_EditingHandleDraggable;
    float m_HandleOffsetX = 32;
    float m_HandleOffsetY = 32;
    engine::Ref<engine::Image> m_TrashBin;
    engine::Color m_TrashBinAreaColor_Normal{1, 1, 1, 0.5f};
    engine::Color m_TrashBinAreaColor_Hover{1, 0, 0, 0.8f};
    engine::Ref<DButton> m_ButtonFlipHorizontal;
    engine::Ref<DButton> m_ButtonSendToBack;
    engine::Ref<engine::Button> m_ButtonSwitchGifUrl;
    engine::Ref<DToggle> m_ToggleTextEditing;
    engine::Ref<DToggle> m_ToggleGlobalGifsPlayControl;
    engine::Ref<DToggle> m_ToggleThisGifPlayControl;
    engine::Ref<DToggle> m_ToggleThisGifPlayReverse;
    std::vector<engine::Ref<engine::GameObject>> m_TextEditButtonContainers;
    std::vector<SideBarButton> m_SideBarButtons;

    // Limits; (0, 0) means no limit.
    engine::Vector2 m_MinSize{0, 0};
    engine::Vector2 m_MaxSize{0, 0};
    int m_MinFontSize = 30;
    int m_MaxFontSize = 360;
    bool m_PreserveAspectRatio = true;
    bool m_CanMove = true;
    bool m_CanRotate = true;
    bool m_CanScale = true;
    bool m_Support2FingerScale = false;

    // Static registry.
    // Makes and registers a gizmo; a name already registered returns that gizmo with a warning.
    static DFreeTransformHandler* Create(const std::string& uniqueHandlerName, engine::Transform* parent);
    static DFreeTransformHandler* Get(const std::string& handlerName);
    // Each screen empties the registry when it starts.
    static void ClearDictionaryOnAppStart();

    // Callers finish the current edit first.
    void SetFreeTransform(engine::RectTransform* targetUIRectT, bool canMove, bool canRotate, bool canScale);
    void FinishEditing(bool sendToBack);
    // Whether the pointer reaches target; a touch-blocking mask in front stops it unless ignored.
    bool CheckRaycast(engine::GameObject* target, bool checkFirstHitOnly, bool ignoreBlockLayer);
    const SideBarButton* GetSideBarButton(const std::string& name) const;
    void SetTargetUIColor(engine::Color color);
    void SetTargetUIPosition(engine::Vector2 anchoredPosition);
    void FlipTargetUIHorizontal();
    // Asks, then finishes editing with the item sent to the back.
    void SendToBack();
    void SetNativeImageSize();
    void KeepEditingTargetInEditArea();
    void SetSizeLimit(engine::Vector2 minSize, engine::Vector2 maxSize) {
        m_MinSize = minSize;
        m_MaxSize = maxSize;
    }
    void OnTrashBinButtonClick();
    void SetOnDropInTrashBinCallback(std::function<void(engine::GameObject*)> callback) {
        _onDropInTrashBin = std::move(callback);
    }
    void SetOnSetFreeTransformCallback(std::function<void(bool, engine::RectTransform*)> callback) {
        _onSetFreeTransform = std::move(callback);
    }
    void SetOnFinishEditingCallback(std::function<void()> callback) { _onFinishEditing = std::move(callback); }
    void SetOnTrashBinButtonClickCallback(std::function<void()> callback) {
        _onTrashBinButtonClick = std::move(callback);
    }

    // GIF controls: on resumes, off pauses; the reverse toggle on means forward playback.
    void ToggleGlobalGifsPlayControl(DToggle* toggle);
    void ToggleThisGifPlayControl(DToggle* toggle);
    void ToggleThisGifPlayReverse(DToggle* toggle);
    // Swaps a library GIF item between its preview and its full-size file.
    void SwitchGifUrl();

    // Text controls.
    void ToggleTextEditing(DToggle* toggle);
    // 0 middle-centre, 1 middle-left, 2 middle-right; other values change nothing.
    void OnSelectTextAlignment(int selectIndex);
    void ToggleTextBold();
    void ToggleTextItalic();
    void TrimEditRectByTextSize();

    static float AngleInDeg(engine::Vector3 vec1, engine::Vector3 vec2, bool isSigned);
    static float AngleInRad(engine::Vector3 vec1, engine::Vector3 vec2, bool isSigned);

    engine::RectTransform* m_RectTransform();

    // Gesture state, read by the screens and tests.
    bool twoFingerTouched() const { return _twoFingerTouched; }
    float nextUpdateTime() const { return _NextUpdateTime; }

    static void RegisterTemplate();

protected:
    void Awake() override;
    void Update() override;

private:
    // Space the frame keeps around its item on each axis.
    static constexpr float kFramePadding = 50;

    // The item's size at scale factors (fx, fy) of an origin size, inside the size limits.
    engine::Vector2 SizeLimit(engine::Vector2 originSize, float fx, float fy);
    void SetFrameToItemSize();
    engine::RectTransform* FrameRT() const;
    bool IsItemDraggedByHandle() const;
    void RecordGestureStart();
    void KeepFrameStill();
    void OnCornerDragStart();
    void OnCornerDragEnd();
    void OnSideDragStart();
    void OnSideDragEnd();
    void OnHandleDragStart();
    void PutHandleAtRest();
    void ShowHandle(bool show);
    void ApplyScale();
    void Rotate();
    void FinishTextScale();
    void UpdatePinch(bool& stopFrame);
    void OnFrameDragComplete(bool isDragAndDrop);
    void WireHandles();
    void SetButtonsByItemName(const std::string& itemName);
    // The item's play and direction toggles as its player stands.
    void ShowGifControlsOf(engine::RectTransform* item);
    void SetButtons(bool flip, bool reverse, bool playControl, bool textEditing, bool sendToBack, bool switchUrl);
    engine::Routine SetFrameSizeNextFrame();

    static inline std::unordered_map<std::string, engine::Ref<DFreeTransformHandler>> _handlers;

    engine::Ref<engine::Transform> _targetUIOriginParent;
    engine::Ref<engine::Text> _text;
    engine::Ref<engine::Image> _image;
    engine::Ref<engine::RawImage> _rawImage;
    bool _isText = false;
    engine::Ref<DDraggableUIAdvanced> _editingFrameDraggable;

    bool _twoFingerTouched = false;
    float _twoFingerInitDistance = 0;
    float _twoFingerScale = 1;
    float _twoFingerScaledUpdateDelay = 0.2f;
    float _NextUpdateTime = 0;
    float _startAngle_Frame = 0;
    float _startAngle_Handle = 0;
    float _startLen = 0, _startLenX = 0, _startLenY = 0;
    engine::Vector2 _sizeDelta;
    int _originFontSize = 0;
    float _angle = 0;
    float _len = 0;
    bool _sideDragLockScaleX = false;
    bool _sideDragLockScaleY = false;
    int _signX = 1, _signY = 1;
    engine::PointerEventData cursor;
    std::vector<engine::RaycastResult> objectsHit;
    engine::Ref<engine::RectTransform> _rt;

    std::function<void(engine::GameObject*)> _onDropInTrashBin;
    std::function<void(bool, engine::RectTransform*)> _onSetFreeTransform;
    std::function<void()> _onFinishEditing;
    std::function<void()> _onTrashBinButtonClick;
};
