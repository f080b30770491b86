#include "gif/CaptureTiming.h"

bool CaptureTiming::TakeCapture(float& owed, float delta, float interval) {
    owed += delta;
    // Due within the first half of this frame: this frame is nearer than the next one.
    if (owed < interval - delta * 0.5f) return false;
    owed -= interval;
    return true;
}
