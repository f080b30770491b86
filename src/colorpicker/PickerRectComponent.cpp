/*
 * Runs the square that samples a colour: dragging a handle sizes it, guide buttons confirm or
 * cancel, and a save group stores the sample. The TintPicker holds the size, the enabled and
 * paused flags and the sample; this component changes them through it and follows them in Update.
 * Start wires the buttons and the sample callback. Confirm, cancel and save act on the picker
 * before calling the owner's callback, while a click on the square calls the owner first. Delayed
 * callbacks hold a Ref and test it, as their target may be gone by then.
 */
#include "colorpicker/PickerRectComponent.h"

#include <algorithm>
#include <cmath>

#include "colorpicker/TintPicker.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "foundation/UnifyInputUtil.h"
#include "ui/DrovDemoControl.h"
#include "ui/UIRaycast.h"

using Drov::Util::UnifyInputUtil;

namespace {

// Where the size read-out sits from the square when it is shown above or below it.
constexpr float kSizeTextOffset = 80;

// Both overloads skip null, so callers need not test parts that a template leaves out.
void SetActive(engine::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}

void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

}  // namespace

int PickerRectComponent::SizeForHandleDistance(int d) const {
    // Turns the handle's distance from the square into a capture size; short distances give the
    // minimum. If the threshold were 50, the ratio 0.5 and the step 10, a distance of 153 within
    // the limits would give 103 / 0.5 = 206, rounded up to 210.
    if (!(d >= m_MinRange && d > m_MinCaptureSize)) return m_MinCaptureSize;
    const float l = static_cast<float>(d - m_MinThreshold) / m_DragSizeRatio;
    // Compared as a float, before the cast, so a very large quotient never reaches the conversion
    // to int.
    if (l >= static_cast<float>(m_MaxCaptureSize)) return m_MaxCaptureSize;
    int size = std::clamp(static_cast<int>(l), m_MinCaptureSize, m_MaxCaptureSize);
    if (m_CaptureSizeStep > 0 && size % m_CaptureSizeStep != 0) size += m_CaptureSizeStep - size % m_CaptureSizeStep;
    return size;
}

void PickerRectComponent::Start() {
    // Without a picker that has a rectangle, the whole row is hidden and nothing below is wired.
    if (!m_ColorPicker || !m_ColorPicker->hasPickerRect) {
        TogglePickerRect(false);
        return;
    }
    if (img_RectSizeHandle) {
        // Must precede the lookup on the next line, which expects the component to be there.
        DDraggableUI::SetDraggable(img_RectSizeHandle->gameObject(), true);
        _draggableHandle = img_RectSizeHandle->GetComponent<DDraggableUI>();
    }
    if (btn_RectButton) {
        _rectButtonTransform = dynamic_cast<engine::RectTransform*>(btn_RectButton->transform());
        // The resting size is kept because the pulse multiplies it; scaling the current size
        // instead would shrink the button further on each step.
        if (_rectButtonTransform) _rectButtonSize = _rectButtonTransform->sizeDelta();
    }
    engine::Ref<PickerRectComponent> self(this);
    // Pulses the button between its full size and 0.8 of it, so 200 goes to 160 and back. It
    // repeats until OnDestroy kills it, which is why the control is kept.
    _animControl = DrovDemoAnimation::FloatTo(
        1, 0.8f, 0.3f,
        [self](float value) {
            if (self && self->_rectButtonTransform) self->_rectButtonTransform->sizeDelta(self->_rectButtonSize * value);
        },
        DrovDemoAnimation::LoopType::PingPong);

    m_ColorPicker->SetPickerRectSize(m_ColorPicker->pickRectSize, 0);
    if (txt_ShowRectSize) txt_ShowRectSize->text(std::to_string(m_ColorPicker->pickRectSize));
    if (btn_RectButton) btn_RectButton->onClick().AddListener([self] {
        if (self) self->PickerRectClicked();
    });
    if (btn_SavePicked) {
        // Stays off until a sample has arrived and its save group has finished growing.
        btn_SavePicked->interactable(false);
        btn_SavePicked->onClick().AddListener([self] {
            if (self) self->SaveCurrentTexture();
        });
    }
    SetActive(m_SaveContainer, false);
    // Runs when a sample has been taken: the guide goes and the handle returns, whatever the file
    // format. The save group appears only when the format is not NONE.
    m_ColorPicker->AddOnPickedSampleTextureCallback([self](engine::Texture2D*, engine::Color) {
        // The panel may call this during the moment before a closed panel goes: only a live row acts.
        if (!self) return;
        self->ShowGuide(false);
        self->ShowHandle(true);
        if (!self->m_ColorPicker || self->m_ColorPicker->saveFileFormat == TintPicker::SaveFileFormat::NONE) return;
        if (!self->m_SaveContainer) return;
        self->m_SaveContainer->SetActive(true);
        DrovDemoAnimation::Scale(self->m_SaveContainer.Get(), {0, 0, 0}, {1, 1, 1}, 0.2f, DrovDemoAnimation::LoopType::None,
                                 [self] {
                                     // Enabled at the end of the animation, so a press while the
                                     // group is still growing saves nothing.
                                     if (self && self->btn_SavePicked) self->btn_SavePicked->interactable(true);
                                 });
    });
    if (m_GuideContainer) {
        if (btn_OK) btn_OK->onClick().AddListener([self] {
            if (self) self->ConfrimButtonClicked();
        });
        if (btn_Cancel) btn_Cancel->onClick().AddListener([self] {
            if (self) self->CancelButtonClicked();
        });
    }
    if (btn_PickedTexture) btn_PickedTexture->onClick().AddListener([self] {
        if (self) self->PickedTextureClicked();
    });
    ShowGuide(false);
    // Placed in screen pixels, so the canvas must have its scale first.
    engine::Canvas::ForceUpdateCanvases();
    PlaceHandle(1, 1);
}

void PickerRectComponent::OnDestroy() {
    // The pulse is run by the animation system, so it is told to stop here.
    if (_animControl) _animControl->m_State = DrovDemoControl::State::Kill;
}

// The arguments are signs that choose a corner: with an offset of 120, (1, -1) puts the handle 120
// pixels right of the square's position and 120 below it. Depth is kept.
void PickerRectComponent::PlaceHandle(float sx, float sy) {
    if (!img_RectSizeHandle || !_rectButtonTransform) return;
    const engine::Vector3 at = _rectButtonTransform->position();
    const float offset = static_cast<float>(_handlePosOffset);
    img_RectSizeHandle->transform()->position({at.x + sx * offset, at.y + sy * offset, at.z});
}

void PickerRectComponent::PlaceSizeText(bool above) {
    if (!txt_ShowRectSize) return;
    engine::RectTransform* rt = txt_ShowRectSize->rectTransform();
    // Anchors the read-out to the middle of the top or bottom edge, then moves it outwards from
    // that edge.
    rt->anchorMin({0.5f, above ? 1.0f : 0.0f});
    rt->anchorMax({0.5f, above ? 1.0f : 0.0f});
    rt->anchoredPosition({0, above ? kSizeTextOffset : -kSizeTextOffset});
}

void PickerRectComponent::ShowGuide(bool visible) { SetActive(m_GuideContainer, visible); }
void PickerRectComponent::ShowHandle(bool visible) { SetActive(img_RectSizeHandle.Get(), visible); }

void PickerRectComponent::Update() {
    if (!m_ColorPicker) return;
    if (_draggableHandle && _rectButtonTransform) {
        // Three cases: a dragged handle sets the size; otherwise, with the rectangle picker on,
        // the handle follows the square; and once both have ended, handle and read-out go back to
        // their resting places.
        if (_draggableHandle->dragging()) {
            _previousFrameDragged = true;
            const engine::Vector3 a = img_RectSizeHandle->transform()->position();
            const engine::Vector3 b = _rectButtonTransform->position();
            // The straight distance between the two positions, with the fraction dropped.
            const int d = static_cast<int>(std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y)));
            const int size = SizeForHandleDistance(d);
            m_ColorPicker->SetPickerRectSize(size, 0);
            if (txt_ShowRectSize) txt_ShowRectSize->text(std::to_string(size));
        } else if (m_ColorPicker->enableRectPicker) {
            _previousFrameDragged = true;
            // The button's own position stands in when there is no capture area.
            const engine::Vector3 area = img_CaptureArea ? img_CaptureArea->transform()->position() : _rectButtonTransform->position();
            const engine::Vector3 panel = m_ColorPicker->transform()->position();
            // The handle goes to the side facing the panel's position: a square to the left of it
            // or level with it gets the handle on its right. The difference is cut to whole
            // pixels, so 0.7 to the right still counts as level.
            const float sx = static_cast<int>(area.x - panel.x) <= 0 ? 1.0f : -1.0f;
            const float sy = static_cast<int>(area.y - panel.y) <= 0 ? 1.0f : -1.0f;
            PlaceHandle(sx, sy);
            // The read-out follows the same idea: above a square in the lower part, below one in
            // the upper part.
            PlaceSizeText(area.y <= panel.y);
        } else if (_previousFrameDragged) {
            // Cleared so that the reset runs once and not in every idle frame.
            _previousFrameDragged = false;
            PlaceHandle(1, 1);
            PlaceSizeText(true);
        }
    }
    // Compared each frame because the picker's size can change by other ways than this handle. The
    // new offset takes effect the next time the handle is placed.
    if (_pickRectSize != m_ColorPicker->pickRectSize) {
        _pickRectSize = m_ColorPicker->pickRectSize;
        const int handleWidth = img_RectSizeHandle ? static_cast<int>(img_RectSizeHandle->rectTransform()->rect().width) : 0;
        // Half the square plus a quarter of the handle: a handle 80 wide and a square of 200 give
        // 20 + 100 = 120. The minimum keeps the handle clear of a small square.
        _handlePosOffset = std::max(_minHandlePosOffset, handleWidth / 4 + _pickRectSize / 2);
    }
}

void PickerRectComponent::PickerRectClicked() {
    // Called first, since the owner may switch the rectangle picker on or off in it.
    if (m_OnPickerRectClicked) m_OnPickerRectClicked();
    if (!m_GuideContainer) return;
    ShowGuide(false);
    ShowHandle(false);
    engine::Ref<PickerRectComponent> self(this);
    // The flag is read one frame later, after this click has been handled. The guide then returns
    // only if the picker is on, the handle in either case.
    DrovDemoAnimation::WaitFrames(1, [self] {
        if (!self) return;
        self->ShowGuide(self->m_ColorPicker && self->m_ColorPicker->enableRectPicker);
        self->ShowHandle(true);
    });
}

void PickerRectComponent::PickedTextureClicked() {
    if (m_OnPickedTextureClicked) m_OnPickedTextureClicked();
}

void PickerRectComponent::ConfrimButtonClicked() {
    // Guide and handle are hidden before the colour is read. The handle comes back through the
    // sample callback set in Start.
    ShowGuide(false);
    ShowHandle(false);
    if (m_ColorPicker) m_ColorPicker->ReadColorFromRectPicker();
    if (m_OnConfirmButtonClicked) m_OnConfirmButtonClicked();
}

void PickerRectComponent::CancelButtonClicked() {
    // Unlike confirming, this leaves the handle as it is.
    ShowGuide(false);
    if (m_ColorPicker) m_ColorPicker->CancelReadColorFromRectPicker();
    if (m_OnCancelButtonClicked) m_OnCancelButtonClicked();
}

void PickerRectComponent::SaveCurrentTexture() {
    // Saving needs both a sample and a file format; without either the click changes nothing.
    if (!m_ColorPicker || !m_ColorPicker->readTex || m_ColorPicker->saveFileFormat == TintPicker::SaveFileFormat::NONE) return;
    // Turned off at once so that a second press cannot save the same sample again; the next sample
    // turns it back on.
    if (btn_SavePicked) btn_SavePicked->interactable(false);
    if (m_SaveContainer) {
        // The animation holds the group itself, so hiding it does not depend on this component
        // still being there.
        engine::Ref<engine::GameObject> group = m_SaveContainer;
        DrovDemoAnimation::Scale(group.Get(), {1, 1, 1}, {0, 0, 0}, 0.2f, DrovDemoAnimation::LoopType::None, [group] {
            if (group) group->SetActive(false);
        });
    }
    // Held before saving, so the owner's callback gets this sample even if saving changes the
    // picker's readTex.
    engine::Ref<engine::Texture2D> sample = m_ColorPicker->readTex;
    m_ColorPicker->SaveCurrentColorSample();
    if (m_OnSaveTexture) m_OnSaveTexture(sample.Get());
}

void PickerRectComponent::TogglePickerRect(bool isEnabled) {
    SetActive(img_ShowPickedTexture.Get(), isEnabled);
    SetActive(btn_SavePicked.Get(), isEnabled);
    SetActive(btn_PickedTexture.Get(), isEnabled);
    // With the format NONE, or with no picker, the save group keeps the state it had.
    if (m_ColorPicker && m_ColorPicker->saveFileFormat != TintPicker::SaveFileFormat::NONE) SetActive(m_SaveContainer, isEnabled);
    SetActive(m_DisplayTextureContainer, isEnabled);
    SetActive(img_RectSizeHandle.Get(), isEnabled);
    SetActive(btn_RectButton.Get(), isEnabled);
    SetActive(img_CaptureArea.Get(), isEnabled);
    SetActive(txt_ShowRectSize.Get(), isEnabled);
    SetActive(txt_ButtonMessage.Get(), isEnabled);
    SetActive(m_GuideContainer, isEnabled);
    // The component's own object goes last, after its parts have been switched.
    gameObject()->SetActive(isEnabled);
}

// Pauses the picker when the given kind of touch happens in this frame and lands on one of the
// listed objects.
void PickerRectComponent::CheckPickerPause(PickerPauseEventType eventType) {
    if (!m_ColorPicker) return;
    bool happened = false;
    switch (eventType) {
        case PickerPauseEventType::OnTouchUp: happened = UnifyInputUtil::WasTouchOrMouseReleased(); break;
        case PickerPauseEventType::OnTouchDown: happened = UnifyInputUtil::WasTouchOrMousePressed(); break;
        case PickerPauseEventType::OnTouching: happened = UnifyInputUtil::IsTouchOrMousePressed(); break;
    }
    if (!happened) return;
    const engine::Vector3 pointer = UnifyInputUtil::GetCursorPosition();
    UIRaycast::At({pointer.x, pointer.y}, cursor, objectsHit);
    if (objectsHit.empty()) return;
    // Only the first hit counts, so a listed object covered by another one does not pause the
    // picker.
    engine::Ref<engine::GameObject> top(objectsHit.front().gameObject);
    if (std::find(m_PickerPauseObjects.begin(), m_PickerPauseObjects.end(), top) == m_PickerPauseObjects.end()) return;
    m_ColorPicker->isPaused = true;
    // Below 1 the pause is not ended here; with 3 the picker resumes after three frames.
    if (m_PickerPauseFrameNum < 1) return;
    // Resuming needs the picker alone, so it still happens if this component has gone in the
    // meantime.
    engine::Ref<TintPicker> picker = m_ColorPicker;
    DrovDemoAnimation::WaitFrames(m_PickerPauseFrameNum, [picker] {
        if (picker) picker->isPaused = false;
    });
}
