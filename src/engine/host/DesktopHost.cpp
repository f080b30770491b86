/*
 * Runs the engine in a desktop window through SDL. Create opens the video layer, window and
 * renderer, and the constructor then starts the engine; the destructor undoes this in reverse.
 * Each pass of Run forwards events, runs one engine frame, shows the result and waits. The engine
 * draws into its own screen target, and DrawScreen copies that into a streaming texture for the
 * window. Present and Screenshot share this copy, and Present skips it when the target has not
 * changed.
 */
#include "engine/host/DesktopHost.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <vector>
#include <string>

#include "engine/Application.h"
#include "engine/codec/FileBytes.h"
#include "engine/codec/PngCodec.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/Debug.h"
#include "engine/core/Engine.h"
#include "engine/host/HostLoop.h"
#include "engine/host/ScreenshotFile.h"
#include "engine/input/Screen.h"

namespace engine {

// Gives the variable with its value, such as "DISPLAY=:0", or an empty string. A variable set to
// nothing counts as unset, as in DisplayConfigured.
std::string DesktopHost::DisplayName() {
    for (const char* name : {"WAYLAND_DISPLAY", "DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value && *value) return std::string(name) + "=" + value;
    }
    return {};
}

bool DesktopHost::DisplayConfigured() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value && *value) return true;
    }
    return false;
}

std::unique_ptr<DesktopHost> DesktopHost::Create(int width, int height) {
    if (!DisplayConfigured()) {
        Debug::Log("[DesktopHost] No display is configured");
        return nullptr;
    }
    // Only the display the environment names will do: without this the video layer falls back to
    // drivers that open no window, and the app would run on unseen.
    if (!std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,wayland");
    // SDL counts these initialisations, so after a success each way out must be matched by one
    // SDL_QuitSubSystem: in the failure branch below or in the destructor.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Debug::LogWarning(std::string("[DesktopHost] Cannot open the display: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Window* window = SDL_CreateWindow(Application::ProductName().c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, width, height, SDL_WINDOW_RESIZABLE);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    // Machines without usable graphics acceleration still get a window through the software
    // renderer.
    if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    // Covers both failures, since a missing window leaves the renderer null as well.
    if (!renderer) {
        Debug::LogWarning(std::string("[DesktopHost] Cannot open a window: ") + SDL_GetError());
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // From here the destructor releases the window, the renderer and the video layer.
    return std::unique_ptr<DesktopHost>(new DesktopHost(window, renderer));
}

DesktopHost::DesktopHost(SDL_Window* window, SDL_Renderer* renderer) : m_Window(window), m_Renderer(renderer) {
    Engine::Initialize(m_Clock);
    UpdateScreenSize();
}

// The engine stops while the window still exists. The texture belongs to the renderer and the
// renderer to the window, so they are destroyed in that order, before the video layer closes.
DesktopHost::~DesktopHost() {
    Engine::Shutdown();
    Screen::Reset();
    if (m_ScreenTexture) SDL_DestroyTexture(m_ScreenTexture);
    SDL_DestroyRenderer(m_Renderer);
    SDL_DestroyWindow(m_Window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Events come first so that the frame sees this pass's input, and Present follows the frame so
// that it shows what was just drawn.
int DesktopHost::Run(int maxFrames) {
    return RunHostLoop(maxFrames, [this] {
        PollEvents();
        Engine::RunFrame();
        Present();
        m_Pacer.WaitForNextFrame();
    });
}

// Asks for the renderer's real output size, since the window may not have the size it was created
// with. On failure or a zero size the last resolution stays.
void DesktopHost::UpdateScreenSize() {
    int width = 0, height = 0;
    if (SDL_GetRendererOutputSize(m_Renderer, &width, &height) == 0 && width > 0 && height > 0)
        Screen::SetResolution(width, height);
}

void DesktopHost::PollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // Listeners get each event before the engine's input and before the host reacts to it.
        windowEvents.Invoke(event);
        int windowWidth = 0, windowHeight = 0;
        // Read again for each event, because a resize may sit in the same batch. SDL gives mouse
        // positions in window units while Screen holds output pixels, so both sizes are passed on.
        SDL_GetWindowSize(m_Window, &windowWidth, &windowHeight);
        HostInput::Forward(event, windowWidth, windowHeight, Screen::width(), Screen::height());
        switch (event.type) {
            case SDL_QUIT: Application::Quit(); break;
            case SDL_KEYDOWN:
                if (event.key.keysym.sym == SDLK_ESCAPE && quitOnBackKey) Application::Quit();
                break;
            case SDL_WINDOWEVENT:
                // Shown, exposed, resized or moved: the window may no longer show the last picture.
                m_Presented.reset();
                if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) Engine::ApplicationPause(true);
                if (event.window.event == SDL_WINDOWEVENT_RESTORED) Engine::ApplicationPause(false);
                // This event follows a size change made by the program as well as one made by the
                // user.
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateScreenSize();
                break;
            default: break;
        }
    }
}

// Fills the back buffer without presenting it. Clearing comes first, so every early return leaves
// a black picture rather than old contents.
void DesktopHost::DrawScreen() {
    SDL_SetRenderDrawColor(m_Renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_Renderer);
    const RenderTexture* screen = Graphics::ScreenTarget();
    if (!screen || !screen->HasPixels()) return;
    const int w = screen->width(), h = screen->height();
    // The texture is kept between frames and made anew only when the screen target's size changes
    // or no texture exists.
    if (!m_ScreenTexture || m_ScreenTextureWidth != w || m_ScreenTextureHeight != h) {
        if (m_ScreenTexture) SDL_DestroyTexture(m_ScreenTexture);
        m_ScreenTexture = SDL_CreateTexture(m_Renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, w, h);
        m_ScreenTextureWidth = w, m_ScreenTextureHeight = h;
        // The pointer stays null here, so the next draw tries again.
        if (!m_ScreenTexture) {
            Debug::LogWarning(std::string("[DesktopHost] Cannot make the screen texture: ") + SDL_GetError());
            return;
        }
    }
    void* locked = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(m_ScreenTexture, nullptr, &locked, &pitch) != 0) return;
    // The engine keeps the bottom row first; the window wants the top row first.
    for (int y = 0; y < h; ++y) {
        auto row = screen->Row(h - 1 - y);
        // Copied row by row because the locked texture's pitch may be larger than w * 4 bytes.
        std::memcpy(static_cast<std::uint8_t*>(locked) + static_cast<std::size_t>(y) * pitch, row.data(),
                    row.size_bytes());
    }
    SDL_UnlockTexture(m_ScreenTexture);
    // Null rectangles stretch the whole texture over the whole window.
    SDL_RenderCopy(m_Renderer, m_ScreenTexture, nullptr, nullptr);
}

void DesktopHost::Present() {
    // An unchanged screen is already in the window: the compositor leaves its version alone when a
    // frame composes the same picture.
    const RenderTexture* screen = Graphics::ScreenTarget();
    // The ID is needed beside the version because two targets can have equal versions. No target
    // counts as (0, 0).
    const std::pair<int, std::uint64_t> shown{screen ? screen->GetInstanceID() : 0, screen ? screen->Version() : 0};
    if (m_Presented == shown) return;
    m_Presented = shown;
    DrawScreen();
    SDL_RenderPresent(m_Renderer);
}

bool DesktopHost::Screenshot(const std::string& path) {
    // Draws again because the back buffer's contents are undefined after a present; the pixels
    // must be read before the next one.
    DrawScreen();
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(m_Renderer, &w, &h) != 0 || w <= 0 || h <= 0) {
        Debug::LogError("[DesktopHost] The window has no size to read");
        return false;
    }
    // Sized by the renderer's output, not the screen target, so the file shows the picture as
    // scaled to the window.
    std::vector<Color32> topFirst(static_cast<std::size_t>(w) * h);
    if (SDL_RenderReadPixels(m_Renderer, nullptr, SDL_PIXELFORMAT_RGBA32, topFirst.data(), w * 4) != 0) {
        Debug::LogError(std::string("[DesktopHost] Cannot read the window: ") + SDL_GetError());
        return false;
    }
    std::vector<Color32> bottomFirst(topFirst.size());
    for (int y = 0; y < h; ++y) {
        // Turns the rows over into the engine's order: with h = 3, rows 0, 1 and 2 come from rows
        // 2, 1 and 0.
        std::memcpy(&bottomFirst[static_cast<std::size_t>(y) * w], &topFirst[static_cast<std::size_t>(h - 1 - y) * w],
                    static_cast<std::size_t>(w) * 4);
    }
    return SaveScreenshot(std::move(bottomFirst), w, h, path, "DesktopHost");
}

}  // namespace engine
