#pragma once

#include "engine/input/DeviceOrientation.h"

namespace engine {

enum class SleepTimeout { NeverSleep = -1, SystemSetting = -2 };

// The screen the app draws on, and the device attitude. Hosts and tests set them; a turn of the
// device does not change the screen's size (the app keeps its portrait layout and turns labels).
class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    static DeviceOrientation deviceOrientation();
    static void deviceOrientation(DeviceOrientation orientation);
    static SleepTimeout sleepTimeout();
    static void sleepTimeout(SleepTimeout timeout);

    static void SetResolution(int width, int height);
    static void SetDpi(float dpi);
    // Back to the defaults: 1080 x 1920 at 96 dpi, portrait, system sleep setting.
    static void Reset();
};

}  // namespace engine
