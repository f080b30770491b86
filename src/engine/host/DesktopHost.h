#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Clock.h"
#include "engine/core/Event.h"
#include "engine/host/FramePacer.h"
#include "engine/host/HostInput.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace engine {

// The app in an SDL2 window: each frame runs the engine, then shows the composed screen, at the
// target frame rate. The mouse acts as a finger. The mouse, fingers, keys and typed text go to
// the engine's input; the window's drawable size is the Screen's. Closing the window quits;
// minimising it pauses the app. One host at a time; destroying it shuts the engine down.
class DesktopHost {
public:
    // Null when there is no display to open a window on (the reason is logged).
    static std::unique_ptr<DesktopHost> Create(int width, int height);
    // DISPLAY or WAYLAND_DISPLAY is set.
    static bool DisplayConfigured();
    // The variable naming the display, as "DISPLAY=:0"; empty without one.
    static std::string DisplayName();
    ~DesktopHost();
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    // Runs until the app quits or maxFrames frames have run (0: no limit); returns the frames run.
    int Run(int maxFrames = 0);

    SDL_Window* window() const { return m_Window; }
    SDL_Renderer* renderer() const { return m_Renderer; }

    // Every event of the window, before the host's own handling.
    Event<const SDL_Event&> windowEvents;
    // Escape, the back key, reaches the input as KeyCode::Escape; until the app handles it
    // itself (and clears this), it also quits.
    bool quitOnBackKey = true;
    // Shows the screen as last composed and saves what the window shows as a PNG file; false,
    // with the reason logged, when there is nothing to read or the file cannot be written.
    bool Screenshot(const std::string& path);

private:
    DesktopHost(SDL_Window* window, SDL_Renderer* renderer);
    void PollEvents();
    void Present();
    // Draws the screen's render target (composed by the engine's render phase) over the window.
    void DrawScreen();
    void UpdateScreenSize();

    SystemClock m_Clock;
    FramePacer m_Pacer;
    SDL_Window* m_Window;
    SDL_Renderer* m_Renderer;
    SDL_Texture* m_ScreenTexture = nullptr;
    int m_ScreenTextureWidth = 0;
    int m_ScreenTextureHeight = 0;
    // The screen (instance id, version) the window shows; none until presented and after a window event.
    std::optional<std::pair<int, std::uint64_t>> m_Presented;
    HostInput m_Input;
};

}  // namespace engine
