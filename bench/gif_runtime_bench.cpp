// The GIF runtime on the test scene (a main camera drawing the synthetic camera, 1280 x 720, on a
// camera-space canvas of a 720 x 1280 screen), one engine frame per iteration on a fixed clock:
//   RecordFrame/N    a frame that captures an N-wide GIF frame (N x 16/9 N); PausedFrame/N the same
//                    frame with the recorder paused, so the difference is the capture.
//   SaveReadBack/N   one read-back frame of a save (crop, turn, pixels for the encoder).
//   PlaybackFrame    a frame while a 100-frame 480 x 480 GIF plays on a raw image at 40 ms a frame;
//                    IdleFrame the same scene without it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "../tests/gif/RecorderScene.h"
#include "engine/Debug.h"
#include "engine/host/TestHost.h"
#include "gif/LoopkitEncoder.h"
#include "gif/LoopkitPlayerRawImage.h"
#include "gif/LoopkitRecorder.h"

namespace {

struct Scene {
    explicit Scene(float frameDelta) : host(frameDelta), scene(720, 1280) {
        engine::Debug::EchoLevel(engine::LogType::Error);
        scene.feed->Begin(scene.canvas->GetComponentInChildren<engine::RawImage>(), 1280, 720);
        host.RunFrames(1);
    }
    engine::TestHost host;
    giftest::RecorderScene scene;
};

void RecordOrPause(benchmark::State& state, bool record) {
    Scene s(1.0f / 30.0f);
    LoopkitRecorder recorder(s.scene.camera.Get());
    recorder.Setup(true, static_cast<int>(state.range(0)), 0, 30, 1, 0, 10);
    recorder.Record();
    s.host.RunFrames(40);  // the buffer is full: captures reuse its textures
    if (!record) recorder.Pause();
    for (auto _ : state) s.host.RunFrames(1);
    state.SetLabel(std::to_string(recorder.Width()) + "x" + std::to_string(recorder.Height()));
}

void BM_RecordFrame(benchmark::State& state) { RecordOrPause(state, true); }
void BM_PausedFrame(benchmark::State& state) { RecordOrPause(state, false); }

void BM_SaveReadBack(benchmark::State& state) {
    Scene s(1.0f / 30.0f);
    LoopkitRecorder recorder(s.scene.camera.Get());
    recorder.Setup(true, static_cast<int>(state.range(0)), 0, 30, 1, 0, 10);
    recorder.recorderCom->SaveFolder = std::filesystem::temp_directory_path().string();
    recorder.Record();
    s.host.RunFrames(30);
    recorder.Pause();
    bool saved = false;
    recorder.OnFileSaved.Add([&](int, const std::string&) { saved = true; });
    recorder.OnFileSaveFailed.Add([&](const std::string&) { saved = true; });
    std::int64_t frames = 0;
    for (auto _ : state) {
        recorder.Save("lumora-bench-readback");
        while (recorder.State() == LoopkitRecorder::RecorderState::PreProcessing) {
            s.host.RunFrames(1);
            ++frames;
        }
        state.PauseTiming();
        while (!saved) s.host.RunFrames(1);
        saved = false;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(frames);
    std::filesystem::remove(std::filesystem::temp_directory_path() / "lumora-bench-readback.gif");
}

std::string PlaybackGif() {
    const std::string path = (std::filesystem::temp_directory_path() / "lumora-bench-playback.gif").string();
    if (std::filesystem::exists(path)) return path;
    LoopkitEncoder encoder(0, 10, 0, nullptr);
    encoder.m_IsLastEncoder = true;
    encoder.SetDelay(40);
    encoder.Start();
    for (int k = 0; k < 100; ++k) {
        Frame frame;
        frame.Width = frame.Height = 480;
        frame.Data.resize(480 * 480);
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 480; ++x)
                frame.Data[static_cast<std::size_t>(y * 480 + x)] = {static_cast<std::uint8_t>((x + k * 4) & 255),
                                                                      static_cast<std::uint8_t>((y + k * 2) & 255),
                                                                      static_cast<std::uint8_t>((x ^ y) & 255), 255};
        encoder.AddFrame(&frame);
    }
    encoder.Finish();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(encoder.GetMemoryStream()->data()),
               static_cast<std::streamsize>(encoder.GetMemoryStream()->size()));
    return path;
}

void PlayOrIdle(benchmark::State& state, bool play) {
    const std::string path = PlaybackGif();
    Scene s(1.0f / 60.0f);
    auto* player = engine::New<engine::GameObject>("Player")->AddComponent<LoopkitPlayerRawImage>();
    player->gameObject()->AddComponent<engine::RawImage>();
    player->ChangeDestination(player->GetComponent<engine::RawImage>());
    if (play) {
        player->Play(path, false);
        while (!player->IsLoadingComplete()) s.host.RunFrames(1);
    }
    for (auto _ : state) s.host.RunFrames(1);
}

void BM_PlaybackFrame(benchmark::State& state) { PlayOrIdle(state, true); }
void BM_IdleFrame(benchmark::State& state) { PlayOrIdle(state, false); }

}  // namespace

BENCHMARK(BM_RecordFrame)->Arg(360)->Arg(720)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PausedFrame)->Arg(360)->Arg(720)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveReadBack)->Arg(360)->Arg(720)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PlaybackFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMillisecond);
