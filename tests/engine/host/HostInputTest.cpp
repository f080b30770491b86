/*
 * Builds SDL events by hand, forwards them through HostInput and reads the result from Input after
 * the test host has run a frame. The checks cover the change from window to screen coordinates,
 * the mapping of keys and buttons, and the handling of touches. The last test feeds keys from an
 * input script instead of SDL.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/host/HostInput.h"
#include "engine/host/TestHost.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"

namespace {

using engine::Input;
using engine::KeyCode;

// A 100 x 200 window on a 200 x 400 screen (a window at half the drawable size).
void Forward(const SDL_Event& event) { engine::HostInput::Forward(event, 100, 200, 200, 400); }

// Makes a key event with just the type and the key symbol set.
SDL_Event Key(Uint32 type, SDL_Keycode key) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = key;
    return event;
}

TEST(HostInputTest, WindowEventsBecomeTheFramesInput) {
    engine::TestHost host;
    // The point (10, 20) doubles to (20, 40) in screen pixels. SDL counts y from the top and Input
    // from the bottom, so y becomes 400 - 40 = 360.
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 10;
    down.button.y = 20;
    Forward(down);
    Forward(Key(SDL_KEYDOWN, SDLK_ESCAPE));
    Forward(Key(SDL_KEYDOWN, SDLK_F3));
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The event holds its text in a fixed array, so the copy is bounded by that array's size.
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "é");
    Forward(text);
    host.RunFrames(1);

    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 20);
    EXPECT_FLOAT_EQ(Input::mousePosition().y, 360) << "from the lower-left, in screen pixels";
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape)) << "the back key";
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::F3));
    EXPECT_EQ(Input::inputString(), "é");

    // Just the key is released. The mouse button is still held, but its down flag must be gone
    // after one frame.
    Forward(Key(SDL_KEYUP, SDLK_ESCAPE));
    host.RunFrames(1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
}

TEST(HostInputTest, FingersUseTheirOwnCoordinatesAndMadeUpMouseEventsAreDropped) {
    engine::TestHost host;
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 3;
    // SDL gives finger positions as fractions of the window: 0.25 * 200 = 50 across, and (1 -
    // 0.75) * 400 = 100 up from the bottom.
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.75f;
    Forward(finger);
    SDL_Event echo{};
    echo.type = SDL_MOUSEBUTTONDOWN;
    echo.button.which = SDL_TOUCH_MOUSEID;
    // The right button is used because a real touch can itself drive the left one; a press of
    // button 1 could come from this event alone.
    echo.button.button = SDL_BUTTON_RIGHT;
    Forward(echo);
    host.RunFrames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x, 50);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.y, 100);
    EXPECT_FALSE(Input::GetMouseButton(1));
}

TEST(HostInputTest, ScriptedKeysReachTheTestHostsFrames) {
    engine::TestHost host;
    // Held for two frames: down in the first, still held in the second, up in the third.
    engine::InputScript::KeyPress(KeyCode::Space, 2);
    host.RunFrames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    host.RunFrames(2);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
}

}  // namespace
