/*
 * Moves the drawing camera by a hand drag or the right mouse button. Update first changes only
 * m_Target, by starting, ending, re-anchoring or following a drag, and then eases the camera
 * towards it. Both are kept within a range around m_Home, the position found in Start, and that
 * range widens as the camera zooms in. Press and release come partly from GameManager's shared
 * state, and the full view size from CameraZoom.
 */
#include "design/drawing/CameraDrag.h"

#include <algorithm>
#include <cmath>

#include "design/drawing/CameraZoom.h"
#include "design/drawing/GameManager.h"
#include "engine/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"

namespace Nimbo::Vellic::Logic {

namespace {

constexpr int kRightButton = 1;

// While a finger is down, touches take precedence over the mouse.
bool UsesTouches() { return engine::Input::touchCount() > 0; }

}  // namespace

void CameraDrag::Start() {
    if (!drawCamera) return;
    const engine::Vector3 at = drawCamera->transform()->position();
    m_Home = m_Target = {at.x, at.y};
}

engine::Vector2 CameraDrag::PointerInCameraUnits() const {
    const engine::Vector2 screen = UsesTouches() ? engine::Input::GetTouch(0).position
                                                 : engine::Vector2{engine::Input::mousePosition().x, engine::Input::mousePosition().y};
    // Through the main camera's pixels, in the drawing camera's units: the ratio of the two sizes
    // cancels the main camera's own.
    const engine::Camera* main = engine::Camera::main();
    const float pixels = static_cast<float>(main ? main->pixelHeight() : drawCamera->pixelHeight());
    // The view is twice the orthographic size high: at size 9.6 on 1920 pixels one pixel is 0.01
    // units, so a move of 100 pixels is 1 unit.
    return pixels > 0 ? screen * (2 * drawCamera->orthographicSize() / pixels) : engine::Vector2{0, 0};
}

engine::Vector2 CameraDrag::Clamped(engine::Vector2 position) const {
    // Until an initial size is known, the current one stands in; the room is then zero and the
    // camera stays at home.
    const float initial = CameraZoom::initialOrthographicSize > 0 ? CameraZoom::initialOrthographicSize
                                                                   : drawCamera->orthographicSize();
    // The room is what zooming in has freed: from 9.6 to 4.8 the camera may move 4.8 up or down,
    // and 2.7 sideways at an aspect of 0.5625. It is never negative, since std::clamp needs its
    // lower bound not to exceed the upper.
    const float room = std::max(0.0f, initial - drawCamera->orthographicSize());
    const float across = room * drawCamera->aspect();
    return {std::clamp(position.x, m_Home.x - across, m_Home.x + across), std::clamp(position.y, m_Home.y - room, m_Home.y + room)};
}

void CameraDrag::Update() {
    if (!drawCamera) return;
    const bool pinching = engine::Input::touchCount() >= 2;
    const bool handPress = panning && GameManager::PointerPressed();
    const bool rightPress = !UsesTouches() && engine::Input::GetMouseButtonDown(kRightButton);
    if (!m_Dragging && (handPress || rightPress) && GameManager::pointerInDrawArea) {
        m_Dragging = true;
        m_Gliding = false;
        // Remembers which button to watch for the release; a hand press wins if both start
        // together.
        m_ByRightButton = !handPress;
        m_Anchor = PointerInCameraUnits();
        // Anchored to the target, not to the camera, which may still be easing behind it.
        m_AnchorCamera = m_Target;
        m_LastMove = {0, 0};
    } else if (m_Dragging) {
        const bool held = UsesTouches() ? true : engine::Input::GetMouseButton(m_ByRightButton ? kRightButton : 0);
        const bool released = UsesTouches() ? GameManager::PointerReleased() : !held;
        if (!m_ByRightButton && !panning) {
            // A zoom button took over: the drag ends where it is.
            m_Dragging = false;
        } else if (released) {
            m_Dragging = false;
            m_Gliding = true;
            // The last frame's move, enlarged by releaseFactor, carries the camera on; the clamp
            // after the branches limits it.
            m_Target = m_Target + m_LastMove * releaseFactor;
        } else if (pinching || m_WasPinching) {
            // The fingers of a pinch move apart; the move that follows it starts afresh.
            m_Anchor = PointerInCameraUnits();
            m_AnchorCamera = m_Target;
            m_LastMove = {0, 0};
        } else {
            // The camera moves against the pointer, so the drawing follows the finger. Measuring
            // from the anchor, not the last frame, keeps small errors from adding up.
            const engine::Vector2 next = Clamped(m_AnchorCamera - (PointerInCameraUnits() - m_Anchor));
            // Taken after clamping, so a drag held against the edge has no move left to glide on.
            m_LastMove = next - m_Target;
            m_Target = next;
        }
    }
    // Updated after the branches, so the first frame after a pinch still takes a fresh anchor.
    m_WasPinching = pinching;

    // Zooming out leaves less room, so the camera is brought back even when nothing drags it.
    m_Target = Clamped(m_Target);
    // Limited to 1 so that a long frame cannot carry the camera past its target; a glide moves at
    // half the rate.
    const float rate = std::clamp(speed * engine::Time::smoothDeltaTime() * (m_Gliding ? 0.5f : 1.0f), 0.0f, 1.0f);
    engine::Transform* t = drawCamera->transform();
    const engine::Vector3 at = t->position();
    // Clamped again because after zooming out the old position can lie outside the smaller room,
    // and easing alone would bring it back late.
    const engine::Vector2 moved = Clamped({engine::Mathf::Lerp(at.x, m_Target.x, rate), engine::Mathf::Lerp(at.y, m_Target.y, rate)});
    t->position({moved.x, moved.y, at.z});
}

}  // namespace Nimbo::Vellic::Logic
