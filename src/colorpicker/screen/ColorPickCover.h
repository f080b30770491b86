#pragma once

#include <memory>

namespace engine {
class Transform;
}

// The start cover as the colour-pick screen sees it. The cover belongs to the app shell, a layer
// above the colour picker, so the shell installs its access once at start-up; without one the
// screen comes up uncovered. Main thread only.
class ColorPickCover {
public:
    virtual ~ColorPickCover() = default;
    // Lays a new cover over the screen's canvas.
    virtual void Show(engine::Transform* parent) = 0;
    // Each sets its flag on the cover now showing, if one is, and then runs the cover's ready check.
    virtual void SetLabelsReady() = 0;
    virtual void SetCameraReady() = 0;

    static ColorPickCover* Current() { return s_Current.get(); }
    // Empty removes the access.
    static void Install(std::shared_ptr<ColorPickCover> cover) { s_Current = std::move(cover); }

private:
    static inline std::shared_ptr<ColorPickCover> s_Current;
};
