#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/render/Camera.h"
#include "gif/LoopkitRecorderComponent.h"

// The plain handle the rest of the app holds on a camera's recorder. It takes the recorder
// component already on the camera's object or adds one, forwards every call while that component
// exists and relays its events. Once the component is gone the handle reads as Stopped and does
// nothing.
class LoopkitRecorder {
public:
    using RecorderState = LoopkitRecorderState;

    // The main camera when none is given.
    explicit LoopkitRecorder(engine::Camera* camera = nullptr);
    ~LoopkitRecorder();
    LoopkitRecorder(const LoopkitRecorder&) = delete;
    LoopkitRecorder& operator=(const LoopkitRecorder&) = delete;

    void Setup(bool autoAspect, int width, int height, int fps, float recorderTime, int repeat, int quality);
    void Setup(engine::Vector2 gifAspectRatio, int width, int height, int fps, float recorderTime, int repeat,
               int quality);
    void Record(std::function<void()> onDurationEnd = {});
    void Pause();
    void Resume();
    void Stop();
    void Save();
    void Save(const std::string& filename);
    void FlushMemory();
    // Flushes and removes the component.
    void Clear();
    void SetGifRotation(ImageRotator::Rotation rotation);
    void SetGifAspectRatio(engine::Vector2 gifAspectRatio);
    void SetOverrideFrameDelay(float frameDelayInSeconds);
    void SetTransparent(engine::Color32 color32, std::uint8_t transparentColorRange);
    void SetTransparent(bool autoDetectTransparent);
    void SetTransparentExtras(bool enableExtraSettings);
    void SetTransparentExtras(bool enableExtraSettings, int targetWidth, int targetHeight);
    void SetOnRecordAction(std::function<void(float)> onRecordAction);
    void ForceSetFrames(LoopkitRecorderComponent::Frames frames);

    RecorderState State() const;
    // A copy of the buffer, oldest first; empty without a component.
    std::vector<engine::Ref<engine::RenderTexture>> Frames() const;
    int Width() const;
    int Height() const;
    int FPS() const;
    ImageRotator::Rotation Rotation() const;
    bool IsCustomRatio() const;
    float RecordProgress() const;
    float EstimatedMemoryUse() const;
    engine::RenderTexture* GetTexture(int index = -1) const;
    const std::string& SavedFilePath() const { return _SavedFilePath; }

    engine::Event<> OnPreProcessingDone;
    engine::Event<int, float> OnFileSaveProgress;
    // The path is stored in SavedFilePath first.
    engine::Event<int, const std::string&> OnFileSaved;
    engine::Event<const std::string&> OnFileSaveFailed;

    engine::Ref<LoopkitRecorderComponent> recorderCom;

private:
    void Recorder_OnPreProcessingDone();
    void Recorder_OnFileSaveProgress(int workerId, float progress);
    void Recorder_OnFileSaved(int workerId, const std::string& filePath);

    std::string _SavedFilePath;
    // The relays' ids on the component's events, dropped with the handle.
    int m_PreProcessingId = 0, m_ProgressId = 0, m_SavedId = 0, m_FailedId = 0;
};
