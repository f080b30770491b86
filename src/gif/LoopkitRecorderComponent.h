#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Color.h"
#include "engine/Vector.h"
#include "engine/core/Behaviour.h"
#include "engine/core/LockedEvent.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/render/Camera.h"
#include "gif/EncodePlayMode.h"
#include "gif/GifEncodeJob.h"
#include "gif/ImageRotator.h"
#include "gif/LoopkitRecorderLiveEncode.h"
#include "gif/ThreadPriority.h"

// Where a recorder stands; LoopkitRecorder::RecorderState names this type.
enum class LoopkitRecorderState { Paused = 0, PreProcessing = 1, Recording = 2, Stopped = 3 };

// Sits on a camera's object and, while recording, renders that camera into a rolling buffer of
// render textures at a fixed rate: the newest m_MaxFrameCount captures, oldest first, the oldest
// texture reused once the buffer is full. Each capture is also encoded while recording, cropped and
// turned with the settings then in effect (LoopkitRecorderLiveEncode). A save takes those encoded pictures
// where its settings are still the same, reads the other frames back a few per display frame,
// crops them to the ratio and turns them, and GifEncodeJob encodes each on a worker thread while
// the next ones are read, writing them in the play order; the job is polled every frame, so every
// event is raised on the main thread. What the camera draws is what is kept: its image effects are
// in, overlay canvases are not.
class LoopkitRecorderComponent : public engine::Behaviour {
public:
    using EncodePlayMode = ::EncodePlayMode;
    using RecorderState = LoopkitRecorderState;
    // Oldest first. A vector, so a full buffer that drops its oldest frame for each new one keeps
    // its memory (a deque would take and give back blocks as it moves along).
    using Frames = std::vector<engine::Ref<engine::RenderTexture>>;

    void Setup(bool autoAspect, int width, int height, int fps, float recorderTime, int repeat, int quality);
    // A custom ratio (width : height, both above 0) turns auto aspect on.
    void Setup(engine::Vector2 gifAspectRatio, int width, int height, int fps, float recorderTime, int repeat,
               int quality);

    void Record(std::function<void()> onDurationEnd = {});
    void Pause();
    void Resume();
    void Stop();
    // A new "GIF_" date-time name.
    void Save();
    // An empty name is generated as above.
    void Save(const std::string& filename);
    void FlushMemory();
    // FlushMemory, then the component removes itself.
    void ClearAndRemoveScript();

    void SetGifRotation(ImageRotator::Rotation rotation);
    void SetGifAspectRatio(engine::Vector2 gifAspectRatio);
    void SetOverrideFrameDelay(float frameDelayInSeconds);
    void SetTransparent(engine::Color32 color32, std::uint8_t transparentColorRange);
    void SetTransparent(bool autoDetectTransparent);
    void SetTransparentExtras(bool enableExtraSettings);
    void SetTransparentExtras(bool enableExtraSettings, int targetWidth, int targetHeight);
    void SetOnRecordAction(std::function<void(float)> onRecordAction) { _OnRecordAction = std::move(onRecordAction); }
    // Accepted in any state.
    void SetOverrideQuality(int quality);
    // Empties the buffer; the given textures become it and the component's to destroy.
    void ForceSetFrames(Frames frames);

    RecorderState State = RecorderState::Paused;
    // The buffer itself, oldest first; its textures stay valid until the next flush.
    Frames& GetFrames() { return m_Frames; }
    bool HasRecorded() const { return !m_Frames.empty(); }
    bool IsCustomRatio() const { return m_GifRatio.x > 0 && m_GifRatio.y > 0; }
    // Captures so far over the buffer's capacity; passes 1 once the buffer overflows.
    float RecordProgress() const;
    // Mebibytes the full buffer takes.
    float EstimatedMemoryUse() const;
    // -1 the newest, 0 the oldest, others clamped; null when empty.
    engine::RenderTexture* GetTexture(int index = -1) const;
    // Crops m_Width x m_Height to the custom ratio (nothing without one).
    void ComputeCropSize();
    // What ComputeCropSize would make of the present size: width, height.
    std::pair<int, int> CropSize() const;

    // Subscribers may come and go from any thread (the gallery follows a save's progress); all
    // are raised on the main thread.
    engine::LockedEvent<> OnPreProcessingDone;
    engine::LockedEvent<int, float> OnFileSaveProgress;
    engine::LockedEvent<int, const std::string&> OnFileSaved;
    // The path, when a save ended without a file.
    engine::LockedEvent<const std::string&> OnFileSaveFailed;

    std::function<void()> onDurationEnd;
    engine::Vector2 m_GifRatio{0, 0};
    bool m_AutoAspect = true;
    int m_Width = 320;
    int m_Height = 200;
    int m_FramePerSecond = 15;
    int m_Repeat = 0;
    int m_Quality = 15;
    float m_RecordTime = 3;
    float m_FrameDelay_Override = 0;
    engine::Color32 m_TransparentColor{0, 0, 0, 0};
    std::uint8_t m_TransparentColorRange = 0;
    bool m_AutoTransparent = false;
    ThreadPriority m_WorkerPriority = ThreadPriority::BelowNormal;
    ImageRotator::Rotation m_Rotation = ImageRotator::Rotation::None;
    EncodePlayMode m_EncodePlayMode = EncodePlayMode::Normal;
    int m_AntiAliasingLevel = 1;
    int m_MaxNumberOfThreads = 0;
    bool m_IgnoreTimeScale = true;
    std::string SaveFolder;
    int m_MaxFrameCount = 45;
    float progress = 0;
    int framesRecorded = 0;
    bool transparentExtraMode = false;

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void _Setup(engine::Vector2 gifAspectRatio, bool autoAspect, int width, int height, int fps, float recorderTime,
                int repeat, int quality);
    void SetSize(int width, int height);
    void Init();
    void ComputeHeight();
    // Destroys every frame but the active render target and empties the buffer.
    void Flush();
    bool RefusedWhilePreProcessing(const char* warning) const;
    void OnUpdateRender();
    engine::Camera* RecordingCamera();
    engine::Routine PreProcess(std::string filePath);
    GifEncodeSettings EncodeSettings() const;
    // How a save cropping to width x height reads source; none when its read-back is not a plain
    // rectangle of the texture.
    std::optional<LoopkitRecorderLiveEncode::Look> SaveLook(const engine::RenderTexture& source, int width,
                                                           int height) const;
    // The main camera's aspect, else the screen's.
    static float MainAspect();

    std::function<void(float)> _OnRecordAction;
    float m_Time = 0;
    float m_TimePerFrame = 1.0f / 15.0f;
    Frames m_Frames;
    engine::Ref<engine::RenderTexture> m_RecycledRenderTexture;
    engine::Ref<engine::Camera> rCamera;
    GifEncodeJob m_Job{"LoopkitRecorderComponent"};
    LoopkitRecorderLiveEncode m_Live;
};
