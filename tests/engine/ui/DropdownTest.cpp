/*
 * Takes one dropdown through a whole session: options fill the caption, values set from code
 * notify and are clamped, and scripted taps open the list, pick a row and dismiss it. A tap is
 * queued first and plays out while the host runs frames, so each is followed by three frames
 * before anything is checked. Input state is global and is reset at both ends.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiTestScene.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;
using uitest::MakeRect;

TEST(DropdownTest, TheListOpensOverEverythingAndAChoiceClosesIt) {
    uitest::UiScene scene(200, 200);
    InputSystem::Reset();
    InputScript::Clear();
    scene.canvas->gameObject()->AddComponent<GraphicRaycaster>();
    New<GameObject>("EventSystem")->AddComponent<EventSystem>();
    RectTransform* rt = MakeRect("Dropdown", scene.root, {100, 30}, {0, 50});  // spans y 135..165
    rt->gameObject()->AddComponent<Image>();
    Dropdown* dropdown = rt->gameObject()->AddComponent<Dropdown>();
    Text* caption = MakeRect("Caption", rt, {100, 30})->gameObject()->AddComponent<Text>();
    // The caption fills the dropdown's rect, so it is taken out of raycasts to let taps reach the
    // image below.
    caption->raycastTarget(false);
    dropdown->captionText(caption);
    dropdown->AddOptions({"GIF", "JPG", "PNG"});
    std::vector<int> chosen;
    dropdown->onValueChanged().AddListener([&](int v) { chosen.push_back(v); });
    MakeRect("Under", scene.root, {200, 200})->gameObject()->AddComponent<Image>()->raycastTarget(true);
    // The full-size image was added later and would cover the dropdown and take its taps, so the
    // dropdown moves to the end.
    rt->SetAsLastSibling();
    EXPECT_EQ(caption->text(), "GIF");

    dropdown->value(1);
    EXPECT_EQ(chosen, (std::vector<int>{1})) << "from code, at once";
    EXPECT_EQ(caption->text(), "JPG");
    dropdown->value(7);
    EXPECT_EQ(dropdown->value(), 2) << "clamped to the options";

    InputScript::Tap({100, 150});
    scene.host.RunFrames(3);
    ASSERT_TRUE(dropdown->IsExpanded());
    // Rows of 30 below the dropdown: the first covers y 105..135, the second 75..105.
    InputScript::Tap({100, 90});
    scene.host.RunFrames(3);
    // y 90 falls in the second row, index 1. The value was 2 before, so this choice is a real
    // change and notifies.
    EXPECT_EQ(dropdown->value(), 1);
    EXPECT_EQ(chosen.back(), 1);
    EXPECT_FALSE(dropdown->IsExpanded());

    InputScript::Tap({100, 150});
    scene.host.RunFrames(3);
    ASSERT_TRUE(dropdown->IsExpanded());
    InputScript::Tap({10, 10});  // on the blocker
    scene.host.RunFrames(3);
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->value(), 1);
    InputScript::Clear();
    InputSystem::Reset();
}

}  // namespace
