// Recording on the test scene on the real clock: a 720 x 1280 screen whose main camera shows the
// synthetic camera (1280 x 720) full screen, display frames at 60 a second, the recorder capturing
// 30 frames a second into a 10-second buffer of N-wide GIF frames (N x 16/9 N).
//   captures       what the recorder took in the first 10 s (goal 300 +- 1)
//   maxIntervalMs  the longest gap between two display frames in those 10 s (goal <= 33 ms)
//   allocsPerFrame operator new calls per display frame in 3 s of recording after the buffer is
//                  full, pausedAllocsPerFrame the same 3 s with the recorder paused: the difference
//                  is what the recorder itself allocates, on every thread (goal 0): each capture
//                  is encoded while recording into memory of earlier captures, as the buffer's
//                  textures are reused
// One iteration of 16 s wall time per width; the load is printed beside the figures.
// BM_CaptureMainThreadCost: what encoding a capture while recording adds to the main thread, per
// capture of an N x 16/9 N texture (the copy of its rectangle and the hand-over to the encode
// threads; the encoding itself runs on those threads and is not timed).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <new>
#include <thread>
#include <vector>

#include "../tests/gif/RecorderScene.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/core/Behaviour.h"
#include "engine/host/HeadlessHost.h"
#include "gif/LoopkitRecorder.h"
#include "gif/LoopkitRecorderLiveEncode.h"

namespace {

std::atomic<long> g_Allocations{0};

}  // namespace

// Every allocation of the program is counted; the figures read the count around a stretch of frames.
void* operator new(std::size_t size) {
    g_Allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

// Real time of every display frame.
class FrameWatch : public engine::Behaviour {
public:
    std::vector<double> times;

protected:
    void Update() override { times.push_back(engine::Time::realtimeAsDouble()); }
};

double LoadAverage() {
    double load = 0;
    std::ifstream("/proc/loadavg") >> load;
    return load;
}

void BM_RecordOnTheRealClock(benchmark::State& state) {
    constexpr int kDisplayRate = 60;
    for (auto _ : state) {
        engine::HeadlessHost host;
        engine::Debug::EchoLevel(engine::LogType::Error);
        engine::Application::TargetFrameRate(kDisplayRate);
        giftest::RecorderScene scene(720, 1280);
        scene.feed->Begin(scene.canvas->GetComponentInChildren<engine::RawImage>(), 1280, 720);
        host.Run(1);
        LoopkitRecorder recorder(scene.camera.Get());
        recorder.Setup(true, static_cast<int>(state.range(0)), 0, 30, 10, 0, 10);
        auto* watch = engine::New<engine::GameObject>("Watch")->AddComponent<FrameWatch>();
        watch->times.reserve(2000);

        // Display frames, paced to 60 a second, until 10 s of real time have passed.
        auto runFor = [&](double seconds) {
            const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
            while (std::chrono::steady_clock::now() < end) host.Run(1);
        };
        recorder.Record();
        runFor(10);
        const int captures = recorder.recorderCom->framesRecorded;
        double longest = 0;
        for (std::size_t i = 1; i < watch->times.size(); ++i)
            longest = std::max(longest, watch->times[i] - watch->times[i - 1]);

        const long recordingStart = g_Allocations.load();
        int frames = static_cast<int>(watch->times.size());
        runFor(3);
        const int recordingFrames = static_cast<int>(watch->times.size()) - frames;
        const long recording = g_Allocations.load() - recordingStart;
        recorder.Pause();
        const long pausedStart = g_Allocations.load();
        frames = static_cast<int>(watch->times.size());
        runFor(3);
        const int pausedFrames = static_cast<int>(watch->times.size()) - frames;
        const long paused = g_Allocations.load() - pausedStart;

        state.counters["captures"] = captures;
        state.counters["maxIntervalMs"] = longest * 1000.0;
        state.counters["allocsPerFrame"] = static_cast<double>(recording) / std::max(1, recordingFrames);
        state.counters["pausedAllocsPerFrame"] = static_cast<double>(paused) / std::max(1, pausedFrames);
        state.counters["load"] = LoadAverage();
        state.SetLabel(std::to_string(recorder.Width()) + "x" + std::to_string(recorder.Height()));
    }
}
BENCHMARK(BM_RecordOnTheRealClock)->Arg(360)->Arg(720)->Iterations(1)->Unit(benchmark::kSecond);

void BM_CaptureMainThreadCost(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = width * 16 / 9;
    engine::Ref<engine::RenderTexture> texture = engine::New<engine::RenderTexture>(width, height, 24);
    texture->Create();
    GifEncodeSettings settings;
    settings.quality = 15;
    settings.frameDelay_Override = 1.0f / 30;
    const auto look = LoopkitRecorderLiveEncode::Look::Of(0, 0, width, height, ImageRotator::Rotation::None, settings);
    LoopkitRecorderLiveEncode live;
    for (auto _ : state) {
        texture->MarkChanged();
        live.Capture(texture.Get(), look);
        // Dropped at once: the encode threads then skip it, so captures never wait behind encodes.
        live.DropAll();
        state.PauseTiming();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        state.ResumeTiming();
    }
    state.counters["load"] = LoadAverage();
    state.SetLabel(std::to_string(width) + "x" + std::to_string(height));
}
BENCHMARK(BM_CaptureMainThreadCost)->Arg(360)->Arg(504)->Unit(benchmark::kMillisecond);

}  // namespace
