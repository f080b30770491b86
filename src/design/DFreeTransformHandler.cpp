// The gizmo's registry, opening, finishing and item controls.
#include "design/DFreeTransformHandler.h"

#include <cmath>

#include "design/DFreeTransformTarget.h"
#include "design/toolbar/DesignToolbarGetter.h"
#include "engine/AsciiCase.h"
#include "engine/Debug.h"
#include "engine/Mathf.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Waits.h"
#include "engine/input/Input.h"
#include "foundation/Locale.h"
#include "foundation/ResourcesManager/PrefabLoader.h"
#include "gifrecords/GifDisplayItem.h"
#include "ui/DBlockLayerComponent.h"
#include "ui/DDialog.h"
#include "ui/UIRaycast.h"

using ResourcesManager::PrefabLoader;

namespace {

// Puts one design item into an editing frame and later returns it to its layer. Create or Get
// supplies a gizmo from the shared name registry, then SetFreeTransform moves the item into the
// container, records its size and parts, wires the handles and picks buttons by the item's name
// prefix. The colour, flip and size methods work on that recorded item, so they do nothing before
// one is set. FinishEditing reverses the move, clears the item, tells the listener and hides the
// gizmo. SendToBack reaches it through a question dialog.
bool HasPrefix(const std::string& name, std::string_view prefix) { return engine::AsciiCase::StartsWith(name, prefix); }

// Switches the parent object when there is one, so whatever else sits under that parent shows or
// hides with the control.
void SetControlVisible(engine::Component* control, bool visible) {
    if (!control) return;
    engine::Transform* parent = control->transform()->parent();
    (parent ? parent->gameObject() : control->gameObject())->SetActive(visible);
}

}  // namespace

DFreeTransformHandler* DFreeTransformHandler::Create(const std::string& uniqueHandlerName, engine::Transform* parent) {
    auto found = _handlers.find(uniqueHandlerName);
    // A registered name whose reference has gone empty falls through, and its entry is overwritten
    // with the new gizmo below.
    if (found != _handlers.end() && found->second) {
        engine::Debug::LogWarning("A DFreeTransformHandler with the same name already exists: " + uniqueHandlerName);
        // The existing gizmo comes back as it stands; the parent passed in is not applied to it.
        return found->second.Get();
    }
    auto* handler = PrefabLoader::Load<DFreeTransformHandler>(PrefabLoader::ID::DFreeTransformHandler_Prefab, parent);
    if (!handler) return nullptr;
    handler->m_HandlerName = uniqueHandlerName;
    handler->gameObject()->Name(uniqueHandlerName);
    _handlers[uniqueHandlerName] = handler;
    return handler;
}

DFreeTransformHandler* DFreeTransformHandler::Get(const std::string& handlerName) {
    auto found = _handlers.find(handlerName);
    return found == _handlers.end() ? nullptr : found->second.Get();
}

// Drops only the registry's entries and makes no call on the gizmos. A name used before can then
// be created afresh.
void DFreeTransformHandler::ClearDictionaryOnAppStart() { _handlers = {}; }

// Looked up on first use and cached. The cast is unchecked, so the gizmo must sit on an object
// whose transform is a RectTransform.
engine::RectTransform* DFreeTransformHandler::m_RectTransform() {
    if (!_rt) _rt = static_cast<engine::RectTransform*>(transform());
    return _rt.Get();
}

engine::RectTransform* DFreeTransformHandler::FrameRT() const {
    return m_EditingFrame ? m_EditingFrame->rectTransform() : nullptr;
}

void DFreeTransformHandler::Awake() {
    SetFreeTransform(m_TargetUIRectT.Get(), m_CanMove, m_CanRotate, m_CanScale);
    PutHandleAtRest();
    if (m_EditingFrame) {
        _editingFrameDraggable = m_EditingFrame->gameObject()->GetComponent<DDraggableUIAdvanced>();
        engine::Ref<DFreeTransformHandler> self(this);
        if (_editingFrameDraggable)
            _editingFrameDraggable->SetOnDragCompleteCallback([self](bool isDragAndDrop) {
                if (self) self->OnFrameDragComplete(isDragAndDrop);
            });
    }
    // Whatever the call above did, the gizmo ends Awake hidden; a later SetFreeTransform shows it
    // again.
    gameObject()->SetActive(false);
}

void DFreeTransformHandler::SetFreeTransform(engine::RectTransform* targetUIRectT, bool canMove, bool canRotate,
                                             bool canScale) {
    if (_twoFingerTouched) {
        _twoFingerTouched = false;  // a refusal during a pinch only ends the pinch
        return;
    }
    if (!m_Enable) {
        // A disabled gizmo reports the refusal with false, while the lock-out and a null target
        // below return without a callback.
        if (_onSetFreeTransform) _onSetFreeTransform(false, targetUIRectT);
        return;
    }
    // The short lock-out after a pinch keeps the lifting fingers from picking an item; nobody is
    // told, as nothing was switched off.
    if (engine::Time::time() < _NextUpdateTime) return;
    if (!targetUIRectT) return;
    engine::RectTransform* frame = FrameRT();
    engine::RectTransform* container = m_TargetUIContainerRectT.Get();
    // Checked before anything is changed, so a failure here leaves the item with its parent, tag
    // and size.
    if (!frame || !container) {
        engine::Debug::LogError("[DFreeTransformHandler] the template has no editing frame or container");
        return;
    }
    targetUIRectT->gameObject()->tag(m_EnableUIOrientation ? "DUIOrientation" : "Untagged");
    // Read before any reparenting, because the item is later zeroed inside the container and the
    // frame takes over this position.
    const engine::Vector2 p0 = targetUIRectT->anchoredPosition();

    gameObject()->SetActive(true);
    ShowHandle(m_CanRotate);
    // The frame takes the item's world rotation, and the item gets the same one back after
    // reparenting, so the two start aligned and Rotate needs to turn only the frame.
    frame->rotation(targetUIRectT->rotation());
    _text = targetUIRectT->gameObject()->GetComponent<engine::Text>();
    _image = targetUIRectT->gameObject()->GetComponent<engine::Image>();
    _rawImage = targetUIRectT->gameObject()->GetComponent<engine::RawImage>();
    _isText = static_cast<bool>(_text);
    if (_text) _originFontSize = _text->fontSize();

    bool placeInFrame = true;
    // When locked, the gizmo stays where it is and the item comes to it, with its own parent
    // remembered. Otherwise the gizmo moves under the item's parent, and FinishEditing later uses
    // the gizmo's parent as the layer.
    if (m_LockParentTransform) {
        m_TargetUIRectT = targetUIRectT;
        _sizeDelta = targetUIRectT->sizeDelta();
        // An item already in the container keeps the parent recorded earlier; recording the
        // container would make FinishEditing return the item to the gizmo itself.
        if (targetUIRectT->parent() != container) _targetUIOriginParent = targetUIRectT->parent();
        m_RectTransform()->offsetMin({0, 0});
        m_RectTransform()->offsetMax({0, 0});
        targetUIRectT->SetParent(transform(), true);
    } else if (targetUIRectT->parent() == container) {
        placeInFrame = false;
    } else {
        m_TargetUIRectT = targetUIRectT;
        _sizeDelta = targetUIRectT->sizeDelta();
        transform()->SetParent(targetUIRectT->parent(), false);
        m_RectTransform()->offsetMin({0, 0});
        m_RectTransform()->offsetMax({0, 0});
    }
    if (placeInFrame) {
        // Factors of 1 only clamp, so an item outside the limits changes size as soon as it is
        // picked.
        targetUIRectT->sizeDelta(SizeLimit(_sizeDelta, 1, 1));
        const engine::Quaternion worldRotation = targetUIRectT->rotation();
        targetUIRectT->SetParent(container, false);
        targetUIRectT->rotation(worldRotation);
        targetUIRectT->anchoredPosition({0, 0});
        frame->anchoredPosition(p0);
    }
    // The frame is sized one frame later from the size the item has by then. SetFrameToItemSize
    // checks the item again, since the edit may have finished in between.
    StartRoutine(SetFrameSizeNextFrame());
    // Resets the scale but keeps a horizontal flip: an x scale of -2.5 becomes -1, and 0.8 becomes
    // 1.
    targetUIRectT->localScale({targetUIRectT->localScale().x > 0 ? 1.0f : -1.0f, 1, 1});
    m_CanRotate = canRotate;
    m_CanMove = canMove;
    m_CanScale = canScale;
    WireHandles();
    SetButtonsByItemName(targetUIRectT->gameObject()->Name());
    // Told last, so a listener finds the item, the permissions, the handles and the buttons
    // already set; only the frame's size is still to come.
    if (_onSetFreeTransform) _onSetFreeTransform(true, targetUIRectT);
}

engine::Routine DFreeTransformHandler::SetFrameSizeNextFrame() {
    co_await engine::NextFrame{};
    SetFrameToItemSize();
}

void DFreeTransformHandler::SetFrameToItemSize() {
    engine::RectTransform* frame = FrameRT();
    if (frame && m_TargetUIRectT)
        frame->sizeDelta(m_TargetUIRectT->sizeDelta() + engine::Vector2{kFramePadding, kFramePadding});
}

// Needs m_TargetUIRectT set first, as the GIF branch reads it. A name with none of these prefixes
// leaves the buttons as the previous item had them.
void DFreeTransformHandler::SetButtonsByItemName(const std::string& itemName) {
    if (HasPrefix(itemName, "Gif-")) {
        ShowGifControlsOf(m_TargetUIRectT.Get());
        SetButtons(true, true, true, false, true,
                   m_TargetUIRectT && m_TargetUIRectT->gameObject()->GetComponent<GifDisplayItem>());
    } else if (HasPrefix(itemName, "Shape-")) {
        SetButtons(true, false, false, false, true, false);
    } else if (HasPrefix(itemName, "Text-")) {
        SetButtons(false, false, false, true, true, false);
    } else if (HasPrefix(itemName, "Pic-")) {
        SetButtons(true, false, false, false, true, false);
    }
}

void DFreeTransformHandler::SetButtons(bool flip, bool reverse, bool playControl, bool textEditing, bool sendToBack,
                                       bool switchUrl) {
    SetControlVisible(m_ButtonSendToBack.Get(), sendToBack);
    SetControlVisible(m_ToggleThisGifPlayControl.Get(), playControl);
    SetControlVisible(m_ToggleThisGifPlayReverse.Get(), reverse);
    SetControlVisible(m_ToggleTextEditing.Get(), textEditing);
    SetControlVisible(m_ButtonFlipHorizontal.Get(), flip);
    SetControlVisible(m_ButtonSwitchGifUrl.Get(), switchUrl);
    for (const auto& container : m_TextEditButtonContainers)
        if (container) container->SetActive(textEditing);
}

void DFreeTransformHandler::FinishEditing(bool sendToBack) {
    engine::RectTransform* item = m_TargetUIRectT.Get();
    // With no item there is nothing to put back and the listener is not called, so a repeated call
    // has no effect.
    if (!item) return;
    engine::RectTransform* frame = FrameRT();
    // An item that has been moved out of the container keeps its place, and sendToBack is then
    // ignored too.
    if (item->parent() == m_TargetUIContainerRectT.Get()) {
        engine::Transform* layer = nullptr;
        if (m_LockParentTransform && _targetUIOriginParent) {
            layer = _targetUIOriginParent.Get();
            // The counterpart of p0 in SetFreeTransform: the item sat at (0, 0) while the frame
            // carried its position. An item picked at (120, 40) whose frame was dragged to (200,
            // 40) goes back at (200, 40).
            const engine::Vector2 p = frame ? frame->anchoredPosition() : engine::Vector2{0, 0};
            // Saved before the reparenting and written back after it, so a flip survives the
            // change of parent.
            const engine::Vector3 s = item->localScale();
            item->SetParent(layer, true);
            item->anchoredPosition(p);
            item->localPosition({item->localPosition().x, item->localPosition().y, 0});
            item->localScale(s);
        } else {
            layer = transform()->parent();
            item->SetParent(layer, true);
        }
        // Only the item moves: the other items of the layer keep their order above it.
        if (sendToBack && layer) item->SetAsFirstSibling();
    }
    // A text item left empty is removed instead of staying in the layer as an object nobody can
    // see.
    if (_text && _text->text().empty()) Destroy(item->gameObject());
    if (m_ToggleTextEditing) m_ToggleTextEditing->SetToggle(false);
    // Cleared before the GIF toggles are set, so nothing that runs from them can reach the
    // finished item through this field.
    m_TargetUIRectT = nullptr;
    if (m_ToggleThisGifPlayControl) m_ToggleThisGifPlayControl->SetToggle(true);
    if (m_ToggleThisGifPlayReverse) m_ToggleThisGifPlayReverse->SetToggle(true);
    engine::Ref<DFreeTransformHandler> self(this);
    if (_onFinishEditing) _onFinishEditing();
    // The listener may destroy the gizmo, so the reference is tested before its object is used.
    if (self) gameObject()->SetActive(false);
}

bool DFreeTransformHandler::CheckRaycast(engine::GameObject* target, bool checkFirstHitOnly, bool ignoreBlockLayer) {
    const engine::Vector3 pointer = engine::Input::mousePosition();
    UIRaycast::At({pointer.x, pointer.y}, cursor, objectsHit);
    for (const engine::RaycastResult& hit : objectsHit) {
        engine::GameObject* go = hit.gameObject;
        if (!go) continue;
        // Tested before the target, so a hit that carries the blocking component ends the search
        // even when it is the target itself.
        if (!ignoreBlockLayer && go->GetComponent<DBlockLayerComponent>()) return false;
        if (go == target) return true;
        // With checkFirstHitOnly the first hit that has an object decides alone; otherwise the
        // target may lie beneath other hits.
        if (checkFirstHitOnly) return false;
    }
    return false;
}

// The first entry wins when names repeat. The pointer leads into m_SideBarButtons, so it must not
// be kept across a change of that list.
const DFreeTransformHandler::SideBarButton* DFreeTransformHandler::GetSideBarButton(const std::string& name) const {
    for (const SideBarButton& entry : m_SideBarButtons)
        if (entry.name == name) return &entry;
    return nullptr;
}

void DFreeTransformHandler::SetTargetUIColor(engine::Color color) {
    if (!m_TargetUIRectT) return;
    if (_text) _text->color(color);
    if (_image) _image->color(color);
    if (_rawImage) _rawImage->color(color);
}

void DFreeTransformHandler::SetTargetUIPosition(engine::Vector2 anchoredPosition) {
    // Moves the frame and not the item, whose own position stays (0, 0) in the container;
    // FinishEditing hands the frame's position on to it in locked mode.
    if (m_Enable && FrameRT()) FrameRT()->anchoredPosition(anchoredPosition);
}

void DFreeTransformHandler::FlipTargetUIHorizontal() {
    if (!m_TargetUIRectT) return;
    engine::Vector3 scale = m_TargetUIRectT->localScale();
    m_TargetUIRectT->localScale({-scale.x, scale.y, scale.z});
}

void DFreeTransformHandler::SendToBack() {
    if (!m_TargetUIRectT) return;
    // The toolbar steps aside while the question is open.
    const bool handleToolbar = m_HandleDesignToolbar;
    if (handleToolbar) DesignToolbarGetter::iHideDesignToolbar(false);
    DDialog* dialog = DDialog::Create(transform()->parent());
    if (!dialog) {
        if (handleToolbar) DesignToolbarGetter::iShowDesignToolbar(true);
        return;
    }
    dialog->Setup("", Locale::t("LABEL_118"), engine::TextAnchor::UpperCenter);
    engine::Ref<DFreeTransformHandler> self(this);
    // The toolbar switch was copied when the question opened, so the toolbar comes back even if
    // the gizmo is gone or its setting has changed by the time of the answer.
    dialog->AddButton(Locale::t("LABEL_Yes"), DButton::Action([self, handleToolbar](DButton*) {
                          if (self) self->FinishEditing(true);
                          if (handleToolbar) DesignToolbarGetter::iShowDesignToolbar(true);
                      }));
    dialog->AddButton(Locale::t("LABEL_No"), DButton::Action([handleToolbar](DButton*) {
                          if (handleToolbar) DesignToolbarGetter::iShowDesignToolbar(true);
                      }));
    dialog->Show();
}

void DFreeTransformHandler::SetNativeImageSize() {
    if (!m_Enable || !m_TargetUIRectT) return;
    if (_image) _image->SetNativeSize();
    else if (_rawImage) _rawImage->SetNativeSize();
    // The native size may break the limits, so it is clamped before the frame is fitted around it.
    m_TargetUIRectT->sizeDelta(SizeLimit(m_TargetUIRectT->sizeDelta(), 1, 1));
    SetFrameToItemSize();
    KeepEditingTargetInEditArea();
}

void DFreeTransformHandler::KeepEditingTargetInEditArea() {
    engine::RectTransform* frame = FrameRT();
    if (!frame) return;
    const engine::Vector2 area = m_RectTransform()->rect().size();
    const engine::Vector2 at = frame->anchoredPosition();
    // Holds the frame's position within half the gizmo's size either way: in an 800 by 600 area, x
    // stays between -400 and 400 and y between -300 and 300. Only the position is clamped, so part
    // of a large item may still reach past the edge.
    frame->anchoredPosition({engine::Mathf::Clamp(at.x, -area.x / 2, area.x / 2),
                             engine::Mathf::Clamp(at.y, -area.y / 2, area.y / 2)});
}

void DFreeTransformHandler::OnTrashBinButtonClick() {
    if (_onTrashBinButtonClick) _onTrashBinButtonClick();
}

// Gives the direction of the line from vec1 to vec2 against the x axis, not the angle between two
// vectors. Unsigned results are moved up by a full turn when negative: from (0, 0) to (0, -1) is
// -90 degrees signed and 270 unsigned.
float DFreeTransformHandler::AngleInRad(engine::Vector3 vec1, engine::Vector3 vec2, bool isSigned) {
    float angle = std::atan2(vec2.y - vec1.y, vec2.x - vec1.x);
    if (!isSigned && angle < 0) angle += 2 * engine::Mathf::PI;
    return angle;
}

float DFreeTransformHandler::AngleInDeg(engine::Vector3 vec1, engine::Vector3 vec2, bool isSigned) {
    return AngleInRad(vec1, vec2, isSigned) * engine::Mathf::Rad2Deg;
}
