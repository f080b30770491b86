#pragma once

namespace engine {

// Source of real time in seconds for the engine. Hosts choose it: the system clock for a live run,
// a manual clock for tests and fixed-step headless runs, which then never sleep.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double Now() const = 0;
};

// Monotonic time of the machine.
class SystemClock : public Clock {
public:
    double Now() const override;
};

// Time that moves only when told to.
class ManualClock : public Clock {
public:
    double Now() const override { return m_Now; }
    void Advance(double seconds) { m_Now += seconds; }

private:
    double m_Now = 0;
};

}  // namespace engine
