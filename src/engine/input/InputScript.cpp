/*
 * Turns scripted gestures and key presses into lists of callbacks, one list per frame, and replays
 * them into InputSystem. The actions fill a Builder, whose destructor appends its frames to the
 * shared queue behind Frames(). Feed takes one frame off the front per call and runs its
 * callbacks, which report events just as a host would.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <deque>
#include <functional>

#include "engine/input/InputSystem.h"

namespace engine {
namespace {

using FrameEvents = std::vector<std::function<void()>>;

// Queued frames; a new action starts where the last one ended.
std::deque<FrameEvents>& Frames() {
    static std::deque<FrameEvents> frames;
    return frames;
}

// Frames of the action being built, appended once complete.
struct Builder {
    std::vector<FrameEvents> frames;
    // Grows the action up to this frame; skipped frames stay empty but still use up one Feed each.
    // The reference is good only until the next At, as growing may move the lists.
    FrameEvents& At(int frame) {
        if (static_cast<int>(frames.size()) <= frame) frames.resize(frame + 1);
        return frames[frame];
    }
    ~Builder() {
        for (auto& f : frames) Frames().push_back(std::move(f));
    }
};

// Walks the path by length, so speed is even across segments of different size. For (0,0), (10,0),
// (10,30) and t 0.5, 20 of 40 pixels are wanted: 10 use up the first segment, the rest is a third
// of the second, giving (10,10). The path must not be empty.
Vector2 AlongPath(const std::vector<Vector2>& path, float t) {
    if (path.size() == 1) return path.front();
    float total = 0;
    for (std::size_t i = 1; i < path.size(); ++i) total += Vector2::Distance(path[i - 1], path[i]);
    float wanted = total * t;
    for (std::size_t i = 1; i < path.size(); ++i) {
        float length = Vector2::Distance(path[i - 1], path[i]);
        // The last segment takes whatever rounding leaves over, and a repeated point must not
        // divide by zero.
        if (wanted <= length || i + 1 == path.size())
            return length > 0 ? Vector2::Lerp(path[i - 1], path[i], wanted / length) : path[i];
        wanted -= length;
    }
    return path.back();
}

}  // namespace

void InputScript::Tap(Vector2 position, int heldFrames, int fingerId) {
    Builder b;
    b.At(0).push_back([=] { InputSystem::TouchDown(fingerId, position); });
    b.At(std::max(1, heldFrames)).push_back([=] { InputSystem::TouchUp(fingerId, position); });
}

void InputScript::Drag(const std::vector<Vector2>& path, int frames, int fingerId) {
    if (path.empty()) return;
    frames = std::max(1, frames);
    Builder b;
    // The callbacks run long after this call returns, so they capture a copy of the path.
    b.At(0).push_back([=] { InputSystem::TouchDown(fingerId, path.front()); });
    for (int f = 1; f <= frames; ++f) {
        Vector2 p = AlongPath(path, static_cast<float>(f) / frames);
        b.At(f).push_back([=] { InputSystem::TouchMove(fingerId, p); });
    }
    b.At(frames + 1).push_back([=] { InputSystem::TouchUp(fingerId, path.back()); });
}

void InputScript::Swipe(Vector2 from, Vector2 to, int frames, int fingerId) { Drag({from, to}, frames, fingerId); }

void InputScript::Pinch(Vector2 center, float fromDistance, float toDistance, int frames) {
    frames = std::max(1, frames);
    auto finger = [center](int id, float distance) {
        return center + Vector2(id == 0 ? -distance / 2 : distance / 2, 0);
    };
    Builder b;
    b.At(0).push_back([=] {
        InputSystem::TouchDown(0, finger(0, fromDistance));
        InputSystem::TouchDown(1, finger(1, fromDistance));
    });
    for (int f = 1; f <= frames; ++f) {
        // From 100 to 200 over 4 frames the distances are 125, 150, 175 and 200.
        float d = fromDistance + (toDistance - fromDistance) * static_cast<float>(f) / frames;
        b.At(f).push_back([=] {
            InputSystem::TouchMove(0, finger(0, d));
            InputSystem::TouchMove(1, finger(1, d));
        });
    }
    b.At(frames + 1).push_back([=] {
        InputSystem::TouchUp(0, finger(0, toDistance));
        InputSystem::TouchUp(1, finger(1, toDistance));
    });
}

void InputScript::KeyPress(KeyCode key, int heldFrames) {
    Builder b;
    b.At(0).push_back([=] { InputSystem::Key(key, true); });
    b.At(std::max(1, heldFrames)).push_back([=] { InputSystem::Key(key, false); });
}

void InputScript::Wait(int frames) {
    Builder b;
    // Asking for the last frame creates those before it: Wait(3) makes frames 0 to 2.
    if (frames > 0) b.At(frames - 1);
}

int InputScript::PendingFrames() { return static_cast<int>(Frames().size()); }

void InputScript::Clear() { Frames().clear(); }

void InputScript::Feed() {
    auto& frames = Frames();
    if (frames.empty()) return;
    // Taken off the queue first, so a callback that queues or clears frames cannot disturb the
    // list being run.
    FrameEvents events = std::move(frames.front());
    frames.pop_front();
    for (auto& event : events) event();
}

}  // namespace engine
