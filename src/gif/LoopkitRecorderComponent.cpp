/*
 * Records a camera into a bounded buffer of render textures and turns that buffer into a GIF file.
 * LateUpdate first collects news from the encode job, then captures a picture if one is due,
 * reusing the oldest texture once the buffer is full. Save starts PreProcess, a routine that
 * spreads the read-back over several frames and feeds the job, taking pictures the live encoder
 * has already finished where it can. State ties this together: captures happen only while
 * Recording, and most setters refuse during PreProcessing. The buffer's textures belong to the
 * recorder and are released in Flush.
 */
#include "gif/LoopkitRecorderComponent.h"

#include <algorithm>
#include <chrono>
#include <tuple>
#include <utility>

#include "engine/Debug.h"
#include "engine/Mathf.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Waits.h"
#include "engine/graphics/Texture2D.h"
#include "engine/input/Screen.h"
#include "gif/CaptureTiming.h"
#include "imaging/files/FilePathName.h"
#include "imaging/texture/TextureKinds.h"

namespace {

void Warn(const char* text) { engine::Debug::LogWarning(text); }

}  // namespace

void LoopkitRecorderComponent::Awake() { Init(); }

void LoopkitRecorderComponent::OnDestroy() {
    // Whatever the state: nothing else will destroy the buffer.
    Flush();
}

// Screen size stands in when there is no main camera, and the lower bound of 1 keeps a zero height
// from dividing.
float LoopkitRecorderComponent::MainAspect() {
    if (engine::Camera* main = engine::Camera::main()) return main->aspect();
    return static_cast<float>(engine::Screen::width()) / static_cast<float>(std::max(1, engine::Screen::height()));
}

// Returns true when the caller must give up. PreProcess reads the size, ratio, rotation and
// settings again for each picture across several frames, so a change halfway would give one file
// pictures of different kinds.
bool LoopkitRecorderComponent::RefusedWhilePreProcessing(const char* warning) const {
    if (State != RecorderState::PreProcessing) return false;
    Warn(warning);
    return true;
}

void LoopkitRecorderComponent::Setup(bool autoAspect, int width, int height, int fps, float recorderTime, int repeat,
                                     int quality) {
    _Setup({0, 0}, autoAspect, width, height, fps, recorderTime, repeat, quality);
}

void LoopkitRecorderComponent::Setup(engine::Vector2 gifAspectRatio, int width, int height, int fps, float recorderTime,
                                     int repeat, int quality) {
    _Setup(gifAspectRatio, gifAspectRatio.x > 0 && gifAspectRatio.y > 0, width, height, fps, recorderTime, repeat,
           quality);
}

void LoopkitRecorderComponent::_Setup(engine::Vector2 gifAspectRatio, bool autoAspect, int width, int height, int fps,
                                      float recorderTime, int repeat, int quality) {
    if (RefusedWhilePreProcessing("Attempting to setup the component during the pre-processing step.")) return;
    // The old buffer goes before the size changes, because a recycled texture is reused without a
    // check of its size.
    FlushMemory();
    m_GifRatio = gifAspectRatio;
    m_AutoAspect = autoAspect || IsCustomRatio();
    SetSize(width, height);
    m_FramePerSecond = std::clamp(fps, 1, 30);
    m_RecordTime = std::max(recorderTime, 0.1f);
    m_Repeat = std::max(repeat, -1);
    m_Quality = std::clamp(quality, 1, 100);
    Init();
}

// With an aspect of 16:9 a given width of 320 becomes round(568.9) = 569, and the height follows
// as round(569 / 1.778) = 320. With 9:16 the width stays 320 and the height becomes 569. Without
// auto aspect both values are taken as given, with 8 as the least.
void LoopkitRecorderComponent::SetSize(int width, int height) {
    width = std::max(width, 8);
    if (m_AutoAspect) {
        // The given width becomes the shorter side; the longer one follows the aspect.
        const float aspect = MainAspect();
        if (aspect < 1) {
            height = engine::Mathf::RoundToInt(static_cast<float>(width) / aspect);
        } else {
            const int given = width;
            width = std::max(engine::Mathf::RoundToInt(aspect * static_cast<float>(given)), 8);
            height = engine::Mathf::RoundToInt(static_cast<float>(width) / aspect);
        }
    }
    m_Width = width;
    m_Height = std::max(height, 8);
}

void LoopkitRecorderComponent::ComputeHeight() {
    if (engine::Camera* main = engine::Camera::main())
        m_Height = engine::Mathf::RoundToInt(static_cast<float>(m_Width) / main->aspect());
}

// Derives the working values from the settings and leaves the recorder Paused, which also lifts a
// Stopped state. The buffer is not touched.
void LoopkitRecorderComponent::Init() {
    State = RecorderState::Paused;
    // The height is worked out again here because the camera's aspect may have changed since
    // SetSize; a custom ratio keeps the height it has and is cropped later.
    if (m_AutoAspect && !IsCustomRatio() && engine::Camera::main()) ComputeHeight();
    // 3 seconds at 15 fps give room for 45 frames, one every 0.067 seconds.
    m_MaxFrameCount = engine::Mathf::RoundToInt(m_RecordTime * static_cast<float>(m_FramePerSecond));
    m_Time = 0;
    m_TimePerFrame = 1.0f / static_cast<float>(m_FramePerSecond);
    if (SaveFolder.empty()) SaveFolder = FilePathName::Instance().GetSaveDirectory(false, "", false);
}

// Frames already in the buffer stay, so recording after a pause carries on where it left off.
void LoopkitRecorderComponent::Record(std::function<void()> onDurationEnd_) {
    onDurationEnd = std::move(onDurationEnd_);
    if (State == RecorderState::Stopped) return Warn("Attempting to start recording after it has been stopped.");
    if (RefusedWhilePreProcessing("Attempting to start recording during the pre-processing step.")) return;
    m_AntiAliasingLevel = std::clamp(m_AntiAliasingLevel, 1, 8);
    State = RecorderState::Recording;
}

void LoopkitRecorderComponent::Pause() {
    if (State == RecorderState::Stopped) return Warn("Attempting to pause recording after it has been stopped.");
    if (RefusedWhilePreProcessing("Attempting to pause recording during the pre-processing step. The recorder is "
                                  "automatically paused when pre-processing."))
        return;
    State = RecorderState::Paused;
}

void LoopkitRecorderComponent::Resume() {
    if (State == RecorderState::Stopped) return Warn("Attempting to resume recording after it has been stopped.");
    if (RefusedWhilePreProcessing("Attempting to resume recording during the pre-processing step.")) return;
    State = RecorderState::Recording;
}

// From here Record, Pause and Resume only warn. Setup, FlushMemory or a completed save puts the
// recorder back to Paused.
void LoopkitRecorderComponent::Stop() { State = RecorderState::Stopped; }

void LoopkitRecorderComponent::Save() { Save(FilePathName::Instance().GetGifFileName()); }

// The extension is added below, so the name comes without one. Saving works in the Stopped state
// too and leaves the buffer as it is, so the same frames can be saved again.
void LoopkitRecorderComponent::Save(const std::string& filename) {
    if (RefusedWhilePreProcessing("Attempting to save during the pre-processing step.")) return;
    if (m_Frames.empty()) return Warn("Nothing to save. Maybe you forgot to start the recorder?");
    const std::string name = filename.empty() ? FilePathName::Instance().GetGifFileName() : filename;
    // The private data folder is made when a save first needs it; a folder the caller chose is not.
    const std::string dataFolder = FilePathName::Instance().GetSaveDirectory(false, "", false);
    if (SaveFolder == dataFolder) FilePathName::Instance().CheckToCreateDirectory(dataFolder);
    // Set before the routine starts, so that no capture or setter can slip in between.
    State = RecorderState::PreProcessing;
    StartRoutine(PreProcess(SaveFolder + "/" + name + ".gif"));
}

void LoopkitRecorderComponent::FlushMemory() {
    if (RefusedWhilePreProcessing("Attempting to flush memory during the pre-processing step.")) return;
    Init();
    Flush();
}

// Unlike FlushMemory this asks for no state and resets none, which is what OnDestroy needs in the
// middle of a save.
void LoopkitRecorderComponent::Flush() {
    auto release = [](engine::Ref<engine::RenderTexture>& texture) {
        // A texture that is the active render target is not released, only its reference is
        // dropped.
        if (texture && texture.Get() != engine::RenderTexture::active()) Rastel::TextureKinds::Release(texture.Get());
        texture.Reset();
    };
    // The live encodes are looked up by texture, so they go before the textures do.
    m_Live.DropAll();
    release(m_RecycledRenderTexture);
    for (auto& frame : m_Frames) release(frame);
    m_Frames.clear();
}

void LoopkitRecorderComponent::ClearAndRemoveScript() {
    // The flush is refused during a save; OnDestroy then releases the buffer.
    FlushMemory();
    engine::Object::Destroy(this);
}

void LoopkitRecorderComponent::SetGifRotation(ImageRotator::Rotation rotation) {
    if (RefusedWhilePreProcessing("Attempting to set gif rotation during the pre-processing step.")) return;
    m_Rotation = rotation;
}

// Captured textures keep their full size. The ratio only steers CropSize, so it can still be
// changed between recording and saving.
void LoopkitRecorderComponent::SetGifAspectRatio(engine::Vector2 gifAspectRatio) {
    if (RefusedWhilePreProcessing("Attempting to set gif aspact ratio during the pre-processing step.")) return;
    m_GifRatio = gifAspectRatio;
}

void LoopkitRecorderComponent::SetOverrideFrameDelay(float frameDelayInSeconds) {
    if (RefusedWhilePreProcessing("Attempting to set gif (override) frame delay during the pre-processing step.")) return;
    m_FrameDelay_Override = frameDelayInSeconds;
}

void LoopkitRecorderComponent::SetTransparent(engine::Color32 color32, std::uint8_t transparentColorRange) {
    if (RefusedWhilePreProcessing("Attempting to set gif transparent during the pre-processing step.")) return;
    m_TransparentColor = color32;
    m_TransparentColorRange = transparentColorRange;
}

void LoopkitRecorderComponent::SetTransparent(bool autoDetectTransparent) {
    if (RefusedWhilePreProcessing("Attempting to set gif transparent during the pre-processing step.")) return;
    m_AutoTransparent = autoDetectTransparent;
}

void LoopkitRecorderComponent::SetTransparentExtras(bool enableExtraSettings) {
    if (engine::Camera* camera = RecordingCamera()) camera->rect(engine::Rect(0, 0, 1, 1));
    transparentExtraMode = enableExtraSettings;
}

void LoopkitRecorderComponent::SetTransparentExtras(bool enableExtraSettings, int, int) {
    SetTransparentExtras(enableExtraSettings);
}

void LoopkitRecorderComponent::SetOverrideQuality(int quality) { m_Quality = std::clamp(quality, 1, 100); }

// The recorder takes the given textures over and releases them at its next flush.
void LoopkitRecorderComponent::ForceSetFrames(Frames frames) {
    FlushMemory();
    m_Frames = std::move(frames);
}

float LoopkitRecorderComponent::RecordProgress() const {
    return static_cast<float>(framesRecorded) / static_cast<float>(m_MaxFrameCount);
}

// The figure is for a full buffer, whatever it holds now: 3 seconds at 15 fps and 320 by 180 give
// 45 * 57600 * 4 / 1048576, about 9.9.
float LoopkitRecorderComponent::EstimatedMemoryUse() const {
    return m_RecordTime * static_cast<float>(m_FramePerSecond) * static_cast<float>(m_Width) *
           static_cast<float>(m_Height) * 4.0f / 1048576.0f;
}

// -1 means the newest frame and other indices are clamped: with 10 frames, 25 gives the last and
// -5 the first. An empty buffer gives null.
engine::RenderTexture* LoopkitRecorderComponent::GetTexture(int index) const {
    if (m_Frames.empty()) return nullptr;
    const int last = static_cast<int>(m_Frames.size()) - 1;
    return m_Frames[static_cast<std::size_t>(index == -1 ? last : std::clamp(index, 0, last))].Get();
}

void LoopkitRecorderComponent::ComputeCropSize() { std::tie(m_Width, m_Height) = CropSize(); }

// Cuts the side that is too long and never enlarges. From 640 by 360 (1.78) a ratio of 3:2 gives
// 540 by 360, and a ratio of 2:1 gives 640 by 320. A ratio of exactly 1 takes the shorter side, so
// no rounding can make the square uneven.
std::pair<int, int> LoopkitRecorderComponent::CropSize() const {
    if (!IsCustomRatio()) return {m_Width, m_Height};
    const float ratio = m_GifRatio.x / m_GifRatio.y;
    const float current = static_cast<float>(m_Width) / static_cast<float>(m_Height);
    if (current > ratio)
        return {ratio == 1.0f ? std::min(m_Width, m_Height) : static_cast<int>(ratio * static_cast<float>(m_Height)),
                m_Height};
    if (current < ratio)
        return {m_Width,
                ratio == 1.0f ? std::min(m_Width, m_Height) : static_cast<int>(static_cast<float>(m_Width) / ratio)};
    return {m_Width, m_Height};
}

engine::Camera* LoopkitRecorderComponent::RecordingCamera() {
    if (!rCamera) rCamera = GetComponent<engine::Camera>();
    return rCamera.Get();
}

// The job is polled in every state, since a file is usually still being written after the recorder
// has gone back to Paused. Its events therefore reach listeners from this call.
void LoopkitRecorderComponent::LateUpdate() {
    m_Job.Poll(
        [this](int workerId, float saveProgress) {
            progress = saveProgress;
            OnFileSaveProgress.Invoke(workerId, saveProgress);
        },
        [this](int workerId, const std::string& filePath) { OnFileSaved.Invoke(workerId, filePath); },
        [this](const std::string& filePath) { OnFileSaveFailed.Invoke(filePath); });
    OnUpdateRender();
}

void LoopkitRecorderComponent::OnUpdateRender() {
    engine::Camera* camera = RecordingCamera();
    if (State != RecorderState::Recording) return;
    // Unscaled time keeps captures coming while the game's time scale is zero.
    const float delta = m_IgnoreTimeScale ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
    if (!CaptureTiming::TakeCapture(m_Time, delta, m_TimePerFrame)) return;
    if (_OnRecordAction) _OnRecordAction(RecordProgress());
    // The check for an empty buffer matters when the limit rounds to 0, as 0.1 seconds at 1 fps
    // does; front() would have nothing to return.
    if (static_cast<int>(m_Frames.size()) >= m_MaxFrameCount && !m_Frames.empty()) {
        // This texture is about to take a new picture, so the encode of its old one must be
        // forgotten first or a save could pick it up.
        m_Live.Drop(m_Frames.front().Get());
        m_RecycledRenderTexture = m_Frames.front();
        m_Frames.erase(m_Frames.begin());
        if (onDurationEnd) {
            // Once, on the first overflow.
            auto onEnd = std::move(onDurationEnd);
            // The callback is moved out and the member emptied before the call, so a callback that
            // calls Record with a new one does not have it wiped afterwards.
            onDurationEnd = nullptr;
            onEnd();
        }
    }
    // A camera that died leaves the recorder sound: nothing is captured.
    if (!camera) return;
    if (transparentExtraMode) m_AntiAliasingLevel = 1;
    // A recycled texture keeps the size and sampling it was made with; only a missing one is
    // created below.
    engine::Ref<engine::RenderTexture> target = m_RecycledRenderTexture;
    m_RecycledRenderTexture.Reset();
    if (!target) {
        target = engine::New<engine::RenderTexture>(m_Width, m_Height, 24);
        target->antiAliasing(m_AntiAliasingLevel);
        target->wrapMode(engine::TextureWrapMode::Clamp);
        target->filterMode(engine::FilterMode::Bilinear);
        target->anisoLevel(0);
    }
    // The camera renders once more into the buffer's texture and then gets its own target back, so
    // what it normally draws to is unchanged.
    const engine::Ref<engine::RenderTexture> previous = camera->targetTexture();
    camera->targetTexture(target.Get());
    camera->Render();
    camera->targetTexture(previous.Get());
    ++framesRecorded;
    const auto [cropWidth, cropHeight] = CropSize();
    // The look is made by the same function the save uses, so an encode started now can be matched
    // then. Without a look the picture is simply read back at the save.
    if (const auto look = SaveLook(*target, cropWidth, cropHeight)) m_Live.Capture(target.Get(), *look);
    m_Frames.push_back(target);
}

GifEncodeSettings LoopkitRecorderComponent::EncodeSettings() const {
    GifEncodeSettings settings;
    settings.repeat = m_Repeat;
    settings.quality = m_Quality;
    // An override of zero or less falls back to the recording rate, 0.067 seconds at 15 fps.
    settings.frameDelay_Override = m_FrameDelay_Override > 0 ? m_FrameDelay_Override : m_TimePerFrame;
    settings.m_AutoTransparent = m_AutoTransparent;
    settings.m_TransparentColor = m_TransparentColor;
    settings.m_TransparentColorRange = m_TransparentColorRange;
    settings.m_WorkerPriority = m_WorkerPriority;
    settings.m_MaxNumberOfThreads = m_MaxNumberOfThreads;
    return settings;
}

// Describes the part of a texture that ends up in the file and how it is encoded. The offsets
// centre the crop: a 640 by 360 texture cut to 360 by 360 starts at x = 140, y = 0. They come from
// the texture's own size because a save shrinks m_Width and m_Height while textures captured
// earlier stay larger.
std::optional<LoopkitRecorderLiveEncode::Look> LoopkitRecorderComponent::SaveLook(const engine::RenderTexture& source,
                                                                                 int width, int height) const {
    // Without a ratio the whole texture is read into a picture of the recorder's size.
    if (!IsCustomRatio() && (source.width() != width || source.height() != height)) return std::nullopt;
    return LoopkitRecorderLiveEncode::Look::Of((source.width() - width) / 2, (source.height() - height) / 2, width,
                                               height, m_Rotation, EncodeSettings());
}

// The path is taken by value because the routine outlives the call that started it.
engine::Routine LoopkitRecorderComponent::PreProcess(std::string filePath) {
    ComputeCropSize();
    const bool custom = IsCustomRatio();
    engine::Ref<engine::Texture2D> readBack =
        engine::New<engine::Texture2D>(m_Width, m_Height, engine::TextureFormat::RGB24, false);
    readBack->wrapMode(engine::TextureWrapMode::Clamp);
    readBack->filterMode(engine::FilterMode::Bilinear);
    // The loop runs across several frames, so it walks its own list of references rather than the
    // live buffer.
    const Frames snapshot = m_Frames;
    const GifEncodeSettings settings = EncodeSettings();
    // The encode starts with the first picture and runs beside the read-back. The picture that
    // will be the file's first frame is always read, and encoded with the file's head at once.
    m_Job.BeginEncode(filePath, settings, static_cast<int>(snapshot.size()));
    // Destroyed frames are left out of this count and of the picture counter below, so both number
    // the pictures as PlayOrder does. With nothing readable, -1 matches no picture.
    const int readable =
        static_cast<int>(std::count_if(snapshot.begin(), snapshot.end(), [](const auto& f) { return bool(f); }));
    const int firstPicture = readable > 0 ? PlayOrder(readable, m_EncodePlayMode).front() : -1;
    const bool reuse = GifEncodeJob::EncodesApart(settings);
    int picture = 0, reused = 0;
    // The frame of the Save reads one picture; each later display frame reads as many as fit in
    // the budget, so a long recording is read back in a few frames without a hitch.
    auto batchStart = std::chrono::steady_clock::now();
    bool firstBatch = true;
    for (const auto& source : snapshot) {
        if (!source) {
            engine::Debug::LogWarning("[LoopkitRecorderComponent] a recorded frame was destroyed; it is left out");
            continue;
        }
        const bool first = picture++ == firstPicture;
        // A picture encoded while recording with the same look is handed over as it is, which
        // saves the read-back from the graphics device.
        if (reuse && !first) {
            const auto look = SaveLook(*source, m_Width, m_Height);
            if (auto encoded = look ? LoopkitRecorderLiveEncode::Find(source.Get(), *look) : nullptr) {
                m_Job.AddEncodedPicture(std::move(encoded));
                ++reused;
                continue;
            }
        }
        // ReadPixels takes its pixels from the active render texture, so the source is made active
        // for the read and the former one put back.
        const engine::Ref<engine::RenderTexture> previous = engine::RenderTexture::active();
        engine::RenderTexture::active(source.Get());
        // The centred crop must agree with the offsets in SaveLook, or pictures read here would be
        // shifted against those encoded while recording.
        const engine::Rect rect =
            custom ? engine::Rect(static_cast<float>((source->width() - m_Width) / 2),
                                  static_cast<float>((source->height() - m_Height) / 2), static_cast<float>(m_Width),
                                  static_cast<float>(m_Height))
                   : engine::Rect(0, 0, static_cast<float>(source->width()), static_cast<float>(source->height()));
        readBack->ReadPixels(rect, 0, 0);
        readBack->Apply();
        engine::RenderTexture::active(previous.Get());
        Frame frame;
        ImageRotator::TurnInto(std::as_const(*readBack).Pixels(), readBack->width(), readBack->height(), m_Rotation,
                               frame);
        if (first) m_Job.AddLeadingPicture(std::move(frame), m_EncodePlayMode == EncodePlayMode::PingPong);
        else m_Job.AddPicture(std::move(frame));
        if (firstBatch || std::chrono::steady_clock::now() - batchStart >= GifEncodeJob::kReadBackBudget) {
            firstBatch = false;
            co_await engine::NextFrame{};
            // The clock restarts after the wait, so time spent in the rest of the frame does not
            // eat the next batch's budget.
            batchStart = std::chrono::steady_clock::now();
        }
    }
    Rastel::TextureKinds::Release(readBack.Get());
    if (reused > 0)
        engine::Debug::Log("[LoopkitRecorderComponent] " + std::to_string(reused) + " of " + std::to_string(readable) +
                           " pictures were encoded while recording");
    // The state changes before the event, so a listener that calls Record is not refused.
    State = RecorderState::Paused;
    OnPreProcessingDone.Invoke();
    // The order is built from the pictures the job really received, not from the snapshot's size,
    // because destroyed frames were skipped.
    m_Job.EndEncode(PlayOrder(m_Job.PictureCount(), m_EncodePlayMode));
}
