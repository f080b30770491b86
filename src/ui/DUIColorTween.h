#pragma once

#include "engine/core/Behaviour.h"
#include "engine/graphics/Texture2D.h"  // the image's sprite header uses it without including it
#include "engine/ui/Image.h"

// Cycles the colour channels of an image between limits, frame by frame. Channels are on a
// 0..255 scale and speeds in channel units per frame at 30 frames per second.
class DUIColorTween : public engine::Behaviour {
public:
    engine::Ref<engine::Image> m_Image;
    float m_SpeedMultiplier = 1;

    bool R_Enabled = false;
    float R = 0, R_Max = 255, R_Min = 0, R_Speed = 1;
    bool R_PingPong = false;
    int R_Direction = 1;

    bool G_Enabled = false;
    float G = 0, G_Max = 255, G_Min = 0, G_Speed = 1;
    bool G_PingPong = false;
    int G_Direction = 1;

    bool B_Enabled = false;
    float B = 0, B_Max = 255, B_Min = 0, B_Speed = 1;
    bool B_PingPong = false;
    int B_Direction = 1;

    bool A_Enabled = false;
    float A = 255, A_Max = 255, A_Min = 0, A_Speed = 1;
    bool A_PingPong = false;
    int A_Direction = 1;

    float dt = 0;  // the step of the current frame

protected:
    void Update() override;

private:
    void Step(float& value, float max, float min, float speed, bool pingPong, int& direction) const;
};
