/*
 * Advances each enabled colour channel by a time-scaled step and writes all four to the image
 * together. A disabled channel still contributes its stored value.
 */
#include "ui/DUIColorTween.h"

#include "engine/core/Time.h"

void DUIColorTween::Step(float& value, float max, float min, float speed, bool pingPong, int& direction) const {
    // Limits are applied before the step, so a value may pass one until the next frame.
    if (value > max) {
        value = max;
        // Ping-pong turns round at the limit; otherwise the value jumps to the opposite limit and
        // goes on in the same direction.
        if (pingPong) direction = -direction;
        else value = min;
    }
    if (value < min) {
        value = min;
        if (pingPong) direction = -direction;
        else value = max;
    }
    value += dt * speed * static_cast<float>(direction);
}

void DUIColorTween::Update() {
    // At 60 frames per second and multiplier 1 this is 0.5, so a speed of 1 moves half a unit per
    // frame.
    dt = engine::Time::deltaTime() * m_SpeedMultiplier * 30;
    if (R_Enabled) Step(R, R_Max, R_Min, R_Speed, R_PingPong, R_Direction);
    if (G_Enabled) Step(G, G_Max, G_Min, G_Speed, G_PingPong, G_Direction);
    if (B_Enabled) Step(B, B_Max, B_Min, B_Speed, B_PingPong, B_Direction);
    if (A_Enabled) Step(A, A_Max, A_Min, A_Speed, A_PingPong, A_Direction);
    if (!(R_Enabled || G_Enabled || B_Enabled || A_Enabled)) return;
    if (engine::Image* image = m_Image.Get()) image->color(engine::Color(R / 255, G / 255, B / 255, A / 255));
}
