#pragma once

union SDL_Event;

namespace engine {

// Joins a host to the engine's input: from the start, the frame's input phase turns what was
// reported (and what a test script queued) into the frame's input state. Window hosts also pass
// their events through Forward.
class HostInput {
public:
    HostInput();
    // Forgets every touch, button and key, so the next host starts clean.
    ~HostInput();
    HostInput(const HostInput&) = delete;
    HostInput& operator=(const HostInput&) = delete;

    // Reports one window event: mouse, fingers, keys (Escape is the back key) and typed text.
    // Window coordinates (from the top-left, windowWidth x windowHeight) become screen pixels
    // from the lower-left of a screenWidth x screenHeight screen.
    static void Forward(const SDL_Event& event, int windowWidth, int windowHeight, int screenWidth,
                        int screenHeight);

private:
    int m_Hook;  // the input phase of the frame loop, held while the host lives
};

}  // namespace engine
