/*
 * Holds the process-wide screen size, density, orientation and sleep setting in one static record
 * that the accessors read and write directly.
 */
#include "engine/input/Screen.h"

#include <algorithm>

namespace engine {
namespace {

// These initial values are also what Reset restores.
struct ScreenState {
    int width = 1080;
    int height = 1920;
    float dpi = 96;
    DeviceOrientation orientation = DeviceOrientation::Portrait;
    SleepTimeout sleep = SleepTimeout::SystemSetting;
};

ScreenState& State() {
    static ScreenState state;
    return state;
}

}  // namespace

int Screen::width() { return State().width; }
int Screen::height() { return State().height; }
float Screen::dpi() { return State().dpi; }
DeviceOrientation Screen::deviceOrientation() { return State().orientation; }
void Screen::deviceOrientation(DeviceOrientation orientation) { State().orientation = orientation; }
SleepTimeout Screen::sleepTimeout() { return State().sleep; }
void Screen::sleepTimeout(SleepTimeout timeout) { State().sleep = timeout; }

// Each side is kept at 1 or more, so SetResolution(0, 500) gives 1 x 500.
void Screen::SetResolution(int width, int height) {
    State().width = std::max(1, width);
    State().height = std::max(1, height);
}

// Zero, negative and NaN values fall back to 96.
void Screen::SetDpi(float dpi) { State().dpi = dpi > 0 ? dpi : 96.0f; }

void Screen::Reset() { State() = ScreenState{}; }

}  // namespace engine
