#pragma once

// When a recorder at its own frame rate takes its pictures from display frames of any length.
struct CaptureTiming {
    // Adds a display frame of `delta` seconds to `owed`, the time run up towards the next capture,
    // and answers whether this frame takes it (then counted off `owed`). A capture goes to the
    // display frame nearest its due time, so frames that come a hair early or late around the
    // capture interval lose none; over a recording the captures keep the recorder's own rate.
    static bool TakeCapture(float& owed, float delta, float interval);
};
