#pragma once

#include <string>

#include "engine/Color.h"
#include "engine/Rect.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/Image.h"

// A touch-blocking cover over the whole top canvas, everywhere or around a rectangular hole.
// Geometry is in canvas units from the mask's lower-left corner. Every part carries the marker
// DBlockLayerComponent.
class DBlockLayer : public engine::Behaviour {
public:
    static DBlockLayer* CreateScreenBlockingMask(engine::Transform* parentT, engine::Color maskColor);
    static DBlockLayer* CreateScreenBlockingMask(engine::Transform* parentT, engine::Rect unblockRect,
                                                 engine::Color maskColor);
    void SetBlockingMask(engine::Rect mainRect, engine::Rect unblockRect, engine::Color maskColor);
    // Exit after that many seconds of game time; a negative time schedules nothing.
    void SetDestroyTime(float selfDestroyTime = 0.5f);
    void Exit();

    // The template under "Prefabs/DBlockLayer_Prefab".
    static void RegisterTemplate();

private:
    static DBlockLayer* _Create(engine::Transform* parentT);
    engine::Image* _GetImageWithRect(engine::Rect rect, engine::Transform* parentT, const std::string& name = "Rect");
};
