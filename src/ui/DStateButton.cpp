/*
 * Cycles title and icon through a list by adding Advance to the button's click actions. SetState
 * goes through the same step, so wrapping and display live in one place.
 */
#include "ui/DStateButton.h"

#include <algorithm>

#include "engine/core/GameObject.h"

void DStateButton::AddState(const std::string& title, engine::Texture2D* iconTexture, engine::Vector3 iconEulerAngle) {
    m_ButtonStates.push_back({title, iconTexture, iconEulerAngle});
}

void DStateButton::RemoveState(const ButtonContentState& state) {
    const auto found = std::find(m_ButtonStates.begin(), m_ButtonStates.end(), state);
    // Erases the first equal state only; the current index is not moved, and Advance brings it
    // back into range.
    if (found != m_ButtonStates.end()) m_ButtonStates.erase(found);
}

void DStateButton::RemoveStatesByTitle(const std::string& title) {
    std::erase_if(m_ButtonStates, [&](const ButtonContentState& s) { return s.title == title; });
}

void DStateButton::SetState(int index) {
    // Set one short because Advance adds one: with three states, 2 becomes 1 and then 2, while 5
    // becomes 4, then 5, and wraps to 0.
    _currentStateIndex = index - 1;
    Advance();
}

void DStateButton::Advance() {
    if (m_ButtonStates.size() < 2) return;
    ++_currentStateIndex;
    if (_currentStateIndex < 0 || _currentStateIndex >= static_cast<int>(m_ButtonStates.size())) _currentStateIndex = 0;
    const ButtonContentState& state = m_ButtonStates[_currentStateIndex];
    SetTitle(state.title);
    SetIconImage(state.iconTexture.Get());
    if (icon) icon->transform()->localEulerAngles(state.iconEulerAngle);
}

// Made on first need, not at the first enabling: actions may be set on a button still inactive.
const DButton::Action& DStateButton::AdvanceAction() {
    if (!m_Advance) {
        engine::Ref<DStateButton> self(this);
        m_Advance = Action([self](DButton*) {
            if (self) self->Advance();
        });
    }
    return m_Advance;
}

void DStateButton::SetOnClickAction(Action action) {
    DButton::SetOnClickAction(std::move(action));
    _onClickAction.Add(AdvanceAction());
}

void DStateButton::AddOnClickAction(Action action) {
    // The one stored Action is passed each time, so that Remove can match what was added.
    _onClickAction.Remove(AdvanceAction());
    DButton::AddOnClickAction(std::move(action));
}

void DStateButton::OnEnable() {
    if (_inited) return;
    _inited = true;
    // Removes before it appends, so an advance already put in by SetOnClickAction is not doubled.
    AddOnClickAction(AdvanceAction());
    SetState(0);
}
