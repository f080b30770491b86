#include "engine/host/DesktopHost.h"

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/core/Engine.h"
#include "engine/host/HostLoop.h"
#include "engine/input/Screen.h"

namespace engine {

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
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Debug::LogWarning(std::string("[DesktopHost] Cannot open the display: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Window* window = SDL_CreateWindow(Application::ProductName().c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, width, height, SDL_WINDOW_RESIZABLE);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        Debug::LogWarning(std::string("[DesktopHost] Cannot open a window: ") + SDL_GetError());
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    return std::unique_ptr<DesktopHost>(new DesktopHost(window, renderer));
}

DesktopHost::DesktopHost(SDL_Window* window, SDL_Renderer* renderer) : m_Window(window), m_Renderer(renderer) {
    Engine::Initialize(m_Clock);
    UpdateScreenSize();
}

DesktopHost::~DesktopHost() {
    Engine::Shutdown();
    Screen::Reset();
    SDL_DestroyRenderer(m_Renderer);
    SDL_DestroyWindow(m_Window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int DesktopHost::Run(int maxFrames) {
    m_Pacer = FramePacer();
    return RunHostLoop(maxFrames, [this] {
        PollEvents();
        Engine::RunFrame();
        Present();
        m_Pacer.WaitForNextFrame();
    });
}

void DesktopHost::UpdateScreenSize() {
    int width = 0, height = 0;
    if (SDL_GetRendererOutputSize(m_Renderer, &width, &height) == 0 && width > 0 && height > 0)
        Screen::SetResolution(width, height);
}

void DesktopHost::PollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        windowEvents.Invoke(event);
        int windowWidth = 0, windowHeight = 0;
        SDL_GetWindowSize(m_Window, &windowWidth, &windowHeight);
        HostInput::Forward(event, windowWidth, windowHeight, Screen::width(), Screen::height());
        switch (event.type) {
            case SDL_QUIT: Application::Quit(); break;
            case SDL_KEYDOWN:
                if (event.key.keysym.sym == SDLK_ESCAPE && quitOnBackKey) Application::Quit();
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) Engine::ApplicationPause(true);
                if (event.window.event == SDL_WINDOWEVENT_RESTORED) Engine::ApplicationPause(false);
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateScreenSize();
                break;
            default: break;
        }
    }
}

void DesktopHost::Present() {
    SDL_SetRenderDrawColor(m_Renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_Renderer);
    if (drawScreen) drawScreen(m_Renderer);
    SDL_RenderPresent(m_Renderer);
}

}  // namespace engine
