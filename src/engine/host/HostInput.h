#pragma once

union SDL_Event;

namespace engine {

// Joins a host to the engine's input: while it lives, the frame's input phase turns what was
// reported (and what a test script queued) into the frame's input state. Window hosts also pass
// their events through Forward.
class HostInput {
public:
    HostInput();
    // Stops the input phase and forgets every touch, button and key.
    ~HostInput();
    HostInput(const HostInput&) = delete;
    HostInput& operator=(const HostInput&) = delete;

    // Reports one window event: mouse, fingers, keys (Escape is the back key) and typed text.
    // Window coordinates (from the top-left, windowWidth x windowHeight) become screen pixels
    // from the lower-left of a screenWidth x screenHeight screen.
    static void Forward(const SDL_Event& event, int windowWidth, int windowHeight, int screenWidth,
                        int screenHeight);

private:
    int m_Hook;
};

}  // namespace engine
