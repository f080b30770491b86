#pragma once

#include <string>

#include "design/DrawToolWrapper.h"
#include "design/DrawingBoardScreen.h"
#include "design/drawing/Area.h"
#include "design/drawing/GameManager.h"
#include "design/drawing/History.h"
#include "design/drawing/ShapesManager.h"
#include "engine/core/GameObject.h"
#include "engine/host/TestHost.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenCompositor.h"
#include "foundation/TempDataFolder.h"
#include "ui/ColorPanel.h"
#include "ui/UIToolkit.h"

namespace designtest {

// The colour panel the app would install, recording what the board asks of it.
struct RecordingColorPanel : ColorPanel {
    bool Alive() const override { return true; }
    bool IsShown() const override { return shown; }
    void SetShown(bool value) override { shown = value; }
    void SetPaused(bool value) override { paused = value; }
    void SetOnColorChange(std::function<void(engine::Color)> listener) override { onColorChange = std::move(listener); }
    void CloseButtonHides() override { closeHides = true; }

    static inline RecordingColorPanel* last = nullptr;
    bool shown = false, paused = false, closeHides = false;
    std::function<void(engine::Color)> onColorChange;
};

// The drawing board's screen on a 1080 x 1920 phone, one frame after its board started. World
// units are 100 screen pixels, with the world's origin at the screen's centre.
struct DrawingBoardScene {
    DrawingBoardScene() {
        engine::Screen::SetResolution(1080, 1920);
        engine::InputSystem::Reset();
        engine::InputScript::Clear();
        UIToolkit::Initialize();
        ColorPanel::Install([](engine::Transform*) -> std::unique_ptr<ColorPanel> {
            auto panel = std::make_unique<RecordingColorPanel>();
            RecordingColorPanel::last = panel.get();
            return panel;
        });
        DrawingBoardScreen::Register();
        host.LoadScene(DrawingBoardScreen::kSceneName);
        host.RunFrames(3);
        board = engine::Component::FindObjectOfType<Nimbo::Vellic::Logic::GameManager>();
    }
    ~DrawingBoardScene() {
        ColorPanel::Install({});
        RecordingColorPanel::last = nullptr;
        engine::InputScript::Clear();
        engine::InputSystem::Reset();
        engine::Screen::Reset();
    }

    static engine::Vector2 ScreenOf(engine::Vector2 world) { return {540 + 100 * world.x, 960 + 100 * world.y}; }
    static engine::Vector2 Centre(const engine::Component* target) {
        if (!target) return {-1, -1};
        engine::Vector3 corners[4];
        static_cast<engine::RectTransform*>(target->transform())->GetWorldCorners(corners);
        return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    }
    // Taps a UI object and lets the tap and what it starts play out.
    void Tap(const engine::Component* target) {
        engine::InputScript::Tap(Centre(target));
        host.RunFor(0.5f);
    }
    // Taps the active UI object of that name.
    void Tap(const std::string& objectName) {
        engine::GameObject* go = engine::GameObject::Find(objectName);
        engine::InputScript::Tap(Centre(go ? go->transform() : nullptr));
        host.RunFrames(4);
    }
    // Taps the world point (a fill or a stamp) and lets it play out.
    void TapAt(engine::Vector2 world) {
        engine::InputScript::Tap(ScreenOf(world));
        host.RunFrames(4);
    }
    // A finger stroke through world points, one step a frame.
    void Stroke(const std::vector<engine::Vector2>& world, int frames = 20) {
        std::vector<engine::Vector2> path;
        for (engine::Vector2 p : world) path.push_back(ScreenOf(p));
        engine::InputScript::Drag(path, frames);
        host.RunFrames(frames + 4);
    }
    // Chooses a colour of the current tool, by its place in the template's row of eight.
    void ChooseColour(int index) { Tap("Colour" + std::to_string(index + 1)); }

    static Nimbo::Vellic::Logic::History* History() { return Nimbo::Vellic::Logic::GameManager::CurrentHistory(); }
    static Nimbo::Vellic::Logic::DrawingContents* Contents() { return Nimbo::Vellic::Logic::GameManager::CurrentContents(); }
    static int Page() { return Nimbo::Vellic::Logic::ShapesManager::instance()->lastSelectedShape; }
    static engine::GameObject* Part(const std::string& name) { return engine::GameObject::Find(name); }

    engine::Color32 Pixel(engine::Vector2 world) const {
        engine::RenderTexture* screen = engine::ScreenCompositor::ScreenTexture();
        const engine::Vector2 p = ScreenOf(world);
        return screen->Pixels()[static_cast<std::size_t>(p.y) * screen->width() + static_cast<std::size_t>(p.x)];
    }

    engine::TestHost host;
    Nimbo::Vellic::Logic::GameManager* board = nullptr;
};

}  // namespace designtest
