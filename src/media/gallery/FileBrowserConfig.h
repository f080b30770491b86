#pragma once

#include <string>

#include "engine/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Drov::Component {

// One named gallery: its folder and canvas from its first set-up, the screen object the window
// is attached to while it shows, and the scroll position it was left at.
struct FileBrowserConfig {
    std::string m_FileBrowserName = "Default";
    std::string m_TargetDirectory;
    float m_ScrollPosition = 0;
    engine::Ref<engine::RectTransform> m_ParentTransform;
    engine::Ref<engine::Canvas> m_ReferenceCanvas;
};

}  // namespace Drov::Component
