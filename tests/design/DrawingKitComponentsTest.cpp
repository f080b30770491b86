/*
 * Checks the smaller components around the drawing board: the one that answers the back key, those
 * kept alive across screen changes, the canvas that holds its world rectangle, and the maker of
 * managers. Most tests build small objects or screens by hand on a bare test host, run what frames
 * they need and look at what is left; the last one goes through the whole board instead. Scenes,
 * scripted input and kept instances outlive a single pass, so the looping tests clean up before
 * the next pass builds under the same names.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "design/DrawingBoardScene.h"
#include "design/drawing/AudioSources.h"
#include "design/drawing/DrawCanvas.h"
#include "design/drawing/EscapeEvent.h"
#include "design/drawing/SingletonManager.h"
#include "design/drawing/WorldSpaceRender.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace {

using designtest::DrawingBoardScene;
using engine::Vector2;
using engine::Vector3;
using Nimbo::Vellic::Logic::AudioSources;
using Nimbo::Vellic::Logic::DrawCanvas;
using Nimbo::Vellic::Logic::EscapeEvent;
using Nimbo::Vellic::Logic::SingletonManager;
using Nimbo::Vellic::Logic::WorldSpaceRender;

// Scripted input is shared state, so it is emptied on both sides of a test. The host is a member,
// built before the constructor's body and destroyed after the destructor's, so input is cleared
// while the host still exists.
class DrawingKitComponentsTest : public testing::Test {
protected:
    DrawingKitComponentsTest() {
        engine::InputSystem::Reset();
        engine::InputScript::Clear();
    }
    ~DrawingKitComponentsTest() override {
        engine::InputScript::Clear();
        engine::InputSystem::Reset();
    }
    engine::TestHost host;
};

TEST_F(DrawingKitComponentsTest, EscapeEventFiresOnTheBackKeyAndWhenAsked) {
    struct Case {
        const char* what;
        engine::KeyCode key;  // None: no key, OnEscapeClick instead
        int fired;
    };
    const Case cases[] = {
        {"escape, the back key", engine::KeyCode::Escape, 1},
        {"another key", engine::KeyCode::Return, 0},
        {"asked by a button", engine::KeyCode::None, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* escape = engine::New<engine::GameObject>("Escape")->AddComponent<EscapeEvent>();
        int fired = 0;
        escape->onEscape.AddListener([&fired] { ++fired; });
        host.RunFrames(1);
        // None stands for no key and calls the component directly. Otherwise the key is held for 3
        // frames out of the 5 run, so a component firing on each held frame would count 3 instead
        // of 1.
        if (c.key == engine::KeyCode::None) escape->OnEscapeClick();
        else engine::InputScript::KeyPress(c.key, 3);
        host.RunFrames(5);
        EXPECT_EQ(fired, c.fired) << "a key held for several frames counts once";
        // Leaves no listener behind: an earlier one could answer the next key too, through a
        // reference to a counter that has gone out of scope.
        engine::Object::DestroyImmediate(escape->gameObject());
    }
}

TEST_F(DrawingKitComponentsTest, EscapeEventIsDeafWhileItsObjectIsInactive) {
    auto go = engine::New<engine::GameObject>("Escape");
    int fired = 0;
    go->AddComponent<EscapeEvent>()->onEscape.AddListener([&fired] { ++fired; });
    host.RunFrames(1);
    // Switched off only after a frame in which it was active, so this covers a running component
    // that goes quiet, not one that never ran.
    go->SetActive(false);
    engine::InputScript::KeyPress(engine::KeyCode::Escape);
    host.RunFrames(3);
    EXPECT_EQ(fired, 0);
}

// Two screens, each bringing its own copy of a kept component; the second screen's camera is its
// main camera.
template <class Kept>
void RegisterTwoScreens(std::function<void(engine::GameObject&)> extra) {
    // The builders run later, when a scene is loaded, so they capture by value: screen points to a
    // string literal and extra is copied into each.
    for (const char* screen : {"KitScreenA", "KitScreenB"})
        engine::SceneManager::RegisterScene(screen, [screen, extra] {
            auto camera = engine::New<engine::GameObject>(std::string(screen) + " Camera");
            camera->tag("MainCamera");
            camera->AddComponent<engine::Camera>();
            auto go = engine::New<engine::GameObject>(std::string(screen) + " Kept");
            // What extra adds is in place before the kept component, which can therefore find its
            // canvas or audio source from the moment it is added.
            extra(*go);
            go->AddComponent<Kept>();
        });
}

template <class Kept>
class KeptAcrossScreensTest : public DrawingKitComponentsTest {};

using KeptComponents = testing::Types<DrawCanvas, AudioSources>;
TYPED_TEST_SUITE(KeptAcrossScreensTest, KeptComponents);

TYPED_TEST(KeptAcrossScreensTest, TheFirstIsKeptAndALaterOneGoes) {
    RegisterTwoScreens<TypeParam>([](engine::GameObject& go) { go.AddComponent<engine::AudioSource>(); });
    this->host.LoadScene("KitScreenA");
    this->host.RunFrames(2);
    engine::Ref<TypeParam> first = engine::Component::FindObjectOfType<TypeParam>();
    ASSERT_TRUE(first);
    EXPECT_EQ(TypeParam::instance(), first.Get());

    this->host.LoadScene("KitScreenB");
    this->host.RunFrames(3);
    EXPECT_TRUE(first) << "kept across the screen change";
    EXPECT_EQ(TypeParam::instance(), first.Get());
    EXPECT_EQ(engine::Component::FindObjectsOfType<TypeParam>().size(), 1u);
    EXPECT_EQ(engine::GameObject::Find("KitScreenB Kept"), nullptr) << "the later one destroyed itself";
    EXPECT_NE(first->template GetComponent<engine::AudioSource>(), nullptr) << "with what its object holds";
}

TEST_F(DrawingKitComponentsTest, TheKeptDrawCanvasTakesTheNewScreensCameraOnlyWhenItsOwnWent) {
    for (bool cameraKept : {false, true}) {
        SCOPED_TRACE(cameraKept ? "its camera was kept too" : "its camera went with its screen");
        RegisterTwoScreens<DrawCanvas>([](engine::GameObject& go) {
            auto* canvas = go.AddComponent<engine::Canvas>();
            canvas->renderMode(engine::RenderMode::ScreenSpaceCamera);
        });
        host.LoadScene("KitScreenA");
        host.RunFrames(1);
        auto* canvas = DrawCanvas::instance()->GetComponent<engine::Canvas>();
        engine::Ref<engine::Camera> own;
        if (cameraKept) {
            auto keptCamera = engine::New<engine::GameObject>("Kept Camera");
            own = keptCamera->AddComponent<engine::Camera>();
            engine::Object::DontDestroyOnLoad(keptCamera.Get());
        } else {
            own = engine::Camera::main();
        }
        canvas->worldCamera(own.Get());

        host.LoadScene("KitScreenB");
        host.RunFrames(3);
        ASSERT_NE(DrawCanvas::instance(), nullptr);
        canvas = DrawCanvas::instance()->GetComponent<engine::Canvas>();
        if (cameraKept) {
            EXPECT_EQ(canvas->worldCamera(), own.Get());
        } else {
            ASSERT_NE(canvas->worldCamera(), nullptr);
            EXPECT_EQ(canvas->worldCamera()->Name(), "KitScreenB Camera");
        }
        // Without this the canvas kept from the first pass would still be the instance, and the
        // second pass's screen A would bring the later copy.
        engine::SceneManager::Reset();
    }
}

TEST_F(DrawingKitComponentsTest, WorldSpaceRenderKeepsTheRectangleItsCanvasWasMadeWith) {
    engine::RectLayout made;
    made.anchorMin = {0, 1};
    made.anchorMax = {0, 1};
    made.pivot = {0, 0};
    made.anchoredPosition = {12, -34};
    made.sizeDelta = {400, 300};
    const Vector3 scale{0.01f, 0.01f, 0.01f};
    for (bool withComponent : {true, false}) {
        SCOPED_TRACE(withComponent ? "with WorldSpaceRender" : "without: the canvas lays itself over the screen");
        engine::RectTransform* rect = nullptr;
        engine::Canvas* canvas = nullptr;
        {
            // Rectangle, scale and components are put together in one scope, so the layout is
            // there before the canvas starts; the 1 x 1 size set after the scope must then give
            // way to 400 x 300 again.
            engine::BuildScope build;
            auto go = engine::New<engine::GameObject>("Board Canvas", std::make_unique<engine::RectTransform>());
            rect = static_cast<engine::RectTransform*>(go->transform());
            rect->Layout(made);
            rect->localScale(scale);
            if (withComponent) go->AddComponent<WorldSpaceRender>();
            canvas = go->AddComponent<engine::Canvas>();
        }
        // Whatever moves it before it starts, it starts where it was made.
        if (withComponent) rect->sizeDelta({1, 1});
        host.RunFrames(3);
        const engine::RectLayout now = rect->Layout();
        const bool kept = now.anchorMin == made.anchorMin && now.anchorMax == made.anchorMax && now.pivot == made.pivot &&
                          now.anchoredPosition == made.anchoredPosition && now.sizeDelta == made.sizeDelta &&
                          rect->localScale() == scale;
        // Checked both ways: with the component all six values must match, without it at least one
        // must differ, which shows that the rectangle does change when nothing holds it.
        EXPECT_EQ(kept, withComponent);
        EXPECT_EQ(canvas->renderMode() == engine::RenderMode::WorldSpace, withComponent);
        engine::Object::DestroyImmediate(rect->gameObject());
    }
}

// A manager template whose builder names and places its object its own way.
constexpr const char* kManagerPath = "Prefabs/KitTestManager";

void RegisterManager() {
    engine::Resources::Register(kManagerPath, [] {
        // Name and position differ from what the test expects, KitTestManager at the origin, so a
        // builder's value left in place fails it.
        auto go = engine::New<engine::GameObject>("Built Manager");
        go->transform()->position({3, 4, 5});
        return go;
    });
}

// Counts instead of finding, so a second manager shows up as 2. It looks only at root objects of
// the loaded scenes; one parented under another object is not counted.
int ObjectsNamed(const std::string& name) {
    int count = 0;
    for (engine::Scene* scene : engine::SceneManager::LoadedScenes())
        for (engine::GameObject* root : scene->GetRootGameObjects()) count += root->Name() == name;
    return count;
}

TEST_F(DrawingKitComponentsTest, SingletonManagerMakesOnlyTheMissingManagers) {
    RegisterManager();
    const engine::Template* manager = engine::Resources::Load(kManagerPath);
    struct Case {
        const char* what;
        bool enableManagers;
        std::vector<const engine::Template*> values;
        bool alreadyThere;
        int expected;
    };
    const Case cases[] = {
        {"made when missing", true, {manager}, false, 1},
        {"not while managers are off", false, {manager}, false, 0},
        {"not again when one exists", true, {manager}, true, 1},
        {"once for a template listed twice; empty entries skipped", true, {nullptr, manager, manager}, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A plain object with the template's name and no manager component is enough to count as
        // existing; the expected 1 is this object.
        if (c.alreadyThere) engine::New<engine::GameObject>("KitTestManager");
        {
            // The fields are filled inside the scope because the managers are due as soon as it
            // closes: the counts below are taken without running a frame.
            engine::BuildScope build;
            auto* singletons = engine::New<engine::GameObject>("Singletons")->AddComponent<SingletonManager>();
            singletons->enableManagers = c.enableManagers;
            singletons->values = c.values;
        }
        EXPECT_EQ(ObjectsNamed("KitTestManager"), c.expected);
        EXPECT_EQ(ObjectsNamed("Built Manager"), 0) << "named like the template";
        if (engine::GameObject* made = engine::GameObject::Find("KitTestManager"); made && !c.alreadyThere) {
            EXPECT_EQ(made->transform()->position(), (Vector3{0, 0, 0})) << "at the origin";
        }
        // Removes this case's objects; otherwise the manager made by the first case would still be
        // counted in the second, which expects 0.
        engine::SceneManager::Reset();
    }
}

class DrawingBoardBackKeyTest : public TempDataFolderTest {};

TEST_F(DrawingBoardBackKeyTest, TheBackKeyClosesTheBoardAsItsCloseButtonDoes) {
    DrawingBoardScene s;
    // Leaves one entry in the history, so closing can be told from clearing: a board wiped on
    // closing would show 0 below.
    s.Stroke({{-3, -2}, {-3, 2}});
    auto* wrapper = DrawToolWrapper::Instance();
    ASSERT_NE(wrapper, nullptr);
    engine::InputScript::KeyPress(engine::KeyCode::Escape);
    s.host.RunFrames(3);
    EXPECT_FALSE(wrapper->DrawToolEnabled());
    EXPECT_TRUE(wrapper->DrawAreaEnabled()) << "the drawing stays on screen";
    EXPECT_EQ(DrawingBoardScene::History()->GetPoolSize(), 1) << "pages and history are kept";
    wrapper->EnableDrawing();
    s.host.RunFrames(1);
    EXPECT_TRUE(wrapper->DrawToolEnabled()) << "and the board opens again where it was";
}

}  // namespace
