/*
 * Turns a click or a call into a selection: OnButtonClick records the button, places or slides the
 * marker and plays the cue, and the end of a slide reaches OnSelectComplete. Start attaches
 * OnButtonClick to each button and then makes the initial selection. The variants with a click
 * event run OnButtonClick directly and then raise the event, so once the listeners are attached
 * the step runs twice.
 */
#include "ui/DSlideButton.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "ui/AudioPlayer.h"
#include "ui/DrovDemoAnimation.h"

engine::Button* DSlideButton::At(int index) const {
    return index >= 0 && index < static_cast<int>(buttons.size()) ? buttons[index].Get() : nullptr;
}

void DSlideButton::SetSelection(int buttonIndex) {
    if (engine::Button* b = At(buttonIndex)) _SetSelection(b, true);
}
void DSlideButton::SetSelection(engine::Button* button) { _SetSelection(button, true); }
void DSlideButton::SetSelection_WithoutOnClickEvent(int buttonIndex) {
    if (engine::Button* b = At(buttonIndex)) _SetSelection(b, false);
}
void DSlideButton::SetSelection_WithoutOnClickEvent(engine::Button* button) { _SetSelection(button, false); }
void DSlideButton::SetLastSelection() {
    if (m_LastSelected) _SetSelection(m_LastSelected.Get(), true);
}
void DSlideButton::SetLastSelection_WithoutOnClickEvent() {
    if (m_LastSelected) _SetSelection(m_LastSelected.Get(), false);
}

bool DSlideButton::IsSelectedButton(const engine::Button* button) const {
    // A null button is never the selection, even while nothing has been selected.
    return button && m_LastSelected.Get() == button;
}

void DSlideButton::AddButtonOnClick(int buttonIndex, std::function<void()> callback) {
    if (engine::Button* b = At(buttonIndex)) AddButtonOnClick(b, std::move(callback));
}

void DSlideButton::AddButtonOnClick(engine::Button* button, std::function<void()> callback) {
    if (!button) return;
    button->onClick().AddListener([callback = std::move(callback)] {
        if (callback) callback();
    });
}

void DSlideButton::_SetSelection(engine::Button* button, bool invokeButtonClickEvent) {
    OnButtonClick(button);
    if (invokeButtonClickEvent && button) button->onClick().Invoke();
}

void DSlideButton::OnButtonClick(engine::Button* button) {
    // An unset slot in the list would match a null button, so null is refused along with unknown
    // buttons; neither moves the marker nor plays the cue.
    const auto found = std::find(buttons.begin(), buttons.end(), engine::Ref<engine::Button>(button));
    if (!button || found == buttons.end()) return;
    selectedIndex = static_cast<int>(found - buttons.begin());
    _btnTransform = button->transform();
    m_LastSelected = button;
    // Offsets may be fewer than buttons: with three buttons and one offset, buttons 1 and 2 use
    // zero.
    const engine::Vector3 offset =
        selectedIndex < static_cast<int>(positionOffsets.size()) ? positionOffsets[selectedIndex] : engine::Vector3{};
    if (selected) {
        engine::Transform* marker = selected->transform();
        // Both are local positions, so the marker and the buttons need parents that share the same
        // space.
        const engine::Vector3 target = button->transform()->localPosition() + offset;
        // The first selection has nowhere to slide from, so the marker is placed directly and this
        // pass raises no completion.
        if (_firstStart) {
            _firstStart = false;
            selected->gameObject()->SetActive(true);
            if (_duiObjectPositionFix) {
                // Follows the button for a second while the layout settles.
                engine::Ref<engine::Transform> markerRef(marker), buttonRef(button->transform());
                DrovDemoAnimation::FloatTo(0, 1, 1, [markerRef, buttonRef, offset](float) {
                    if (markerRef && buttonRef) markerRef->localPosition(buttonRef->localPosition() + offset);
                });
            } else {
                marker->localPosition(target);
            }
        } else {
            engine::Ref<DSlideButton> self(this);
            DrovDemoAnimation::Move(selected->gameObject(), marker->localPosition(), target, animationTime,
                                    DrovDemoAnimation::LoopType::None, [self] {
                                        if (self) self->OnSelectComplete();
                                    });
        }
    } else {
        _firstStart = false;
    }
    AudioPlayer::Play(m_OnButtonClickAudioId);
}

void DSlideButton::OnSelectComplete() {
    if (_noSelectCompleteEventOnStart_Once) {
        _noSelectCompleteEventOnStart_Once = false;
        return;
    }
    onSelectCompleteEvent.Invoke();
    // Passes the index held now, so if another button was chosen during the slide, the newer one
    // is reported.
    if (_onSelectComplete) _onSelectComplete(selectedIndex);
}

void DSlideButton::Start() {
    engine::Ref<DSlideButton> self(this);
    for (const auto& button : buttons) {
        if (!button) continue;
        engine::Ref<engine::Button> b = button;
        button->onClick().AddListener([self, b] {
            if (self && b) self->OnButtonClick(b.Get());
        });
    }
    // Cleared for the initial selection only; without the restore at the end, later clicks would
    // pass an empty id.
    const std::string cue = m_OnButtonClickAudioId;
    m_OnButtonClickAudioId.clear();
    if (triggerEventOnStart) {
        // On a first start with a marker, the direct pass places it, then the click event runs a
        // second pass that slides it, and the end of that slide raises the completion event.
        SetSelection(selectedIndex);
    } else {
        _noSelectCompleteEventOnStart_Once = true;
        SetSelection_WithoutOnClickEvent(selectedIndex);
    }
    m_OnButtonClickAudioId = cue;
}
