#pragma once

#include <vector>

#include "engine/Vector.h"
#include "engine/input/KeyCode.h"

namespace engine {

// Scripted pointers and keys for tests and the test host. Each action is queued after the ones
// before it and fed to InputSystem frame by frame, at the start of each InputSystem::Update.
// Positions are screen pixels from the lower-left.
class InputScript {
public:
    // Finger down, held for heldFrames frames, then up where it went down.
    static void Tap(Vector2 position, int heldFrames = 1, int fingerId = 0);
    // Finger down at the first point, moved evenly along the path over frames frames (one step
    // per frame, at least one), then up at the last point.
    static void Drag(const std::vector<Vector2>& path, int frames, int fingerId = 0);
    static void Swipe(Vector2 from, Vector2 to, int frames, int fingerId = 0);
    // Two fingers (ids 0 and 1) on a horizontal line through center, moved from one distance
    // apart to another over frames frames, then lifted.
    static void Pinch(Vector2 center, float fromDistance, float toDistance, int frames);
    // Key down, held for heldFrames frames, then up.
    static void KeyPress(KeyCode key, int heldFrames = 1);
    // Nothing happens for frames frames.
    static void Wait(int frames);

    // Frames still to feed.
    static int PendingFrames();
    static void Clear();

    // Feeds the events of the next frame; InputSystem::Update calls it.
    static void Feed();
};

}  // namespace engine
