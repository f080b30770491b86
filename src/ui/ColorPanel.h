#pragma once

#include <functional>
#include <memory>

#include "engine/Color.h"
#include "engine/core/Transform.h"

// A colour-picker panel as a screen of another layer uses it (the drawing board): shown and hidden
// by its owner, paused while the owner's own press is in progress, telling every colour chosen. The
// colour picker's layer implements it and installs its maker at start-up; without a maker a screen
// simply has no panel.
class ColorPanel {
public:
    using Maker = std::function<std::unique_ptr<ColorPanel>(engine::Transform* parent)>;
    virtual ~ColorPanel() = default;

    // False once the panel's objects are gone.
    virtual bool Alive() const = 0;
    virtual bool IsShown() const = 0;
    virtual void SetShown(bool shown) = 0;
    // A paused panel ignores the pointer.
    virtual void SetPaused(bool paused) = 0;
    // Replaces the panel's colour listeners.
    virtual void SetOnColorChange(std::function<void(engine::Color)> onColorChange) = 0;
    // The panel's close button then hides it (to be shown again) instead of closing it for good.
    virtual void CloseButtonHides() = 0;

    // A new hidden panel under the parent; null without an installed maker.
    static std::unique_ptr<ColorPanel> Create(engine::Transform* parent) {
        return s_Maker ? s_Maker(parent) : nullptr;
    }
    static void Install(Maker maker) { s_Maker = std::move(maker); }

private:
    static inline Maker s_Maker;
};
