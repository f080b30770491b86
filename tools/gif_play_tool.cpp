// Plays a GIF file on a raw image of a headless screen of the GIF's size, on the real clock at 60
// display frames a second, for the given seconds, then prints how many display frames ran; one
// whole process, so that its CPU time can be set beside other players'. With --fixed the display
// frames run back to back on a manual clock, 60 to the second, counted from the end of the decode,
// so that every run does the same work (for instruction counts, where the real clock would pace a
// slowed-down run differently):
//   lumora-gif-play <in.gif> <seconds> [--fixed]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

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
    const bool fixed = argc == 4 && std::string(argv[3]) == "--fixed";
    if (argc != 3 && !fixed) {
        std::fprintf(stderr, "usage: lumora-gif-play <in.gif> <seconds> [--fixed]\n");
        return 2;
    }
    const std::string path = argv[1];
    const double seconds = std::atof(argv[2]);
    engine::HeadlessHost host(fixed ? 1.0f / 60.0f : 0.0f);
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
    bool decoded = false;
    player->SetOnDecodeCompleteCallback([&](const LoopkitPlayerComponent::DecodedResult&) { decoded = true; });
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    const int fixedFrames = static_cast<int>(seconds * 60);
    int displayFrames = 0;
    while (fixed ? displayFrames < fixedFrames : std::chrono::steady_clock::now() < end) {
        if (player->State() == LoopkitPlayerComponent::PlayerState::None) {
            std::fprintf(stderr, "lumora-gif-play: %s did not load\n", path.c_str());
            return 1;
        }
        if (fixed && !decoded) {
            host.Run(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            continue;
        }
        displayFrames += host.Run(1);
    }
    std::printf("display frames %d\n", displayFrames);
    return 0;
}
