#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/ui/Image.h"
#include "ui/DLabel.h"

// A toast: a box of text shown at an object that fades in while sliding a little towards the
// middle of the screen, stays, fades out and removes itself (0.5 + displayTime + 0.5 seconds).
// Toasts do not queue: two calls show two at once.
class DBubbleMessage : public engine::Behaviour {
public:
    engine::Ref<engine::Image> image_Background;
    engine::Ref<DLabel> label_Message;

    // Under the top canvas.
    static DBubbleMessage* ShowBubble(const std::string& text, engine::Transform* target, float displayTime = 3,
                                      int width = 300, int extraOffsetY = 0, bool moveAnimation = true);
    static DBubbleMessage* ShowBubble(const std::string& text, engine::Transform* target, engine::Transform* parentT,
                                      float displayTime = 3, int width = 300, int extraOffsetY = 0,
                                      bool moveAnimation = true);
    void Setup(const std::string& text, float displayTime, int width, int extraOffsetY, bool moveAnimation = true);
    void _Fade(float displayTime, float offsetY, bool moveAnimation = true);
    void _Destroy();

    static void RegisterTemplate();
};
