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
//   encodedAhead        pictures of the file that were encoded while recording (the rest are read
//                       back and encoded after Save)
//   saveToFileCpuMs     the process's CPU time (all threads, the screen's frames too) over
//                       saveToFileMs; ffmpegCpuMs ffmpeg's (user + system): figures a loaded
//                       machine changes less than wall times
// The hub's camera-to-GIF recorder on the same screen, on the real clock, at the panel's 30 fps lock
// and the high quality setting (anti-aliasing 4, GIF quality 15), Finish tapped when the recording
// is full; arguments width, fps, seconds:
//   captures            pictures the recorder took in the recording's length (goal at 504, 30 fps,
//                       10 s: 300 +- 1)
//   maxIntervalMs       the longest gap between the starts of two display frames while recording
//                       (goal: no frame beyond the 33.3 ms period)
//   lateFrames          frames while recording that began over 0.1 ms past one period after the
//                       one before
//   maxWorkMs           the longest a frame ran while recording, from its start to the end of its
//                       drawing: the margin the frames leave; a late frame with a short one before
//                       it was woken late by the system, not held up by the app
//   maxAfterFinishMs    the same from the Finish tap to the saved file (the converter's read-back)
//   finishToFileMs      Finish tap to the saved file
//   encodeMs            the same pictures through the encoder alone at the panel's thread bound
//                       and quality, in the same run (goal: finishToFileMs <= read-back + 1.1 x this)
//   ffmpegMs, ratio     ffmpeg palettegen + paletteuse on the same pictures; ffmpegMs / finishToFileMs
//   encodedAhead        as above; finishToFileCpuMs, ffmpegCpuMs as saveToFileCpuMs, ffmpegCpuMs
// One iteration each; the threads and the load are printed beside the figures.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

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
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/host/HeadlessHost.h"
#include "engine/input/Screen.h"
#include "foundation/CSVManager.h"
#include "gif/Frame.h"
#include "gif/GifEncodeJob.h"
#include "gif/Lkp.h"
#include "gif/LoopkitManager.h"
#include "gifcapture/GifRecorderPanel.h"
#include "foundation/DPlayerPref.h"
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

// CPU milliseconds (user + system) of this process, or of its waited-for children.
double CpuMs(int who) {
    rusage usage{};
    getrusage(who, &usage);
    auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// The pictures a save reported as encoded while recording.
int EncodedAhead(const engine::LogCapture& log) {
    for (const auto& line : log.Lines()) {
        const std::size_t at = line.text.find("] ");
        if (line.text.find(" pictures were encoded while recording") != std::string::npos && at != std::string::npos)
            return std::atoi(line.text.c_str() + at + 2);
    }
    return 0;
}

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The recorder's frames, oldest first, as raw RGBA, and as the encoder takes them when asked; their
// count.
int WriteFrames(const LoopkitRecorder& recorder, const fs::path& path, int& width, int& height,
                std::vector<Frame>* pictures = nullptr) {
    std::ofstream out(path, std::ios::binary);
    int count = 0;
    for (const auto& frame : recorder.recorderCom->GetFrames()) {
        if (!frame || !frame->EnsurePixels()) continue;
        width = frame->width();
        height = frame->height();
        if (pictures) pictures->push_back({width, height, {frame->Pixels().begin(), frame->Pixels().end()}});
        // Texture rows run bottom-up; ffmpeg reads top-down.
        for (int y = height - 1; y >= 0; --y) {
            auto row = frame->Row(y);
            out.write(reinterpret_cast<const char*>(row.data()), static_cast<std::streamsize>(row.size_bytes()));
        }
        ++count;
    }
    return count;
}

// Real start time of every display frame, as the engine's clock read it when the frame began (the
// time its delta is measured from): a stamp taken later in the frame would also count how long
// the work before it ran. Also how long each frame ran up to the end of its drawing.
class FrameWatch : public engine::Behaviour {
public:
    std::vector<double> times;
    std::vector<double> work;
    // The longest gap between the frames from index from on; from a later start, the first gap is
    // counted from since (Now()), so work done between frames before that start is left out.
    double Longest(std::size_t from = 0, double since = 0) const {
        double longest = from > 0 && from < times.size() && since > 0 ? times[from] - since : 0;
        for (std::size_t i = std::max<std::size_t>(from + (since > 0 ? 1 : 0), 1); i < times.size(); ++i)
            longest = std::max(longest, times[i] - times[i - 1]);
        return longest * 1000;
    }
    int Late(double periodMs) const {
        int late = 0;
        for (std::size_t i = 1; i < times.size(); ++i) late += (times[i] - times[i - 1]) * 1000 > periodMs + 0.1 ? 1 : 0;
        return late;
    }
    double LongestWork() const { return work.empty() ? 0 : *std::max_element(work.begin(), work.end()) * 1000; }
    static double Now() { return engine::Time::realtimeAsDouble(); }

protected:
    void Awake() override {
        // Render hooks run in the order they were added: this one after the screen's drawing.
        m_Hook = engine::Engine::AddHook(engine::FramePhase::Render, [this] {
            if (!times.empty()) work.push_back(Now() - times.back());
        });
    }
    void OnDestroy() override { engine::Engine::RemoveHook(m_Hook); }
    void Update() override { times.push_back(engine::Time::unscaledTimeAsDouble()); }

private:
    int m_Hook = -1;
};

// The camera screen on the synthetic camera at 360 x 640, past its start cover, on the real clock.
struct CameraScreenRun {
    explicit CameraScreenRun(const fs::path& work) {
        fs::remove_all(work);
        fs::create_directories(work);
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
        RunFor(4);
        for (DDialog* dialog : engine::GameObject::FindObjectsOfType<DDialog>())
            if (!dialog->buttons.empty() && dialog->buttons.front()) dialog->buttons.front()->m_Button()->onClick().Invoke();
        RunFor(1);
    }
    ~CameraScreenRun() { platform::CameraService::Install(nullptr); }
    void RunFor(double seconds) {
        const auto end = Clock::now() + std::chrono::duration<double>(seconds);
        while (Clock::now() < end) host.Run(1);
    }
    AppManager_ColorPicker& Screen() const { return *AppManager_ColorPicker::Instance(); }

    engine::HeadlessHost host;
};

// Whole-process ffmpeg palettegen + paletteuse on raw RGBA pictures; its milliseconds, or -1, and its
// CPU milliseconds.
double Ffmpeg(const fs::path& raw, int width, int height, int fps, const fs::path& out, double& cpuMs) {
    const std::string command = "ffmpeg -hide_banner -loglevel error -y -f rawvideo -pix_fmt rgba -s " +
                                std::to_string(width) + "x" + std::to_string(height) + " -r " + std::to_string(fps) +
                                " -i " + raw.string() +
                                " -filter_complex \"[0:v]split[a][b];[a]palettegen[p];[b][p]paletteuse\" " + out.string();
    const auto start = Clock::now();
    const double cpuBefore = CpuMs(RUSAGE_CHILDREN);
    const bool ran = std::system(command.c_str()) == 0;
    const double wall = MsSince(start);
    cpuMs = CpuMs(RUSAGE_CHILDREN) - cpuBefore;
    return ran ? wall : -1;
}

void BM_QuickRecordSaveToPreview(benchmark::State& state) {
    const fs::path work = fs::temp_directory_path() / "lumora-camera-gif-bench";
    for (auto _ : state) {
        CameraScreenRun run(work);
        auto& host = run.host;
        auto runFor = [&](double seconds) { run.RunFor(seconds); };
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
        engine::LogCapture log;
        const double cpuStart = CpuMs(RUSAGE_SELF);
        double toFileCpu = 0;
        screen.gifMiniMenu()->btn_Save->onClick().Invoke();
        while (true) {
            host.Run(1);
            // The bar turns red when the pictures are read back and the encode starts.
            if (readBack == 0 && screen.m_GifTimerImage && screen.m_GifTimerImage->color() == encoding)
                readBack = MsSince(start);
            LumoraLoopkitPreviewSharePanel* preview = screen.gifPreviewSharePlayer();
            if (preview && toFile == 0) {
                toFile = MsSince(start);
                toFileCpu = CpuMs(RUSAGE_SELF) - cpuStart;
            }
            if (preview && preview->m_Image && preview->m_Image->texture()) {
                toFirstFrame = MsSince(start);
                break;
            }
            if (MsSince(start) > 60000) {
                state.SkipWithError("no preview within 60 s");
                break;
            }
        }

        double ffmpegCpu = 0;
        const double ffmpeg = Ffmpeg(raw, width, height, 15, work / "ffmpeg.gif", ffmpegCpu);
        if (ffmpeg < 0) state.SkipWithError("ffmpeg failed");

        state.counters["frames"] = frames;
        state.counters["readBackMs"] = readBack;
        state.counters["saveToFileMs"] = toFile;
        state.counters["saveToFileCpuMs"] = toFileCpu;
        state.counters["ffmpegCpuMs"] = ffmpegCpu;
        state.counters["saveToFirstFrameMs"] = toFirstFrame;
        state.counters["ffmpegMs"] = ffmpeg;
        state.counters["ratio"] = toFile > 0 ? ffmpeg / toFile : 0;
        state.counters["encodedAhead"] = EncodedAhead(log);
        state.counters["threads"] = std::thread::hardware_concurrency();
        state.counters["load"] = LoadAverage();
        state.SetLabel(std::to_string(width) + "x" + std::to_string(height));
    }
}

void BM_HubRecordFinishToFile(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0)), fps = static_cast<int>(state.range(1));
    const int seconds = static_cast<int>(state.range(2));
    const fs::path work = fs::temp_directory_path() / "lumora-camera-hub-bench";
    for (auto _ : state) {
        CameraScreenRun run(work);
        // Settings live in the data folder the run chose.
        DPlayerPref::LumoraQualitySetting(2);
        DPlayerPref::LumoraGifDuration_Recorder(seconds);
        DPlayerPref::LumoraGifFPS_Recorder(fps);
        // The recorder's size options are 306, 405 and 504 wide.
        DPlayerPref::LumoraGifResolution_Recorder((side - 306) / 99);
        AppManager_ColorPicker& screen = run.Screen();
        screen.ShowLoopkitPanel();
        run.RunFor(1);
        GifRecorderPanel* panel = screen.m_GifPanel()->m_GifRecorderPanel.Get();
        auto* watch = engine::New<engine::GameObject>("Watch")->AddComponent<FrameWatch>();
        watch->times.reserve(4000);

        panel->m_BtnStartRec->m_Button()->onClick().Invoke();
        // Captures are counted over the recording's own length; the extra moment fills the buffer.
        run.RunFor(seconds);
        LoopkitRecorder* recorder = Lkp::iGetRecorder(panel->_recorderName);
        const int captures = recorder && recorder->recorderCom ? recorder->recorderCom->framesRecorded : 0;
        run.RunFor(0.2);
        const double whileRecording = watch->Longest();
        const int lateFrames = watch->Late(1000.0 / 30);
        const double maxWork = watch->LongestWork();
        int width = 0, height = 0;
        std::vector<Frame> pictures;
        const fs::path raw = work / "frames.rgba";
        if (recorder) WriteFrames(*recorder, raw, width, height, &pictures);

        // The gaps after Finish count from the tap: the copies above are the benchmark's own.
        const std::size_t finishedAt = watch->times.size();
        const double tappedAt = FrameWatch::Now();
        engine::LogCapture log;
        const double cpuStart = CpuMs(RUSAGE_SELF);
        const auto start = Clock::now();
        panel->m_BtnFinishRec->m_Button()->onClick().Invoke();
        double toFile = 0;
        while (!screen.gifPreviewSharePlayer()) {
            run.host.Run(1);
            if (MsSince(start) > 120000) {
                state.SkipWithError("no saved file within 120 s");
                break;
            }
        }
        toFile = MsSince(start);
        const double toFileCpu = CpuMs(RUSAGE_SELF) - cpuStart;
        const double afterFinish = watch->Longest(finishedAt, tappedAt);

        GifEncodeSettings settings;
        settings.quality = 15;
        settings.frameDelay_Override = 1.0f / static_cast<float>(fps);
        settings.m_WorkerPriority = ThreadPriority::BelowNormal;
        settings.m_MaxNumberOfThreads = std::max(2, static_cast<int>(std::thread::hardware_concurrency()) / 2 - 1);
        GifEncodeJob job("Bench");
        const auto encodeStart = Clock::now();
        job.StartEncode(pictures, (work / "encode.gif").string(), settings);
        job.Wait();
        const double encode = MsSince(encodeStart);
        double ffmpegCpu = 0;
        const double ffmpeg = Ffmpeg(raw, width, height, fps, work / "ffmpeg.gif", ffmpegCpu);
        if (ffmpeg < 0) state.SkipWithError("ffmpeg failed");

        state.counters["captures"] = captures;
        state.counters["maxIntervalMs"] = whileRecording;
        state.counters["lateFrames"] = lateFrames;
        state.counters["maxWorkMs"] = maxWork;
        state.counters["maxAfterFinishMs"] = afterFinish;
        state.counters["finishToFileMs"] = toFile;
        state.counters["finishToFileCpuMs"] = toFileCpu;
        state.counters["ffmpegCpuMs"] = ffmpegCpu;
        state.counters["encodeMs"] = encode;
        state.counters["ffmpegMs"] = ffmpeg;
        state.counters["ratio"] = toFile > 0 ? ffmpeg / toFile : 0;
        state.counters["encodedAhead"] = EncodedAhead(log);
        state.counters["threads"] = std::thread::hardware_concurrency();
        state.counters["load"] = LoadAverage();
        state.SetLabel(std::to_string(width) + "x" + std::to_string(height));
    }
}

}  // namespace

BENCHMARK(BM_QuickRecordSaveToPreview)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_HubRecordFinishToFile)->Args({504, 30, 10})->Args({405, 15, 5})->Iterations(1)->Unit(benchmark::kSecond);
