/*
 * Turns the touch calls it receives into the button's optional actions, each gated by enable and
 * some by a switch of their own. Hover state runs beside this and does not depend on enable: Hover
 * listens for the global finger-up, and Leave ends both the listening and the state.
 */
#include "ui/MButton.h"

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "ui/iTouch.h"

void MButton::FingerDown(engine::Vector2 position) {
    if (!_hover && enableHover) Hover();
    if (enable && onFingerDown) onFingerDown(position);
}

void MButton::FingerUp(engine::Vector2 position) {
    // Hover ends first, so onLeave runs before onFingerUp.
    if (_hover && enableHover) Leave();
    if (enable && onFingerUp) onFingerUp(position);
}

void MButton::FingerMove(engine::Vector2 position) {
    if (enable && onFingerMove) onFingerMove(position);
}

void MButton::Tap() {
    if (enable && onTap) onTap();
}

void MButton::LongTap() {
    engine::Debug::Log("[MButton] ::" + Name() + ":: LongTap recieved call");
    if (enable && enableLongTap && onLongTap) onLongTap();
}

void MButton::Swipe(engine::SwipeDirection direction, float velocity) {
    if (enableSwipe && enable && onSwipe) onSwipe(direction, velocity);
}

void MButton::Hover() {
    if (!gameObject()) return;
    _hover = true;
    // Zero means not listening. The test keeps repeated Hover calls from adding a second listener,
    // whose number would overwrite the first.
    if (!m_GlobalUpListener) {
        engine::Ref<MButton> self(this);
        m_GlobalUpListener = iTouch::onGlobalFingerUp.Add([self] {
            if (self) self->_GlobaleFingerUp();
        });
    }
}

void MButton::Leave() {
    if (m_GlobalUpListener) iTouch::onGlobalFingerUp.Remove(m_GlobalUpListener);
    m_GlobalUpListener = 0;
    if (!gameObject()) return;
    // _hover is still true while onLeave runs.
    if (onLeave) onLeave();
    _hover = false;
}

void MButton::_GlobaleFingerUp() {
    // Does nothing when FingerUp has already ended the hover, so onLeave is not run twice for one
    // release.
    if (_hover) Leave();
}

void MButton::CleanEvents() {
    onFingerDown = onFingerUp = onFingerMove = {};
    onTap = onLongTap = {};
}

void MButton::OnDestroy() {
    if (m_GlobalUpListener) iTouch::onGlobalFingerUp.Remove(m_GlobalUpListener);
    m_GlobalUpListener = 0;
}
