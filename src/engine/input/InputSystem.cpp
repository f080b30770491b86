/*
 * Collects the events hosts report and turns them into one consistent input state per frame. The
 * reporting methods only append to the queue in InputState; Update then starts a new frame,
 * applies what it can through Apply, and keeps the rest for later frames. After the events, the
 * primary touch is mirrored onto the mouse and the gesture recogniser runs on the finished state.
 * All of it works on the single InputState that Get returns.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>

#include "engine/input/GestureRecognizer.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputState.h"
#include "engine/input/Screen.h"

namespace engine {
namespace {

InputState& S() { return InputState::Get(); }

// Also finds a touch that ended in this frame, since it stays listed until the next Update. The
// pointer does not survive adding or erasing touches.
Touch* FindTouch(int fingerId) {
    for (auto& touch : S().touches)
        if (touch.fingerId == fingerId) return &touch;
    return nullptr;
}

bool Ended(const Touch& touch) { return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled; }

// A scroll delta travels in position, and a key code or mouse button in id.
void Queue(InputEvent::Kind kind, int id, Vector2 position = {}, bool down = false, std::string text = {}) {
    InputEvent event;
    event.kind = kind;
    event.id = id;
    event.position = position;
    event.down = down;
    event.text = std::move(text);
    S().queue.push_back(std::move(event));
}

// A touch that starts soon after another ended, close to where it ended, continues its tap count.
constexpr double kRepeatTapSeconds = 0.3;
// At 96 dpi this is 24 pixels.
constexpr float kRepeatTapInches = 0.25f;

// Compares frame times, not the moments events were reported. The initial end time lies far in the
// past, so a first touch starts at a count of 1.
bool RepeatsLastTap(Vector2 position) {
    const InputState& s = S();
    return s.time - s.lastEndedTouch.time <= kRepeatTapSeconds &&
           Vector2::Distance(position, s.lastEndedTouch.position) <= kRepeatTapInches * Screen::dpi();
}

// The events of a finger share one class, so a move or release cannot overtake a press that is
// waiting. Class 3 holds mouse moves, scrolls and text, which Apply accepts at once.
int SourceClass(InputEvent::Kind kind) {
    using Kind = InputEvent::Kind;
    switch (kind) {
        case Kind::TouchDown: case Kind::TouchMove: case Kind::TouchUp: case Kind::TouchCancel: return 0;
        case Kind::MouseButton: return 1;
        case Kind::Key: return 2;
        default: return 3;
    }
}

bool SameSource(const InputEvent& a, const InputEvent& b) {
    return SourceClass(a.kind) == SourceClass(b.kind) && (SourceClass(a.kind) == 3 || a.id == b.id);
}

// Applies one event to the frame's state; false when it must wait for the next frame because
// the same finger, button or key already changed in this one.
bool Apply(const InputEvent& e) {
    InputState& s = S();
    using Kind = InputEvent::Kind;
    switch (e.kind) {
        case Kind::TouchDown: {
            if (Touch* touch = FindTouch(e.id)) {
                // The id is reused while its old touch still shows as ended; the next Update
                // removes that one and makes room.
                if (Ended(*touch)) return false;
                touch->deltaPosition += e.position - touch->position;
                touch->position = e.position;
                // A touch that began in this frame keeps Began even when it also moved, so queries
                // do not miss its start.
                if (touch->phase != TouchPhase::Began) touch->phase = TouchPhase::Moved;
                return true;
            }
            Touch touch;
            touch.fingerId = e.id;
            touch.position = e.position;
            touch.phase = TouchPhase::Began;
            touch.tapCount = RepeatsLastTap(e.position) ? s.lastEndedTouch.tapCount + 1 : 1;
            s.touches.push_back(touch);
            return true;
        }
        case Kind::TouchMove: {
            Touch* touch = FindTouch(e.id);
            // A move for an unknown finger is used up without effect; waiting would keep it queued
            // for nothing.
            if (!touch) return true;
            if (Ended(*touch)) return false;
            touch->deltaPosition += e.position - touch->position;
            touch->position = e.position;
            if (touch->phase != TouchPhase::Began) touch->phase = TouchPhase::Moved;
            return true;
        }
        case Kind::TouchUp:
        case Kind::TouchCancel: {
            Touch* touch = FindTouch(e.id);
            if (!touch || Ended(*touch)) return true;
            // Began has to be visible for a whole frame, so the release waits for the next one.
            if (touch->phase == TouchPhase::Began) return false;
            if (e.kind == Kind::TouchUp) {
                touch->deltaPosition += e.position - touch->position;
                touch->position = e.position;
            }
            touch->phase = e.kind == Kind::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
            // A canceled touch is not recorded, so it does not add to a tap count.
            if (e.kind == Kind::TouchUp) s.lastEndedTouch = {s.time, touch->position, touch->tapCount};
            return true;
        }
        case Kind::MouseMove:
            s.mousePosition = e.position;
            return true;
        case Kind::MouseButton: {
            if (e.id < 0 || e.id >= InputState::kMouseButtons) return true;
            // One change per frame: press, release and press reported together show up in three
            // successive frames.
            if (s.mouseDown[e.id] || s.mouseUp[e.id]) return false;
            // A repeated report of the same state, such as key repeat on the keyboard path below,
            // is used up without a second down or up.
            if (s.mouseHeld[e.id] == e.down) return true;
            s.mouseHeld[e.id] = e.down;
            (e.down ? s.mouseDown : s.mouseUp)[e.id] = true;
            return true;
        }
        case Kind::MouseScroll:
            s.scrollDelta += e.position;
            return true;
        case Kind::Key: {
            // Code 0 is rejected as well as codes beyond the arrays.
            if (e.id <= 0 || e.id >= kKeyCodeCount) return true;
            if (s.keyDown[e.id] || s.keyUp[e.id]) return false;
            if (s.keyHeld[e.id] == e.down) return true;
            s.keyHeld[e.id] = e.down;
            (e.down ? s.keyDown : s.keyUp)[e.id] = true;
            return true;
        }
        case Kind::Text:
            s.inputString += e.text;
            return true;
    }
    return true;
}

// On a phone the first finger is also the mouse: position and button 0 follow it.
void FollowPrimaryTouch() {
    InputState& s = S();
    if (!s.simulateMouseWithTouches) return;
    if (s.mouseTouchId < 0) {
        // Only a touch in its first frame is taken on. When the primary finger lifts while a
        // second stays down, the second therefore does not become the mouse.
        if (s.touches.empty() || s.touches.front().phase != TouchPhase::Began) return;
        s.mouseTouchId = s.touches.front().fingerId;
        // If the real button is held or was released in this frame, its state is left alone.
        if (!s.mouseHeld[0] && !s.mouseUp[0]) {
            s.mouseHeld[0] = true;
            s.mouseDown[0] = true;
        }
    }
    const Touch* touch = FindTouch(s.mouseTouchId);
    // Possible when simulation was off while the touch ended and was then turned on again.
    if (!touch) {
        s.mouseTouchId = -1;
        return;
    }
    s.mousePosition = touch->position;
    if (Ended(*touch)) {
        if (s.mouseHeld[0] && !s.mouseDown[0]) {
            s.mouseHeld[0] = false;
            s.mouseUp[0] = true;
        }
        s.mouseTouchId = -1;
    }
}

}  // namespace

// Created on first use, so the order in which globals are set up does not matter.
InputState& InputState::Get() {
    static InputState state;
    return state;
}

void InputSystem::TouchDown(int fingerId, Vector2 position) { Queue(InputEvent::Kind::TouchDown, fingerId, position); }
void InputSystem::TouchMove(int fingerId, Vector2 position) { Queue(InputEvent::Kind::TouchMove, fingerId, position); }
void InputSystem::TouchUp(int fingerId, Vector2 position) { Queue(InputEvent::Kind::TouchUp, fingerId, position); }
void InputSystem::TouchCancel(int fingerId) { Queue(InputEvent::Kind::TouchCancel, fingerId); }
void InputSystem::MouseMove(Vector2 position) { Queue(InputEvent::Kind::MouseMove, 0, position); }
void InputSystem::MouseButton(int button, bool down) { Queue(InputEvent::Kind::MouseButton, button, {}, down); }
void InputSystem::MouseScroll(Vector2 delta) { Queue(InputEvent::Kind::MouseScroll, 0, delta); }
void InputSystem::Key(KeyCode key, bool down) { Queue(InputEvent::Kind::Key, static_cast<int>(key), {}, down); }
void InputSystem::Text(std::string utf8) { Queue(InputEvent::Kind::Text, 0, {}, false, std::move(utf8)); }
// Takes effect at once rather than through the queue.
void InputSystem::SimulateMouseWithTouches(bool on) { S().simulateMouseWithTouches = on; }

void InputSystem::Update(double realtime) {
    // Has to come before the queue is read, so that scripted events count for this very frame.
    InputScript::Feed();
    InputState& s = S();
    const float dt = static_cast<float>(realtime - s.time);
    s.time = realtime;

    // Touches that ended were shown for one frame and go now, which also frees their ids for
    // waiting presses.
    std::erase_if(s.touches, Ended);
    for (auto& touch : s.touches) {
        // Holds unless an event below changes it.
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = {};
    }
    // Down and up marks last one frame; the held arrays carry over.
    s.mouseDown.fill(false);
    s.mouseUp.fill(false);
    s.keyDown.fill(false);
    s.keyUp.fill(false);
    s.scrollDelta = {};
    s.inputString.clear();

    // An event that has to wait holds back the later events of its finger, button or key, in
    // order; the others go on.
    std::size_t kept = 0;
    // Waiting events are packed at the front, where the first kept entries are the ones held so
    // far. With finger 0 down, finger 0 up and a key press queued, the down is applied, the up
    // moves to slot 0, the key is applied, and the queue shrinks to one entry.
    for (std::size_t i = 0; i < s.queue.size(); ++i) {
        InputEvent& e = s.queue[i];
        bool held = false;
        for (std::size_t k = 0; k < kept && !held; ++k) held = SameSource(s.queue[k], e);
        if (!held && Apply(e)) continue;
        // Skips moving an event onto itself, which could lose its text.
        if (kept != i) s.queue[kept] = std::move(e);
        ++kept;
    }
    s.queue.resize(kept);

    for (auto& touch : s.touches) touch.deltaTime = dt;
    // Runs after the events, when phases and positions are final, and before gestures are
    // recognised.
    FollowPrimaryTouch();
    GestureRecognizer::Update(realtime);
}

void InputSystem::Reset() {
    InputState& s = S();
    s.queue.clear();
    s.touches.clear();
    // Back to the far past, so the next touch does not continue an old tap count. The frame time
    // itself is kept.
    s.lastEndedTouch = {};
    s.mouseHeld.fill(false);
    s.mouseDown.fill(false);
    s.mouseUp.fill(false);
    s.keyHeld.fill(false);
    s.keyDown.fill(false);
    s.keyUp.fill(false);
    s.scrollDelta = {};
    s.mousePosition = {};
    s.inputString.clear();
    s.simulateMouseWithTouches = true;
    s.mouseTouchId = -1;
    // Otherwise leftover script frames would feed into the fresh state.
    InputScript::Clear();
    GestureRecognizer::Reset();
}

}  // namespace engine
