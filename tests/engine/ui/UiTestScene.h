/*
 * Gives UI tests a canvas of known size and helpers to place rectangles on it. A test hangs
 * rectangles under root, runs frames on host and reads the result with Pixel. The resolution is
 * static, set on construction and reset on destruction, so scenes should not overlap.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/host/TestHost.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenCompositor.h"

namespace uitest {

// The size goes into sizeDelta, which equals the real size only while the anchors coincide. A null
// parent leaves the object without one.
inline engine::RectTransform* MakeRect(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                                       engine::Vector2 anchored = {0, 0}) {
    auto go = engine::New<engine::GameObject>(name, std::make_unique<engine::RectTransform>());
    auto* rt = static_cast<engine::RectTransform*>(go->transform());
    if (parent) rt->SetParent(parent, false);
    rt->sizeDelta(size);
    rt->anchoredPosition(anchored);
    return rt;
}

// With anchors on opposite corners and no size delta or offset, the rectangle matches its parent
// and follows its size.
inline engine::RectTransform* Stretch(engine::RectTransform* rt) {
    rt->anchorMin({0, 0});
    rt->anchorMax({1, 1});
    rt->sizeDelta({0, 0});
    rt->anchoredPosition({0, 0});
    return rt;
}

// An overlay canvas on a small screen; canvas units are screen pixels unless a scaler is added.
struct UiScene {
    explicit UiScene(int width = 200, int height = 100) {
        engine::Screen::SetResolution(width, height);
        auto go = engine::New<engine::GameObject>("Canvas", std::make_unique<engine::RectTransform>());
        canvas = go->AddComponent<engine::Canvas>();
        root = canvas->rectTransform();
    }
    ~UiScene() { engine::Screen::Reset(); }

    engine::Color32 Pixel(int x, int y) const {
        engine::RenderTexture* screen = engine::ScreenCompositor::ScreenTexture();
        // Pixels lie row by row: at width 200, pixel (5, 2) is element 405. Both coordinates must
        // lie within the screen.
        return screen->Pixels()[static_cast<std::size_t>(y) * screen->width() + x];
    }

    engine::TestHost host;
    engine::Canvas* canvas = nullptr;
    engine::RectTransform* root = nullptr;
};

}  // namespace uitest
