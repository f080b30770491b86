/*
 * Manages the items laid over the camera preview: adding GIFs, moving them with a transform gizmo
 * and clearing them. SetupDesignLayer prepares the toolbar and, a frame later, the gizmo, which is
 * created once and then shared by the other methods. GIFs come from the library by tap or by drop,
 * and both ways end in the same call that adds them to the component layer. The gizmo's callbacks
 * lead back here to hide controls, ask before editing and remove items. Opening the library leaves
 * camera mode and closing it returns there, which also turns the gizmo on and off.
 */
#include <vector>

#include "app/camera/AppManager_ColorPicker.h"
#include "app/camera/TouchManager.h"
#include "camera/LenscoreCanvasCameraSwitch.h"
#include "camera/LenscoreManager.h"
#include "design/DFreeTransformHandler.h"
#include "design/toolbar/DesignToolbar.h"
#include "design/toolbar/DesignToolbarGetter.h"
#include "engine/Debug.h"
#include "engine/core/Time.h"
#include "engine/input/Screen.h"
#include "library/screen/GifLibrary.h"
#include "ui/DBubbleMessage.h"
#include "ui/DDialog.h"
#include "ui/DUIOrientation.h"
#include "ui/DrovDemoAnimation.h"
#include "ui/RectTransformUtil.h"

namespace {

using Self = engine::Ref<AppManager_ColorPicker>;

// A move shorter than this is a tap on an item rather than a drag that ended on it.
constexpr float kTapMoveDistance = 100;
constexpr float kRecordingBubbleInterval = 4;
// Screens wider than 19:30 (height over width below this) get one more toolbar column.
constexpr float kWideScreenRatio = 30.0f / 19.0f;
constexpr float kCentreGalleryGifWait = 0.5f;

// Walks the tree depth first, a parent before its children. An inactive object is not listed, but
// its children are still visited and listed if active themselves.
void CollectItems(engine::Transform* parent, std::vector<engine::Ref<engine::GameObject>>& items) {
    for (int i = 0; i < parent->childCount(); ++i) {
        engine::Transform* child = parent->GetChild(i);
        if (child->gameObject()->activeSelf()) items.emplace_back(child->gameObject());
        CollectItems(child, items);
    }
}

}  // namespace

void AppManager_ColorPicker::SetupDesignLayer(LenscoreManager& rig) {
    const Self self(this);
    DesignToolbarGetter::iSetupDesignToolbar(
        componentContainerT.Get(), rig.m_ComponentLayerT.Get(), rig.m_Preview ? rig.m_Preview->gameObject() : nullptr,
        [self] {
            if (self) self->EditCameraLayerComponents(false);
        },
        ResourcesManager::PrefabLoader::ID::DesignToolbar_Prefab);
    // The gizmo lays itself over the component canvas, which is laid out one frame after the rig.
    DrovDemoAnimation::WaitFrames(1, [self] {
        if (self) self->freeTransformHandler();
    });
}

// Creates the gizmo on first use and returns the same one while it exists. Its parent is the
// component canvas or, without one, this screen's own transform. Creation can fail, so callers
// must test for null.
DFreeTransformHandler* AppManager_ColorPicker::freeTransformHandler() {
    if (_freeTransformHandler) return _freeTransformHandler.Get();
    LenscoreManager* rig = lenscoreManager();
    engine::Transform* parent = rig && rig->m_ComponentCanvas ? rig->m_ComponentCanvas->transform() : transform();
    DFreeTransformHandler* gizmo = DFreeTransformHandler::Create(kDesignGizmoName, parent);
    if (!gizmo) return nullptr;
    _freeTransformHandler = gizmo;
    const Self self(this);
    const engine::Ref<DFreeTransformHandler> gizmoRef(gizmo);
    gizmo->SetOnDropInTrashBinCallback([self, gizmoRef](engine::GameObject* item) {
        if (!self || !gizmoRef) return;
        // Editing ends before the item is removed, so the gizmo does not keep hold of an object
        // that is going away.
        gizmoRef->FinishEditing(false);
        self->_ClearOnScreenItem(item);
    });
    gizmo->SetOnTrashBinButtonClickCallback([self] {
        if (self) self->ConfirmClearOnScreenItems();
    });
    gizmo->SetOnSetFreeTransformCallback([self](bool enabled, engine::RectTransform* rectT) {
        if (self) self->OnFreeTransformSet(enabled, rectT);
    });
    gizmo->SetOnFinishEditingCallback([self] {
        // While the GIF library is up the controls must stay hidden; OnGifToolbarClosed brings
        // them back later.
        if (self && !GifLibrary::IsShowing) self->_SetUIForParticularFeature(true, nullptr);
    });
    if (LenscoreCanvasCameraSwitch* canvasSwitch = LenscoreCanvasCameraSwitch::Instance()) {
        // In camera mode the gizmo does not open by itself; a tap asks first.
        canvasSwitch->m_OnBeforeEnableCamera = [gizmoRef] {
            if (!gizmoRef) return;
            gizmoRef->FinishEditing(false);
            gizmoRef->m_Enable = false;
        };
        canvasSwitch->m_OnAfterDisableCamera = [gizmoRef] {
            if (gizmoRef) gizmoRef->m_Enable = true;
        };
    }
    return gizmo;
}

// With enabled true the gizmo has opened on an item, and the controls make way. With false it has
// not: during a GIF recording a bubble may appear, and otherwise a tap leads to the question
// whether to edit.
void AppManager_ColorPicker::OnFreeTransformSet(bool enabled, engine::RectTransform* rectT) {
    if (enabled) {
        _SetUIForParticularFeature(false, nullptr);
        return;
    }
    if (IsGifRecording()) {
        const float now = engine::Time::time();
        // Limits the bubbles during a recording: after one at time 10, further taps show none
        // until the time has passed 14.
        if (now > _nextAllowShowBubbleTime_ftHandler) {
            _nextAllowShowBubbleTime_ftHandler = now + kRecordingBubbleInterval;
            DBubbleMessage::ShowBubble("LABEL_19", transform(), 3, 500, 0, true);
        }
        return;
    }
    // A finger that moved 100 or more counts as a drag, so no question is asked; 99 is still a
    // tap.
    if (TouchManager::FingerMoveDistance >= kTapMoveDistance) return;
    const Self self(this);
    const engine::Ref<engine::RectTransform> target(rectT);
    DDialog* dialog = DDialog::Create();
    dialog->Setup("", "LABEL_115", engine::TextAnchor::UpperCenter);
    dialog->AddButton("LABEL_Yes", DButton::Action([self, target](DButton*) {
        DFreeTransformHandler* gizmo = self ? self->freeTransformHandler() : nullptr;
        if (!gizmo || !target) return;
        // The gizmo has to be enabled before SetFreeTransform, since camera mode had switched it
        // off. The item was tested just above because it may have been removed while the dialog
        // was open.
        gizmo->m_Enable = true;
        gizmo->SetFreeTransform(target.Get(), gizmo->m_CanMove, gizmo->m_CanRotate, gizmo->m_CanScale);
    }));
    dialog->AddButton("LABEL_No");
    dialog->Show();
}

void AppManager_ColorPicker::ConfirmClearOnScreenItems() {
    const Self self(this);
    DDialog* dialog = DDialog::Create();
    dialog->Setup("", "LABEL_124", engine::TextAnchor::UpperCenter);
    dialog->AddButton("LABEL_Yes", DButton::Action([self](DButton*) {
        if (self) self->ClearOnScreenItems();
    }));
    dialog->AddButton("LABEL_No");
    dialog->Show();
}

// The gizmo lets go first, then the items are gathered, then removed. Removing them during the
// walk would shift the child indexes that CollectItems counts through.
void AppManager_ColorPicker::ClearOnScreenItems() {
    if (DFreeTransformHandler* gizmo = freeTransformHandler()) gizmo->FinishEditing(false);
    LenscoreManager* rig = lenscoreManager();
    if (!rig || !rig->m_ComponentLayerT) return;
    std::vector<engine::Ref<engine::GameObject>> items;
    CollectItems(rig->m_ComponentLayerT.Get(), items);
    // The list holds nested objects too, so removing a parent can take listed children with it;
    // the test skips those.
    for (const engine::Ref<engine::GameObject>& item : items)
        if (item) _ClearOnScreenItem(item.Get());
}

void AppManager_ColorPicker::_ClearOnScreenItem(engine::GameObject* targetUI) { DesignToolbar::RemoveItem(targetUI); }

void AppManager_ColorPicker::EditCameraLayerComponents(bool cameraSpace) {
    if (LenscoreCanvasCameraSwitch* canvasSwitch = LenscoreCanvasCameraSwitch::Instance())
        canvasSwitch->ForceSwitch(cameraSpace);
}

// Adds the GIF at the layer's centre, turned by the given degrees about z. Without a layer nothing
// is added and a warning is logged.
void AppManager_ColorPicker::AddGifToDesignLayer(const std::string& gifPath, float degrees) {
    LenscoreManager* rig = lenscoreManager();
    if (!rig || !rig->m_ComponentLayerT) {
        engine::Debug::LogWarning("[AppManager_ColorPicker] No design layer for " + gifPath);
        return;
    }
    DFreeTransformHandler* gizmo = freeTransformHandler();
    DesignToolbar::AddGifToTargetLayer(gifPath, rig->m_ComponentLayerT.Get(), {0, 0}, {0, 0, degrees}, gizmo);
    const engine::Ref<DFreeTransformHandler> gizmoRef(gizmo);
    // Centres the gizmo's target again after half a second. It acts on whatever the gizmo holds at
    // that time, and is skipped if there was no gizmo.
    DrovDemoAnimation::Wait(kCentreGalleryGifWait, [gizmoRef] {
        if (gizmoRef) gizmoRef->SetTargetUIPosition({0, 0});
    });
}

void AppManager_ColorPicker::HideDesignToolbar() { DesignToolbarGetter::iHideDesignToolbar(false); }

void AppManager_ColorPicker::ShowDesignToolbar() { DesignToolbarGetter::iShowDesignToolbar(true); }

void AppManager_ColorPicker::SetGifToolbarControlsVisible(bool show) {
    engine::GameObject* controls = isTakePhoto() ? m_EditBarGO.Get() : majorUIContainer.Get();
    if (controls) controls->SetActive(show);
}

// Reuses the library if there is one and otherwise builds it and wires its callbacks. Showing it
// also hides the mode's controls and leaves camera mode.
void AppManager_ColorPicker::ShowGifToolbar(const std::string&) {
    // A changed column count cannot be applied to the existing library, so that one is destroyed.
    // Clearing the field makes the code below build a new one.
    if (_gifToolbarColumnValueChanged && _gifToolbar) {
        SetGifToolbarControlsVisible(true);
        _gifToolbarColumnValueChanged = false;
        ShowLoopkitPanel();
        Destroy(_gifToolbar->gameObject());
        _gifToolbar = nullptr;
    }
    SetGifToolbarControlsVisible(false);
    EditCameraLayerComponents(false);
    if (_gifToolbar) {
        _gifToolbar->ShowToolbar(false);
        return;
    }
    GifLibrary* toolbar = GifLibrary::Create(nullptr, true);
    if (!toolbar) return;
    _gifToolbar = toolbar;
    toolbar->m_MinCanvasSortOrder = 10;
    // The casts keep the division from dropping the fraction. A 1080 by 2400 screen gives 2.22 and
    // keeps the minimum columns; 768 by 1024 gives 1.33, below 1.58, and gets one more.
    const float ratio = static_cast<float>(engine::Screen::height()) / static_cast<float>(engine::Screen::width());
    const int minColumns = toolbar->m_MinColumnCount + (ratio < kWideScreenRatio ? 1 : 0);
    const Self self(this);
    toolbar->Setup(0, 0, minColumns, [self] {
        if (self) self->OnGifToolbarClosed();
    });
    toolbar->SetQuitButton("hide");
    toolbar->ShowToolbar(false);
    toolbar->SetOnGalleryGifSelectCallback([self](const std::string& filePath, engine::Transform*) {
        if (!self) return;
        const float angle = DUIOrientation::DeviceOrientationToAngle(engine::Screen::deviceOrientation());
        // An angle of -1 means the orientation has none to offer, so the GIF is added upright.
        self->AddGifToDesignLayer(filePath, angle == -1 ? 0 : angle);
    });
    toolbar->SetOnGifDragAndDropCallback([self](GifDisplayItem* gifItem, const GifLibrarySearchCard*) {
        if (self && gifItem) self->OnGifDroppedFromToolbar(*gifItem);
    });
    toolbar->m_CanDragGif = true;
}

// Restores the controls that fit the current mode. Editing is finished before camera mode returns,
// which disables the gizmo.
void AppManager_ColorPicker::OnGifToolbarClosed() {
    if (isTakePhoto()) {
        if (m_EditBarGO) m_EditBarGO->SetActive(true);
    } else {
        if (majorUIContainer) majorUIContainer->SetActive(true);
        ShowLoopkitPanel();
    }
    if (DFreeTransformHandler* gizmo = freeTransformHandler()) gizmo->FinishEditing(false);
    EditCameraLayerComponents(true);
}

void AppManager_ColorPicker::OnGifDroppedFromToolbar(GifDisplayItem& gifItem) {
    LenscoreManager* rig = lenscoreManager();
    DFreeTransformHandler* gizmo = freeTransformHandler();
    if (!rig || !rig->m_ComponentLayerT || !rig->m_Preview || !gizmo) return;
    // A drop outside the live preview, or on a panel over it, adds nothing.
    if (!gizmo->CheckRaycast(rig->m_Preview->gameObject(), false, false)) return;
    // The pointer is converted to the layer's own coordinates, so the GIF lands where the finger
    // let go. It also keeps the rotation the dragged item had.
    const engine::Vector3 position = RectTransformUtil::MousePointToAnchoredPosition(rig->m_ComponentLayerT.Get());
    DesignToolbar::AddGifToTargetLayer(gifItem.m_FullsizePath, rig->m_ComponentLayerT.Get(), {position.x, position.y},
                                       gifItem.transform()->eulerAngles(), gizmo, &gifItem);
}
