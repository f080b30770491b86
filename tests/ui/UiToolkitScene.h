/*
 * Gives widget tests a canvas that scripted taps can hit, and resets the shared input state before
 * and after each scene, so that taps queued by one test cannot reach the next. Tests build widgets
 * with Panel, script their taps, then run host frames to have them delivered.
 */
#pragma once

#include <string>

#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTestScene.h"

namespace uitest {

// An overlay canvas with hit tests and an event system, so scripted taps reach the toolkit.
struct ToolkitScene : UiScene {
    explicit ToolkitScene(int width = 400, int height = 300) : UiScene(width, height) {
        engine::InputSystem::Reset();
        engine::InputScript::Clear();
        canvas->gameObject()->AddComponent<engine::GraphicRaycaster>();
        engine::New<engine::GameObject>("EventSystem")->AddComponent<engine::EventSystem>();
        host.RunFrames(1);
    }
    ~ToolkitScene() {
        engine::InputScript::Clear();
        engine::InputSystem::Reset();
    }
    engine::RectTransform* Panel(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                                 engine::Vector2 at = {0, 0}) {
        engine::RectTransform* rt = MakeRect(name, parent, size, at);
        // The raycaster hits graphics, so the image is what makes the panel tappable.
        rt->gameObject()->AddComponent<engine::Image>();
        return rt;
    }
};

}  // namespace uitest
