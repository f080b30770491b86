#pragma once

// The countdown shared by the pulse and swap presets: the phase starts at H, falls to 0 over H
// seconds, rises back to H over the next H and repeats; an overshoot below 0 is dropped.
struct TrianglePhase {
    float H;
    float time;
    explicit TrianglePhase(float half) : H(half), time(half) {}
    float Step(float dt) {
        time -= dt;
        if (time <= 0) {
            time = 2 * H;
            return 0;
        }
        return time >= H ? 2 * H - time : time;
    }
};
