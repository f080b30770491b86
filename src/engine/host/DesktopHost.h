#pragma once

#include <functional>
#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/Event.h"
#include "engine/host/FramePacer.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace engine {

// The app in an SDL2 window: each frame runs the engine, clears the window, lets the screen be
// drawn and presents it, at the target frame rate. Closing the window quits; minimising it
// pauses the app. One host at a time; destroying it shuts the engine down.
class DesktopHost {
public:
    // Null when there is no display to open a window on (the reason is logged).
    static std::unique_ptr<DesktopHost> Create(int width, int height);
    // DISPLAY or WAYLAND_DISPLAY is set.
    static bool DisplayConfigured();
    ~DesktopHost();
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    // Runs until the app quits or maxFrames frames have run (0: no limit); returns the frames run.
    int Run(int maxFrames = 0);

    SDL_Window* window() const { return m_Window; }
    SDL_Renderer* renderer() const { return m_Renderer; }

    // Every event of the window, before the host's own handling: input code reads pointers and
    // keys (Escape is the back key) here.
    Event<const SDL_Event&> windowEvents;
    // Until input code takes the back key over, Escape quits.
    bool quitOnBackKey = true;
    // Draws the composed screen onto the cleared window before it is presented.
    std::function<void(SDL_Renderer*)> drawScreen;

private:
    DesktopHost(SDL_Window* window, SDL_Renderer* renderer);
    void PollEvents();
    void Present();

    SystemClock m_Clock;
    FramePacer m_Pacer;
    SDL_Window* m_Window;
    SDL_Renderer* m_Renderer;
};

}  // namespace engine
