// Plays a GIF file on a raw image of a headless screen of the GIF's size, on the real clock at 60
// display frames a second, for the given seconds, then prints how many display frames ran; one
// whole process, so that its CPU time can be set beside other players':
//   lumora-gif-play <in.gif> <seconds>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/host/HeadlessHost.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "gif/LoopkitPlayerRawImage.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: lumora-gif-play <in.gif> <seconds>\n");
        return 2;
    }
    const std::string path = argv[1];
    const double seconds = std::atof(argv[2]);
    engine::HeadlessHost host;
    engine::Debug::EchoLevel(engine::LogType::Error);
    engine::Application::TargetFrameRate(60);

    auto canvasObject = engine::New<engine::GameObject>("Canvas", std::make_unique<engine::RectTransform>());
    canvasObject->AddComponent<engine::Canvas>()->renderMode(engine::RenderMode::ScreenSpaceOverlay);
    auto imageObject = engine::New<engine::GameObject>("Gif", std::make_unique<engine::RectTransform>());
    auto* rect = static_cast<engine::RectTransform*>(imageObject->transform());
    rect->SetParent(canvasObject->transform(), false);
    rect->anchorMin({0, 0});
    rect->anchorMax({1, 1});
    rect->sizeDelta({0, 0});
    auto* player = imageObject->AddComponent<LoopkitPlayerRawImage>();
    player->ChangeDestination(imageObject->AddComponent<engine::RawImage>());

    player->Play(path, false);
    player->SetOnFirstFrameCallback([&](const LoopkitPlayerComponent::FirstGifFrame& first) {
        engine::Screen::SetResolution(first.width, first.height);
    });
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int displayFrames = 0;
    while (std::chrono::steady_clock::now() < end) {
        if (player->State() == LoopkitPlayerComponent::PlayerState::None) {
            std::fprintf(stderr, "lumora-gif-play: %s did not load\n", path.c_str());
            return 1;
        }
        displayFrames += host.Run(1);
    }
    std::printf("display frames %d\n", displayFrames);
    return 0;
}
