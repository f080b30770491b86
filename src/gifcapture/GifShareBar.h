#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

// The GIF library's share bar, which the full-screen GIF viewer lays over itself. The library
// installs the maker at start-up; without one the viewer shows no share bar. Main thread only.
class GifShareBar {
public:
    virtual ~GifShareBar() = default;

    // A new bar stretched over parent, prepared for the local GIF file, its close button bound to
    // onClose; null when none can be made.
    virtual engine::GameObject* Create(engine::Transform* parent, const std::string& gifPath,
                                       std::function<void()> onClose) = 0;
    // Slides the bar out, then runs onHidden (at once for a bar already gone).
    virtual void Hide(engine::GameObject* bar, std::function<void()> onHidden) = 0;

    static void Install(std::shared_ptr<GifShareBar> maker);
    static GifShareBar* Current();
};
