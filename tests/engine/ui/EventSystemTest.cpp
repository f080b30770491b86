/*
 * Plays scripted pointer input through the event system and checks which objects are hit, which
 * events they hear and how buttons, toggles and sliders react. A gesture is queued first, then the
 * host runs enough frames to play it, and the expectations follow. Several tests destroy objects
 * from inside callbacks, because dispatch has to survive that. Input state is shared by the
 * process, so the scene clears it on the way in and on the way out.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace {

using namespace engine;
using uitest::MakeRect;

// A 200 x 100 scene with a raycaster on its canvas and an event system. The destructor clears the
// input before the base class tears down the host and the canvas, since a derived destructor runs
// first.
struct EventScene : uitest::UiScene {
    EventScene() : UiScene(200, 100) {
        InputSystem::Reset();
        InputScript::Clear();
        canvas->gameObject()->AddComponent<GraphicRaycaster>();
        system = New<GameObject>("EventSystem")->AddComponent<EventSystem>();
        host.RunFrames(1);
    }
    ~EventScene() {
        InputScript::Clear();
        InputSystem::Reset();
    }
    // The Image is what raycasts can hit. The offset counts from the parent's centre, so {-50, 0}
    // under the root puts the middle of the panel at screen (50, 50).
    RectTransform* Panel(const std::string& name, Transform* parent, Vector2 size, Vector2 at = {0, 0}) {
        RectTransform* rt = MakeRect(name, parent, size, at);
        rt->gameObject()->AddComponent<Image>();
        return rt;
    }
    // Asks the event system directly, with no pointer moved and no frame run, and keeps the order
    // of the results so that tests can compare it too.
    std::vector<std::string> HitsAt(Vector2 point) {
        PointerEventData data;
        data.position = point;
        std::vector<RaycastResult> results;
        system->RaycastAll(data, results);
        std::vector<std::string> names;
        for (const RaycastResult& r : results) names.push_back(r.gameObject->Name());
        return names;
    }
    EventSystem* system = nullptr;
};

using Names = std::vector<std::string>;

TEST(EventSystemTest, RaycastReturnsEveryElementTopmostFirstAcrossCanvases) {
    EventScene s;
    RectTransform* panel = s.Panel("Panel", s.root, {100, 60});
    s.Panel("Child", panel, {20, 20});
    auto top = New<GameObject>("TopCanvas", std::make_unique<RectTransform>());
    Canvas* topCanvas = top->AddComponent<Canvas>();
    topCanvas->sortingOrder(5);
    top->AddComponent<GraphicRaycaster>();
    s.Panel("Popup", topCanvas->transform(), {30, 30}, {5, 0});
    s.host.RunFrames(1);

    // The popup covers x 90 to 120 on a canvas sorted above the scene's, so it leads. Within one
    // canvas the child comes before the parent it is drawn over. At x 60 the panel alone is left.
    EXPECT_EQ(s.HitsAt({100, 50}), (Names{"Popup", "Child", "Panel"}));
    EXPECT_EQ(s.HitsAt({60, 50}), (Names{"Panel"}));
    EXPECT_EQ(s.HitsAt({10, 10}), (Names{}));
    // No frame runs before the next raycast, so a new sorting order has to count at once.
    topCanvas->sortingOrder(-1);
    EXPECT_EQ(s.HitsAt({100, 50}), (Names{"Child", "Panel", "Popup"}));
}

TEST(EventSystemTest, RaycastHonoursTargetFlagsGroupsAndMasks) {
    EventScene s;
    RectTransform* panel = s.Panel("Panel", s.root, {100, 60});
    RectTransform* child = s.Panel("Child", panel, {20, 20});
    RectTransform* clipped = s.Panel("Clipped", panel, {20, 20}, {45, 0});  // reaches past the panel
    panel->gameObject()->AddComponent<RectMask2D>();

    EXPECT_EQ(s.HitsAt({100, 50}), (Names{"Child", "Panel"}));
    // The clipped element covers x 135 to 155 and the panel ends at 150. At 140 both are hit; at
    // 152 the element is there, but the mask cuts it off.
    EXPECT_EQ(s.HitsAt({140, 50}), (Names{"Clipped", "Panel"})) << "inside the panel";
    EXPECT_EQ(s.HitsAt({152, 50}), (Names{})) << "outside the mask";

    child->GetComponent<Image>()->raycastTarget(false);
    EXPECT_EQ(s.HitsAt({100, 50}), (Names{"Panel"}));
    child->gameObject()->SetActive(false);
    // An inactive object and a disabled graphic must both drop out of the hits, like the cleared
    // target flag above.
    clipped->GetComponent<Image>()->enabled(false);
    EXPECT_EQ(s.HitsAt({140, 50}), (Names{"Panel"}));

    CanvasGroup* group = panel->gameObject()->AddComponent<CanvasGroup>();
    // The panel's image still has its own target flag on; the group on the same object overrides
    // it.
    group->blocksRaycasts(false);
    EXPECT_EQ(s.HitsAt({100, 50}), (Names{}));
}

TEST(EventSystemTest, TapClicksAndSelectsButtonADragAwayDoesNot) {
    EventScene s;
    RectTransform* rt = s.Panel("Button", s.root, {40, 20});
    Button* button = rt->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick().AddListener([&] { ++clicks; });

    InputScript::Tap({100, 50});
    s.host.RunFrames(3);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(s.system->currentSelectedGameObject(), rt->gameObject());

    // The button covers 80 to 120 by 40 to 60. The press lands on it, but the release at (190, 90)
    // does not, so no click follows.
    InputScript::Drag({{100, 50}, {190, 90}}, 4);
    s.host.RunFrames(6);
    EXPECT_EQ(clicks, 1) << "released elsewhere";

    InputScript::Tap({10, 10});
    s.host.RunFrames(3);
    EXPECT_EQ(s.system->currentSelectedGameObject(), nullptr) << "a press on nothing deselects";

    button->interactable(false);
    InputScript::Tap({100, 50});
    s.host.RunFrames(3);
    EXPECT_EQ(clicks, 1);
}

TEST(EventSystemTest, AClickMayDestroyOrExtendTheObjectItReachesWhileTheEventRuns) {
    EventScene s;
    RectTransform* closing = s.Panel("Close", s.root, {40, 20}, {-50, 0});
    Button* close = closing->gameObject()->AddComponent<Button>();
    closing->gameObject()->AddComponent<CanvasGroup>();  // a component after the button
    // A Ref turns false once its object is destroyed, so it can still be asked when raw pointers
    // to the object are stale.
    Ref<GameObject> dialog(closing->gameObject());
    int heardAfterClose = 0;
    // The first listener destroys the button that is calling it. The second must then not run, and
    // the dispatch must not go on to the group that followed the button on the same object.
    close->onClick().AddListener([&] { Object::DestroyImmediate(dialog.Get()); });
    close->onClick().AddListener([&] { ++heardAfterClose; });
    RectTransform* growing = s.Panel("Grow", s.root, {40, 20}, {50, 0});
    Button* grow = growing->gameObject()->AddComponent<Button>();
    growing->gameObject()->AddComponent<CanvasGroup>();
    int clicks = 0;
    grow->onClick().AddListener([&] {
        ++clicks;
        // Sixteen new components grow the object's component list while the click is being
        // delivered, so the delivery cannot rely on that list staying as it was.
        for (int i = 0; i < 16; ++i) growing->gameObject()->AddComponent<CanvasGroup>();
    });

    InputScript::Tap({50, 50});
    s.host.RunFrames(3);
    EXPECT_FALSE(dialog);
    EXPECT_EQ(heardAfterClose, 0) << "the listeners died with their button";
    InputScript::Tap({150, 50});
    s.host.RunFrames(3);
    EXPECT_EQ(clicks, 1);
}

TEST(EventSystemTest, APressReleaseOrDragMayDestroyTheObjectUnderThePointer) {
    // A tap-to-dismiss overlay that goes at once, on the press, the release or the start of a drag.
    enum class When { Press, Release, BeginDrag };
    // Destroys its own object in the callback chosen by when. The empty click and drag handlers
    // are there so that the rest of the gesture would still have a receiver after the object is
    // gone.
    struct Dismiss : Behaviour, IPointerDownHandler, IPointerUpHandler, IPointerClickHandler, IBeginDragHandler,
                     IDragHandler {
        When when = When::Press;
        void Go(When now) {
            // The component dies with its object here, so no member may be touched after this
            // call.
            if (now == when) DestroyImmediate(gameObject());
        }
        void OnPointerDown(PointerEventData&) override { Go(When::Press); }
        void OnPointerUp(PointerEventData&) override { Go(When::Release); }
        void OnPointerClick(PointerEventData&) override {}
        void OnBeginDrag(PointerEventData&) override { Go(When::BeginDrag); }
        void OnDrag(PointerEventData&) override {}
    };
    for (When when : {When::Press, When::Release, When::BeginDrag}) {
        EventScene s;
        RectTransform* rt = s.Panel("Overlay", s.root, {200, 100});
        rt->gameObject()->AddComponent<Dismiss>()->when = when;
        Ref<GameObject> overlay(rt->gameObject());
        // A drag begins only after enough movement, so this case travels 80 pixels; a tap is
        // enough for the press and the release.
        if (when == When::BeginDrag)
            InputScript::Drag({{100, 50}, {180, 50}}, 4);
        else
            InputScript::Tap({100, 50});
        // The frames go on past the destruction, so later steps of the same gesture come up with
        // their target gone.
        s.host.RunFrames(8);
        EXPECT_FALSE(overlay) << static_cast<int>(when);
    }
}

// Frames of the host are 1/60 s; the block fades over 0.1 s, six frames.
ColorBlock FadingColors() {
    ColorBlock colors;
    colors.normalColor = Color::white();
    // Highlighted and selected share one colour, so a check after a release gives the same answer
    // whether or not the pointer still hovers.
    colors.highlightedColor = colors.selectedColor = {0, 0, 1, 1};
    colors.pressedColor = {1, 0, 0, 1};
    colors.disabledColor = {0, 0, 0, 1};
    colors.fadeDuration = 0.1f;
    return colors;
}

void ExpectTint(const Graphic* g, Color expected, const char* when) {
    const Color tint = g->tintColor();
    EXPECT_NEAR(tint.r, expected.r, 0.01f) << when;
    EXPECT_NEAR(tint.g, expected.g, 0.01f) << when;
    EXPECT_NEAR(tint.b, expected.b, 0.01f) << when;
    EXPECT_NEAR(tint.a, expected.a, 0.01f) << when;
}

TEST(EventSystemTest, StateTintsFadeOverTheFadeDurationFromWhereTheyAre) {
    EventScene s;
    RectTransform* rt = s.Panel("Button", s.root, {40, 20});
    Button* button = rt->gameObject()->AddComponent<Button>();
    button->colors(FadingColors());
    Graphic* g = button->targetGraphic();
    // Ten frames outlast any six-frame fade, so the test starts from a settled tint.
    s.host.RunFrames(10);
    ExpectTint(g, Color::white(), "normal");

    button->interactable(false);
    ExpectTint(g, Color::white(), "nothing lands before the next frame");
    s.host.RunFrames(3);
    ExpectTint(g, {0.5f, 0.5f, 0.5f, 1}, "half way to disabled");
    button->interactable(true);
    s.host.RunFrames(3);
    // The new fade starts at the current 0.5 and takes the full six frames again, so three of them
    // cover half of what is left: 0.5 + 0.25 = 0.75.
    ExpectTint(g, {0.75f, 0.75f, 0.75f, 1}, "back towards normal from half way");
    s.host.RunFrames(3);
    ExpectTint(g, Color::white(), "normal again after a whole fade");

    ColorBlock instant = FadingColors();
    instant.fadeDuration = 0;
    button->colors(instant);
    button->interactable(false);
    ExpectTint(g, {0, 0, 0, 1}, "no duration lands at once");
}

TEST(EventSystemTest, PressedAndSelectedTintsFadeUnderAPointer) {
    EventScene s;
    RectTransform* rt = s.Panel("Button", s.root, {40, 20});
    Button* button = rt->gameObject()->AddComponent<Button>();
    button->colors(FadingColors());
    Graphic* g = button->targetGraphic();
    s.host.RunFrames(1);

    // The press is held for 30 frames. The pressed colour is checked after 3 + 18 of them, and 30
    // more run past the release and the fade that follows it.
    InputScript::Tap({100, 50}, 30);
    s.host.RunFrames(3);
    const Color early = g->tintColor();
    // Green is 1 in the normal colour and 0 in both the highlighted and the pressed one, so it
    // falls whichever of them the fade heads for.
    EXPECT_GT(early.g, 0.05f) << "the pressed tint has not landed at once";
    EXPECT_LT(early.g, 0.95f) << "but it has begun";
    s.host.RunFrames(18);
    ExpectTint(g, {1, 0, 0, 1}, "pressed while held");
    s.host.RunFrames(30);
    ExpectTint(g, {0, 0, 1, 1}, "selected after the release");

    InputScript::Tap({10, 10});  // deselects: a fade back to normal begins
    s.host.RunFrames(3);
    // Switched off and on in the middle of a fade, the button must show its state's colour with no
    // frame in between, so the unfinished fade may not carry on.
    rt->gameObject()->SetActive(false);
    rt->gameObject()->SetActive(true);
    ExpectTint(g, Color::white(), "shown again at once in its state");
}

struct DragProbe : Behaviour, IBeginDragHandler, IDragHandler, IEndDragHandler, IPointerClickHandler {
    void OnBeginDrag(PointerEventData& e) override { log.push_back("begin"); }
    void OnDrag(PointerEventData& e) override {
        // Repeated drags collapse into one entry, so the log does not depend on how many frames a
        // gesture takes; last keeps the newest position.
        if (log.empty() || log.back() != "drag") log.push_back("drag");
        last = e.position;
    }
    void OnEndDrag(PointerEventData&) override { log.push_back("end"); }
    void OnPointerClick(PointerEventData&) override { log.push_back("click"); }
    std::vector<std::string> log;
    Vector2 last;
};

TEST(EventSystemTest, DragStartsPastTheThresholdAndTakesTheClickAway) {
    EventScene s;
    RectTransform* rt = s.Panel("Handle", s.root, {60, 60});
    DragProbe* probe = rt->gameObject()->AddComponent<DragProbe>();

    InputScript::Drag({{100, 50}, {105, 50}}, 3);  // within 10 pixels
    s.host.RunFrames(5);
    EXPECT_EQ(probe->log, (Names{"click"}));

    probe->log.clear();
    InputScript::Drag({{100, 50}, {160, 80}}, 4);
    s.host.RunFrames(6);
    EXPECT_EQ(probe->log, (Names{"begin", "drag", "end"}));
    // The last drag event carries the end point of the script, so the movement of the final step
    // is not lost.
    EXPECT_EQ(probe->last, (Vector2{160, 80}));
}

TEST(EventSystemTest, AToggleListenerMayDestroyAnotherToggleOfItsGroup) {
    EventScene s;
    ToggleGroup* group = s.root->gameObject()->AddComponent<ToggleGroup>();
    Toggle* a = s.Panel("A", s.root, {40, 40}, {-50, 0})->gameObject()->AddComponent<Toggle>();
    Toggle* b = s.Panel("B", s.root, {40, 40}, {0, 0})->gameObject()->AddComponent<Toggle>();
    Toggle* c = s.Panel("C", s.root, {40, 40}, {50, 0})->gameObject()->AddComponent<Toggle>();
    // A new toggle is on. These two are switched off silently before they join the group, which
    // leaves a as its single choice.
    b->SetIsOnWithoutNotify(false);
    c->SetIsOnWithoutNotify(false);
    for (Toggle* t : {a, b, c}) t->group(group);
    Ref<GameObject> third = c->gameObject();
    // Turning b on makes the group switch a off, and this listener then destroys c while that
    // change is still under way. The group must cope with losing a member at that point.
    a->onValueChanged().AddListener([&](bool on) {
        if (!on) Object::DestroyImmediate(third.Get());
    });
    b->isOn(true);
    EXPECT_FALSE(third);
    EXPECT_FALSE(a->isOn());
    EXPECT_TRUE(b->isOn());
}

TEST(EventSystemTest, ToggleAndSliderNotifyFromCodeAndFromPointers) {
    EventScene s;
    ToggleGroup* group = s.root->gameObject()->AddComponent<ToggleGroup>();
    Toggle* a = s.Panel("A", s.root, {40, 40}, {-50, 0})->gameObject()->AddComponent<Toggle>();
    Toggle* b = s.Panel("B", s.root, {40, 40}, {50, 0})->gameObject()->AddComponent<Toggle>();
    b->SetIsOnWithoutNotify(false);
    a->group(group);
    b->group(group);
    std::vector<std::string> log;
    a->onValueChanged().AddListener([&](bool on) { log.push_back(std::string("a:") + (on ? "on" : "off")); });
    b->onValueChanged().AddListener([&](bool on) { log.push_back(std::string("b:") + (on ? "on" : "off")); });

    b->isOn(true);
    // The old choice reports off before the new one reports on, both before the setter returns.
    EXPECT_EQ(log, (Names{"a:off", "b:on"})) << "synchronously, from code";
    b->isOn(true);
    EXPECT_EQ(log.size(), 2u) << "no change, no notification";

    InputScript::Tap({50, 50});
    s.host.RunFrames(3);
    EXPECT_TRUE(a->isOn());
    EXPECT_FALSE(b->isOn());
    InputScript::Tap({50, 50});
    s.host.RunFrames(3);
    EXPECT_TRUE(a->isOn()) << "the group allows no empty choice";
    // The second tap on a added nothing: the group refuses to switch its only choice off, and the
    // refusal is silent.
    EXPECT_EQ(log, (Names{"a:off", "b:on", "b:off", "a:on"}));

    RectTransform* track = MakeRect("Track", s.root, {100, 20}, {0, -35});
    Slider* slider = track->gameObject()->AddComponent<Slider>();
    // The image gives the track something to hit. The handle has none, so a tap on either lands on
    // the track.
    track->gameObject()->AddComponent<Image>();
    RectTransform* handle = MakeRect("Handle", track, {10, 20});
    slider->handleRect(handle);
    slider->maxValue(10);
    std::vector<float> values;
    slider->onValueChanged().AddListener([&](float v) { values.push_back(v); });
    // 4 notifies, 5 is set silently, and 50 is clamped to the maximum and notifies as 10.
    slider->value(4);
    slider->SetValueWithoutNotify(5);
    slider->value(50);
    EXPECT_EQ(values, (std::vector<float>{4, 10}));
    // The handle is placed by its anchor as a fraction of the track, so 10 of 10 is 1.
    EXPECT_FLOAT_EQ(handle->anchorMin().x, 1.0f);

    // The track's centre is 35 below the middle of the screen, at y 15. x 75 is 25 of its 100
    // pixels, and a quarter of 10 is 2.5.
    InputScript::Tap({75, 15});  // a quarter along the track (50 .. 150)
    s.host.RunFrames(3);
    EXPECT_NEAR(slider->value(), 2.5f, 1e-4f);
    EXPECT_NEAR(values.back(), 2.5f, 1e-4f);
}

}  // namespace
