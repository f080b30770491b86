#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/AllocationCount.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Waits.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"

namespace {

using namespace engine;
using uitest::MakeRect;

// Counts the hover events it hears; waits in a routine and keeps a delayed call pending, as the
// app's panels do while they sit on screen.
class HoverCounter : public Behaviour, public IPointerEnterHandler, public IPointerExitHandler {
public:
    int enters = 0;
    int exits = 0;
    int updates = 0;
    void OnPointerEnter(PointerEventData&) override { ++enters; }
    void OnPointerExit(PointerEventData&) override { ++exits; }

protected:
    void Start() override {
        StartRoutine(Wait());
        Invoke("Later", [] {}, 3600);
    }
    void Update() override { ++updates; }

private:
    Routine Wait() {
        while (true) co_await WaitForSeconds{0.5f};
    }
};

// A steady screen with UI under the mouse: the frame loop (hooks, updates, routines, delayed
// calls), the event system's raycasts over an overlay and a camera canvas, and the compose must
// not touch the heap once warm; at 60 frames a second the allocator would run for nothing.
TEST(EventFrameAllocationTest, AWarmFrameWithAnEventSystemUnderTheMouseAllocatesNothing) {
    uitest::UiScene scene(200, 100);
    InputSystem::Reset();
    InputScript::Clear();
    scene.canvas->gameObject()->AddComponent<GraphicRaycaster>();
    New<GameObject>("EventSystem")->AddComponent<EventSystem>();
    RectTransform* panel = MakeRect("Panel", scene.root, {120, 60});
    panel->gameObject()->AddComponent<Image>();
    RectTransform* button = MakeRect("Button", panel, {40, 20});
    button->gameObject()->AddComponent<Image>();
    auto* counter = button->gameObject()->AddComponent<HoverCounter>();

    auto cameraObject = New<GameObject>("Main Camera");
    cameraObject->tag("MainCamera");
    cameraObject->transform()->position({0, 0, -10});
    Camera* camera = cameraObject->AddComponent<Camera>();
    auto cameraCanvasObject = New<GameObject>("Camera Canvas", std::make_unique<RectTransform>());
    auto* cameraCanvas = cameraCanvasObject->AddComponent<Canvas>();
    cameraCanvas->renderMode(RenderMode::ScreenSpaceCamera);
    cameraCanvas->worldCamera(camera);
    cameraCanvasObject->AddComponent<GraphicRaycaster>();
    MakeRect("Backdrop", cameraCanvas->transform(), {200, 100})->gameObject()->AddComponent<Image>();

    const int hook = Engine::AddHook(FramePhase::Update, [] {});
    InputSystem::MouseMove({100, 50});  // over the button, the panel and the backdrop
    scene.host.RunFrames(3);            // warms the buffers
    ASSERT_EQ(counter->enters, 1);
    const int updates = counter->updates;

    enginetest::StartCountingAllocations();
    scene.host.RunFrames(5);
    EXPECT_EQ(enginetest::StopCountingAllocations(), 0);

    // The frames ran and went on hovering the same button.
    EXPECT_EQ(counter->updates, updates + 5);
    EXPECT_EQ(counter->enters, 1);
    EXPECT_EQ(counter->exits, 0);
    EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject());
    Engine::RemoveHook(hook);
    InputSystem::Reset();
}

}  // namespace
