/*
 * Translates SDL window events into InputSystem reports and ties the engine's input phase to a
 * host's lifetime. Forward only reports; the hook added by the constructor later runs
 * InputSystem::Update, which turns the reports into the frame's state. Positions are scaled from
 * window to screen on the way and flipped, since SDL counts y downwards.
 */
#include "engine/host/HostInput.h"

#include <SDL.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"

namespace engine {
namespace {

KeyCode ToKeyCode(SDL_Keycode key) {
    // Printable keys and the few controls below 128 share their codes with ASCII.
    if ((key >= SDLK_a && key <= SDLK_z) || (key >= SDLK_0 && key <= SDLK_9) || key == SDLK_BACKSPACE ||
        key == SDLK_TAB || key == SDLK_RETURN || key == SDLK_ESCAPE || key == SDLK_SPACE || key == SDLK_DELETE)
        return static_cast<KeyCode>(key);
    switch (key) {
        case SDLK_AC_BACK: return KeyCode::Escape;
        case SDLK_KP_ENTER: return KeyCode::KeypadEnter;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_HOME: return KeyCode::Home;
        case SDLK_END: return KeyCode::End;
        case SDLK_PAGEUP: return KeyCode::PageUp;
        case SDLK_PAGEDOWN: return KeyCode::PageDown;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RALT: return KeyCode::RightAlt;
        case SDLK_LALT: return KeyCode::LeftAlt;
        default: break;
    }
    // SDL numbers F1 to F12 in a row, so the offset carries over: F3 is F1 plus 2 on both sides.
    if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    return KeyCode::None;
}

// SDL numbers mouse buttons from 1: left, middle, right.
int ToMouseButton(Uint8 button) {
    // The engine swaps the last two, right being 1 and middle 2, so subtracting one from SDL's
    // number would be wrong. Other buttons give -1, which Forward ignores.
    switch (button) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

}  // namespace

// HeadlessHost and TestHost hold this as a member, so the hook is added before their constructor
// bodies call Engine::Initialize and has to survive that call.
HostInput::HostInput()
    : m_Hook(Engine::AddHook(FramePhase::Input, [] { InputSystem::Update(Time::unscaledTimeAsDouble()); })) {}

// For the same hosts this runs after Engine::Shutdown, since members are destroyed after the
// destructor body.
HostInput::~HostInput() {
    Engine::RemoveHook(m_Hook);
    InputSystem::Reset();
}

void HostInput::Forward(const SDL_Event& event, int windowWidth, int windowHeight, int screenWidth,
                        int screenHeight) {
    // An 800-wide window on a 1600-wide screen gives a scale of 2. A window size of zero falls
    // back to 1 instead of dividing by zero.
    float sx = windowWidth > 0 ? static_cast<float>(screenWidth) / windowWidth : 1.0f;
    float sy = windowHeight > 0 ? static_cast<float>(screenHeight) / windowHeight : 1.0f;
    auto fromWindow = [&](float x, float y) { return Vector2(x * sx, screenHeight - y * sy); };
    // SDL reports fingers as fractions of the window, so the window size plays no part: (0.5,
    // 0.25) on an 800 x 600 screen becomes (400, 450).
    auto fromFinger = [&](float x, float y) { return Vector2(x * screenWidth, screenHeight - y * screenHeight); };
    int finger = static_cast<int>(event.tfinger.fingerId);

    switch (event.type) {
        case SDL_MOUSEMOTION:
            // Mouse events that SDL makes up from fingers would report the touch twice.
            if (event.motion.which != SDL_TOUCH_MOUSEID)
                InputSystem::MouseMove(fromWindow(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID && ToMouseButton(event.button.button) >= 0) {
                // The position goes first, so the button acts where it was pressed even if no
                // motion event came before it.
                InputSystem::MouseMove(fromWindow(event.button.x, event.button.y));
                InputSystem::MouseButton(ToMouseButton(event.button.button), event.type == SDL_MOUSEBUTTONDOWN);
            }
            break;
        case SDL_MOUSEWHEEL:
            InputSystem::MouseScroll({static_cast<float>(event.wheel.x), static_cast<float>(event.wheel.y)});
            break;
        case SDL_FINGERDOWN: InputSystem::TouchDown(finger, fromFinger(event.tfinger.x, event.tfinger.y)); break;
        case SDL_FINGERMOTION: InputSystem::TouchMove(finger, fromFinger(event.tfinger.x, event.tfinger.y)); break;
        case SDL_FINGERUP: InputSystem::TouchUp(finger, fromFinger(event.tfinger.x, event.tfinger.y)); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Auto-repeat is dropped so that a held key counts as one press; repeated characters
            // still arrive as text input.
            if (event.key.repeat == 0) {
                KeyCode key = ToKeyCode(event.key.keysym.sym);
                if (key != KeyCode::None) InputSystem::Key(key, event.type == SDL_KEYDOWN);
            }
            break;
        case SDL_TEXTINPUT: InputSystem::Text(event.text.text); break;
        default: break;
    }
}

}  // namespace engine
