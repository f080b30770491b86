/*
 * Turns each frame's pointers into finger, tap, long-press, drag, swipe and pinch events. Update
 * collects the pointers from the input state, takes one track per finger through Progress and
 * Finish, drops the tracks that ended and then looks for a pinch. Tracks and pinch state sit in
 * one static object, so they last from frame to frame until Reset.
 */
#include "engine/input/GestureRecognizer.h"

#include <array>
#include <cmath>
#include <vector>

#include "engine/input/Gestures.h"
#include "engine/input/InputState.h"
#include "engine/input/Screen.h"

namespace engine {
namespace {

// One finger from press to release. start stays at the press point for the threshold and swipe
// tests, while last follows the finger. Once set, moved holds until release, which rules out a tap
// or a new long press even if the finger comes back.
struct Track {
    int id;
    Vector2 start;
    Vector2 last;
    double downTime;
    bool moved;        // went beyond the move threshold
    bool dragging;
    bool longPressed;
    bool seen;         // present and still down in this frame
    bool finished;     // ended in this frame
};

struct Pointer {
    int id;
    Vector2 position;
    TouchPhase phase;
};

constexpr int kMouseFinger = 0;
constexpr double kTimeSlack = 1e-6;  // frame times summed in floating point fall just short

struct RecognizerState {
    std::vector<Track> tracks;
    std::vector<Pointer> pointers;
    bool mouseTracked = false;
    bool pinchTracking = false, pinching = false;
    int pinchA = -1, pinchB = -1;
    float pinchStart = 0, pinchLast = 0;
    Vector2 pinchCenter;
    RecognizerState() {
        tracks.reserve(10);
        pointers.reserve(10);
    }
};

RecognizerState& R() {
    static RecognizerState state;
    return state;
}

// At 254 dpi, 0.25 cm is 25 pixels.
float Pixels(float cm) { return cm * Screen::dpi() / 2.54f; }

// A tie counts as horizontal, so a move of (5, 5) is Right.
SwipeDirection DirectionOf(Vector2 move) {
    if (std::fabs(move.x) >= std::fabs(move.y)) return move.x >= 0 ? SwipeDirection::Right : SwipeDirection::Left;
    return move.y >= 0 ? SwipeDirection::Up : SwipeDirection::Down;
}

// The frame's pointers: the touches, or the mouse standing in for finger 0 when no finger is on
// the screen and the mouse is its own (not following a touch).
void CollectPointers() {
    RecognizerState& r = R();
    const InputState& s = InputState::Get();
    r.pointers.clear();
    if (!s.touches.empty()) {
        for (const Touch& t : s.touches) r.pointers.push_back({t.fingerId, t.position, t.phase});
        // This gives up a mouse press under way: a button still held when the touches end does not
        // resume as finger 0.
        r.mouseTracked = false;
        return;
    }
    if (s.mouseTouchId >= 0) return;
    if (s.mouseDown[0]) {
        r.mouseTracked = true;
        r.pointers.push_back({kMouseFinger, s.mousePosition, TouchPhase::Began});
    } else if (r.mouseTracked && s.mouseUp[0]) {
        r.mouseTracked = false;
        r.pointers.push_back({kMouseFinger, s.mousePosition, TouchPhase::Ended});
    } else if (r.mouseTracked && s.mouseHeld[0]) {
        r.pointers.push_back({kMouseFinger, s.mousePosition, TouchPhase::Moved});
    } else {
        r.mouseTracked = false;
    }
}

Track* FindTrack(int id) {
    for (Track& t : R().tracks)
        if (t.id == id) return &t;
    return nullptr;
}

// FingerMove comes before the threshold test, so it also fires for small moves that may still end
// as a tap. With a 25-pixel threshold, going from x = 100 to 130 in one frame raises DragBegin at
// 100, then Drag with a delta of 30.
void Progress(Track& t, Vector2 position, double now) {
    const auto& config = Gestures::Config();
    if (position != t.last) Gestures::FingerMove.Invoke(t.id, position);
    if (!t.moved && Vector2::Distance(t.start, position) > Pixels(config.moveThresholdCm)) {
        t.moved = true;
        t.dragging = true;
        Gestures::DragBegin.Invoke(t.id, t.start);
        t.last = t.start;  // the first drag step covers the move from the start, so steps add up
    }
    if (t.dragging && position != t.last) Gestures::Drag.Invoke(t.id, position, position - t.last);
    t.last = position;
    // Tested after the move, so a finger that crosses the threshold in this frame gets a drag and
    // no long press. The reverse is allowed: a long press can still turn into a drag.
    if (!t.moved && !t.longPressed && now - t.downTime + kTimeSlack >= config.longPressSeconds) {
        t.longPressed = true;
        Gestures::LongPress.Invoke(t.id, position);
    }
}

// A cancelled finger still gets FingerUp and DragEnd, so listeners can close what they opened, but
// no swipe or tap.
void Finish(Track& t, Vector2 position, double now, bool canceled) {
    const auto& config = Gestures::Config();
    const float held = static_cast<float>(now - t.downTime);
    Gestures::FingerUp.Invoke(t.id, position, held);
    if (t.dragging) Gestures::DragEnd.Invoke(t.id, position);
    if (canceled) return;
    const float distance = Vector2::Distance(t.start, position);
    // Distance is the straight line from press to release, so a finger that returns to its start
    // makes no swipe. Speed is the average over the press: 300 pixels in 0.2 s is 1500 per second.
    // The 1 ms floor avoids dividing by zero.
    if (distance >= Pixels(config.swipeMinDistanceCm) && held <= config.swipeMaxSeconds)
        Gestures::Swipe.Invoke(t.id, t.start, DirectionOf(position - t.start), distance / std::max(held, 1e-3f));
    if (!t.moved && !t.longPressed) Gestures::Tap.Invoke(t.id, position);
}

void UpdatePinch() {
    RecognizerState& r = R();
    const Pointer* a = nullptr;
    const Pointer* b = nullptr;
    for (const Pointer& p : r.pointers) {
        if (p.phase == TouchPhase::Ended || p.phase == TouchPhase::Canceled) continue;
        if (!a) a = &p;
        else if (!b) b = &p;
    }
    // A pinch belongs to the two fingers it began with, compared in order; with nothing tracked,
    // any two live pointers will do.
    const bool pair = a && b && (!r.pinchTracking || (a->id == r.pinchA && b->id == r.pinchB));
    // The end is reported with the stored centre and distance, as a finger may be gone. If two
    // other fingers are down, the code goes on to track them at once.
    if (!pair) {
        if (r.pinching) Gestures::PinchEnd.Invoke(r.pinchCenter, r.pinchLast);
        r.pinchTracking = r.pinching = false;
        if (!(a && b)) return;
    }
    const float distance = Vector2::Distance(a->position, b->position);
    const Vector2 center = (a->position + b->position) * 0.5f;
    if (!r.pinchTracking) {
        r.pinchTracking = true;
        r.pinchA = a->id;
        r.pinchB = b->id;
        r.pinchStart = r.pinchLast = distance;
        r.pinchCenter = center;
        return;
    }
    if (!r.pinching && std::fabs(distance - r.pinchStart) > Pixels(Gestures::Config().pinchThresholdCm)) {
        r.pinching = true;
        Gestures::PinchBegin.Invoke(center, distance);
    }
    // Leaving before pinchLast is updated keeps it at the starting distance. From 200 pixels with
    // a threshold of 20, a first reading of 230 begins the pinch and reports a change of 30.
    if (!r.pinching) return;
    // Deltas count from the distance at the start, so they add up to the whole change.
    if (distance != r.pinchLast) Gestures::Pinch.Invoke(center, distance, distance - r.pinchLast);
    r.pinchLast = distance;
    r.pinchCenter = center;
}

}  // namespace

void GestureRecognizer::Update(double now) {
    RecognizerState& r = R();
    CollectPointers();
    for (Track& t : r.tracks) t.seen = t.finished = false;

    for (const Pointer& p : r.pointers) {
        const bool ending = p.phase == TouchPhase::Ended || p.phase == TouchPhase::Canceled;
        Track* t = FindTrack(p.id);
        // A pointer without a track starts one in any phase but an ending one, so a finger still
        // down after Reset is picked up again as a new press.
        if (!t || p.phase == TouchPhase::Began) {
            if (t) {  // a finger id reused without an end
                Finish(*t, t->last, now, true);
                t->finished = true;
            }
            // Such a pointer was never reported down, so its end raises nothing.
            if (ending) continue;
            Track fresh{p.id, p.position, p.position, now, false, false, false, true, false};
            if (t) *t = fresh;
            else r.tracks.push_back(fresh);
            Gestures::FingerDown.Invoke(p.id, p.position);
            continue;
        }
        t->seen = true;
        Progress(*t, p.position, now);
        if (ending) {
            Finish(*t, p.position, now, p.phase == TouchPhase::Canceled);
            // Clearing seen lets the erase below drop the track, and finished keeps the loop
            // before it from ending the finger twice.
            t->seen = false;
            t->finished = true;
        }
    }
    // Pointers that vanished without an end (input reset, the mouse giving way to a finger).
    for (Track& t : r.tracks)
        if (!t.seen && !t.finished) Finish(t, t.last, now, true);
    std::erase_if(r.tracks, [](const Track& t) { return !t.seen; });
    UpdatePinch();
}

// Raises no end events, so a drag or pinch under way stops silently. The old pinch ids may stay,
// as they are compared only while pinchTracking is set.
void GestureRecognizer::Reset() {
    RecognizerState& r = R();
    r.tracks.clear();
    r.pointers.clear();
    r.mouseTracked = false;
    r.pinchTracking = r.pinching = false;
}

}  // namespace engine
