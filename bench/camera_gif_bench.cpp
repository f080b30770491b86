// The camera screen's quick recording on the real clock: the screen on the synthetic camera at
// 360 x 640, a 5 s recording at 15 fps (360 x 640 frames, 75 of them), then the mini menu's Save:
//   readBackMs          Save tap to the encode's start (the recorded pictures read back on the
//                       main thread, a few each display frame)
//   saveToFileMs        Save tap to the saved callback (stop, read back, encode on the worker
//                       threads, move to the final name)
//   saveToFirstFrameMs  Save tap to the preview's first frame (the above, the preview's template,
//                       its scale-in and share-bar rise, the player's first frame)
//   ffmpegMs            the same 75 frames through ffmpeg palettegen + paletteuse, whole process,
//                       in the same run (raw RGBA in, GIF out)
//   ratio               ffmpegMs / saveToFileMs
// One iteration; the threads and the load are printed beside the figures.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "app/camera/AppManager_ColorPicker.h"
#include "app/camera/CameraScreen.h"
#include "app/shell/AppScreens.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/host/HeadlessHost.h"
#include "engine/input/Screen.h"
#include "foundation/CSVManager.h"
#include "gif/LoopkitManager.h"
#include "platform/camera/CameraService.h"
#include "platform/camera/SyntheticCamera.h"
#include "ui/DDialog.h"
#include "ui/UIToolkit.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double LoadAverage() {
    double load = 0;
    std::ifstream("/proc/loadavg") >> load;
    return load;
}

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The recorder's frames, oldest first, as raw RGBA; their count.
int WriteFrames(const LoopkitRecorder& recorder, const fs::path& path, int& width, int& height) {
    std::ofstream out(path, std::ios::binary);
    int count = 0;
    for (const auto& frame : recorder.recorderCom->GetFrames()) {
        if (!frame || !frame->EnsurePixels()) continue;
        width = frame->width();
        height = frame->height();
        for (int y = 0; y < height; ++y) {
            auto row = frame->Row(y);
            out.write(reinterpret_cast<const char*>(row.data()), static_cast<std::streamsize>(row.size_bytes()));
        }
        ++count;
    }
    return count;
}

void BM_QuickRecordSaveToPreview(benchmark::State& state) {
    const fs::path work = fs::temp_directory_path() / "lumora-camera-gif-bench";
    for (auto _ : state) {
        fs::remove_all(work);
        fs::create_directories(work);
        engine::HeadlessHost host;
        engine::Debug::EchoLevel(engine::LogType::Error);
        engine::Application::OverridePersistentDataPath(work / "data");
        engine::Screen::SetResolution(360, 640);
        platform::SyntheticCameraConfig camera;
        camera.latency = 0;
        platform::CameraService::Install(platform::SyntheticCamera::CreateService(camera));
        UIToolkit::Initialize();
        AppScreens::Register();
        CSVManager::Instance()->LoadLocalLabels();
        engine::SceneManager::LoadScene(CameraScreen::kSceneName);
        auto runFor = [&](double seconds) {
            const auto end = Clock::now() + std::chrono::duration<double>(seconds);
            while (Clock::now() < end) host.Run(1);
        };
        // Past the start cover and whatever dialog follows it.
        runFor(4);
        for (DDialog* dialog : engine::GameObject::FindObjectsOfType<DDialog>())
            if (!dialog->buttons.empty() && dialog->buttons.front()) dialog->buttons.front()->m_Button()->onClick().Invoke();
        runFor(1);

        AppManager_ColorPicker& screen = *AppManager_ColorPicker::Instance();
        screen.StartRecordGif(5, 15);
        runFor(5.5);
        LoopkitManager& manager = LoopkitManager::Instance();
        int width = 0, height = 0;
        const fs::path raw = work / "frames.rgba";
        const int frames = WriteFrames(*manager.m_GifRecorder, raw, width, height);

        const auto start = Clock::now();
        double readBack = 0, toFile = 0, toFirstFrame = 0;
        const engine::Color encoding = AppManager_ColorPicker::_GetColor(AppManager_ColorPicker::GifProgressColor::Red);
        screen.gifMiniMenu()->btn_Save->onClick().Invoke();
        while (true) {
            host.Run(1);
            // The bar turns red when the pictures are read back and the encode starts.
            if (readBack == 0 && screen.m_GifTimerImage && screen.m_GifTimerImage->color() == encoding)
                readBack = MsSince(start);
            LumoraLoopkitPreviewSharePanel* preview = screen.gifPreviewSharePlayer();
            if (preview && toFile == 0) toFile = MsSince(start);
            if (preview && preview->m_Image && preview->m_Image->texture()) {
                toFirstFrame = MsSince(start);
                break;
            }
            if (MsSince(start) > 60000) {
                state.SkipWithError("no preview within 60 s");
                break;
            }
        }

        const fs::path ffmpegOut = work / "ffmpeg.gif";
        const std::string command = "ffmpeg -hide_banner -loglevel error -y -f rawvideo -pix_fmt rgba -s " +
                                    std::to_string(width) + "x" + std::to_string(height) + " -r 15 -i " + raw.string() +
                                    " -filter_complex \"[0:v]split[a][b];[a]palettegen[p];[b][p]paletteuse\" " +
                                    ffmpegOut.string();
        const auto ffmpegStart = Clock::now();
        const int status = std::system(command.c_str());
        const double ffmpeg = MsSince(ffmpegStart);
        if (status != 0) state.SkipWithError("ffmpeg failed");

        state.counters["frames"] = frames;
        state.counters["readBackMs"] = readBack;
        state.counters["saveToFileMs"] = toFile;
        state.counters["saveToFirstFrameMs"] = toFirstFrame;
        state.counters["ffmpegMs"] = ffmpeg;
        state.counters["ratio"] = toFile > 0 ? ffmpeg / toFile : 0;
        state.counters["threads"] = std::thread::hardware_concurrency();
        state.counters["load"] = LoadAverage();
        state.SetLabel(std::to_string(width) + "x" + std::to_string(height));
        platform::CameraService::Install(nullptr);
    }
}

}  // namespace

BENCHMARK(BM_QuickRecordSaveToPreview)->Iterations(1)->Unit(benchmark::kSecond);
