// The GIF runtime on the test scene (a main camera drawing the synthetic camera, 1280 x 720, on a
// camera-space canvas of a 720 x 1280 screen), one engine frame per iteration on a fixed clock:
//   RecordFrame/N    a frame that captures an N-wide GIF frame (N x 16/9 N); PausedFrame/N the same
//                    frame with the recorder paused, so the difference is the capture.
//   SaveReadBack/N   one read-back frame of a save (crop, turn, pixels for the encoder).
//   SaveToFile/N     Save of the 10-frame buffer until the file is written, frames back to back:
//                    counters readBackMs (until the read-back is done) and encodeMs (the same
//                    frames through GifEncodeJob alone, with the recorder's settings); the goal is
//                    Time <= readBackMs + 1.1 x encodeMs.
//   PlaybackFrame    a frame while a 100-frame 480 x 480 GIF plays on a raw image at 40 ms a frame;
//                    IdleFrame the same scene without it.
//   FirstFrame       Play of that GIF on a raw image until OnFirstFrame (counter displayFrames: the
//                    frames it took); GiflibOpenAndFirstImage giflib's open and first image of the
//                    same bytes, composed into a canvas.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>

#include "../tests/gif/RecorderScene.h"
#include "GiflibComposition.h"
#include "engine/Debug.h"
#include "engine/codec/FileBytes.h"
#include "engine/host/TestHost.h"
#include "gif/GifEncodeJob.h"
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

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void BM_SaveToFile(benchmark::State& state) {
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
    double readBack = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        recorder.Save("lumora-bench-save");
        while (recorder.State() == LoopkitRecorder::RecorderState::PreProcessing) s.host.RunFrames(1);
        readBack += MillisecondsSince(start);
        while (!saved) s.host.RunFrames(1);
        saved = false;
    }
    // The same frames and settings through the encode job alone.
    std::vector<Frame> frames;
    for (const auto& texture : recorder.Frames()) {
        engine::Ref<engine::Texture2D> pixels = engine::New<engine::Texture2D>(texture->width(), texture->height());
        engine::RenderTexture::active(texture.Get());
        pixels->ReadPixels(engine::Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())), 0, 0);
        engine::RenderTexture::active(nullptr);
        Frame frame;
        frame.Width = texture->width(), frame.Height = texture->height();
        frame.Data = pixels->GetPixels32();
        frames.push_back(std::move(frame));
    }
    GifEncodeSettings settings;
    settings.quality = 10;
    settings.frameDelay_Override = 1.0f / 30.0f;
    GifEncodeJob job("Bench");
    constexpr int kEncodes = 3;
    double encode = 0;
    for (int i = 0; i < kEncodes; ++i) {
        const auto start = std::chrono::steady_clock::now();
        job.StartEncode(frames, (std::filesystem::temp_directory_path() / "lumora-bench-bare.gif").string(), settings);
        job.Wait();
        encode += MillisecondsSince(start);
    }
    state.counters["readBackMs"] = readBack / static_cast<double>(state.iterations());
    state.counters["encodeMs"] = encode / kEncodes;
    state.counters["frames"] = static_cast<double>(frames.size());
    std::filesystem::remove(std::filesystem::temp_directory_path() / "lumora-bench-save.gif");
    std::filesystem::remove(std::filesystem::temp_directory_path() / "lumora-bench-bare.gif");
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

void BM_FirstFrame(benchmark::State& state) {
    const std::string path = PlaybackGif();
    Scene s(1.0f / 60.0f);
    std::int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto object = engine::New<engine::GameObject>("Player");
        auto* player = object->AddComponent<LoopkitPlayerRawImage>();
        player->ChangeDestination(object->AddComponent<engine::RawImage>());
        bool first = false;
        state.ResumeTiming();
        // Play clears the callbacks of the play before it, so this one goes in after it.
        player->Play(path, false);
        player->SetOnFirstFrameCallback([&](const LoopkitPlayerComponent::FirstGifFrame&) { first = true; });
        while (!first) {
            if (player->State() == LoopkitPlayerComponent::PlayerState::None) {
                state.SkipWithError("the load failed");
                break;
            }
            s.host.RunFrames(1);
            ++frames;
        }
        state.PauseTiming();
        engine::Object::DestroyImmediate(object.Get());
        s.host.RunFrames(1);
        state.ResumeTiming();
    }
    state.counters["displayFrames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
}

void BM_GiflibOpenAndFirstImage(benchmark::State& state) {
    const std::vector<std::uint8_t> bytes = *engine::FileBytes::Read(PlaybackGif());
    for (auto _ : state) {
        giflib_peer::MemoryReader reader{&bytes};
        int error = 0;
        GifFileType* gif = DGifOpen(&reader, giflib_peer::ReadFromMemory, &error);
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        do {
            if (DGifGetRecordType(gif, &type) != GIF_OK) break;
            if (type == EXTENSION_RECORD_TYPE) {
                int code = 0;
                GifByteType* extension = nullptr;
                DGifGetExtension(gif, &code, &extension);
                while (extension) DGifGetExtensionNext(gif, &extension);
            }
        } while (type != IMAGE_DESC_RECORD_TYPE && type != TERMINATE_RECORD_TYPE);
        if (type != IMAGE_DESC_RECORD_TYPE || DGifGetImageDesc(gif) != GIF_OK) {
            state.SkipWithError("no first image");
            break;
        }
        const GifImageDesc& desc = gif->Image;
        std::vector<GifPixelType> indices(static_cast<std::size_t>(desc.Width) * desc.Height);
        DGifGetLine(gif, indices.data(), static_cast<int>(indices.size()));
        const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
        std::vector<engine::Color32> canvas(static_cast<std::size_t>(gif->SWidth) * gif->SHeight);
        for (int y = 0; y < desc.Height; ++y)
            for (int x = 0; x < desc.Width; ++x) {
                const GifColorType& c = map->Colors[indices[static_cast<std::size_t>(y) * desc.Width + x]];
                canvas[static_cast<std::size_t>(desc.Top + y) * gif->SWidth + desc.Left + x] = {c.Red, c.Green, c.Blue, 255};
            }
        benchmark::DoNotOptimize(canvas.data());
        DGifCloseFile(gif, &error);
    }
}

void BM_PlaybackFrame(benchmark::State& state) { PlayOrIdle(state, true); }
void BM_IdleFrame(benchmark::State& state) { PlayOrIdle(state, false); }

}  // namespace

BENCHMARK(BM_RecordFrame)->Arg(360)->Arg(720)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PausedFrame)->Arg(360)->Arg(720)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveReadBack)->Arg(360)->Arg(720)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SaveToFile)->Arg(360)->Arg(720)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PlaybackFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GiflibOpenAndFirstImage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMillisecond);
