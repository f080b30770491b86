#pragma once

#include "engine/Vector.h"

namespace engine {

// The device's gyroscope as scripts read it (Input::gyro). A desktop has none: the rotation rate
// stays zero unless a host or a test feeds one; it reads as zero while the gyroscope is switched off.
// Main thread only.
class Gyroscope {
public:
    bool enabled() const { return m_Enabled; }
    void enabled(bool value) { m_Enabled = value; }
    // Seconds between readings the app asks for; kept for the app, a fed rate changes when fed.
    float updateInterval() const { return m_UpdateInterval; }
    void updateInterval(float seconds) { m_UpdateInterval = seconds > 0 ? seconds : m_UpdateInterval; }
    // Radians a second about x, y and z, drift removed.
    Vector3 rotationRateUnbiased() const { return m_Enabled ? m_Rate : Vector3{0, 0, 0}; }

    // For hosts and tests: the rate the device reports from now on.
    void FeedRotationRate(Vector3 rate) { m_Rate = rate; }
    // Off, no rate, the default interval.
    void Reset() { *this = Gyroscope{}; }

private:
    bool m_Enabled = false;
    float m_UpdateInterval = 1.0f / 60;
    Vector3 m_Rate{0, 0, 0};
};

}  // namespace engine
