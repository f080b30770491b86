#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/Color.h"
#include "engine/Vector.h"
#include "engine/core/Behaviour.h"
#include "engine/render/Camera.h"
#include "gif/GifEngineSettings.h"
#include "gif/LoopkitPlayer.h"
#include "gif/LoopkitRecorder.h"

// The simpler way into the GIF engine: one recorder and one player handle, no names. A new
// recording or path play replaces (and clears) what was there. One instance per screen
// ("[LoopkitManager]"); other screens read its settings directly.
class LoopkitManager : public engine::Behaviour, public GifEngineSettings {
public:
    using OnProgress = std::function<void(float)>;
    using OnFileSaveProgress = std::function<void(int workerId, float progress)>;
    using OnFileSaved = std::function<void(int workerId, const std::string& path)>;
    using OnFileSaveFailed = std::function<void(const std::string& path)>;

    static constexpr const char* PP_LastGifPathKey = "Loopkit_LastGifPathKey";

    static LoopkitManager& Instance();
    static bool HasInstance() { return static_cast<bool>(_instance); }

    // With a recorder these apply to it at once, else they are kept for the next recording. The other
    // settings are GifEngineSettings'.
    void SetGifRotation(ImageRotator::Rotation rotation);
    void SetTransparent(engine::Color32 color, std::uint8_t transparentColorRange);
    void SetTransparent(bool autoDetectTransparent);
    // On the main camera.
    void StartRecord(OnProgress onRecordProgress = {}, std::function<void()> onRecordDurationMax = {},
                     bool autoClear = true);
    void StartRecord(engine::Camera* camera, OnProgress onRecordProgress = {},
                     std::function<void()> onRecordDurationMax = {}, bool autoClear = true);
    void PauseRecord();
    void ResumeRecord();
    void StopRecord();
    // onFileSaveFailed is optional: a save that ended without a file.
    void SaveRecord(std::function<void()> onRecorderPreProcessingDone = {}, OnFileSaveProgress onFileSaveProgress = {},
                    OnFileSaved onFileSaved = {}, const std::string& fileNameWithoutExtension = "",
                    OnFileSaveFailed onFileSaveFailed = {});
    void StopAndSaveRecord(std::function<void()> onRecorderPreProcessingDone = {},
                           OnFileSaveProgress onFileSaveProgress = {}, OnFileSaved onFileSaved = {},
                           const std::string& fileNameWithoutExtension = "", OnFileSaveFailed onFileSaveFailed = {});
    void ClearRecorder();
    void ClearRecorder_Delay(std::function<void()> onClear = {});

    // The recorder's frames.
    void PlayGif(engine::Image* target, OnProgress onLoading = {});
    void PlayGif(engine::SpriteRenderer* target, OnProgress onLoading = {});
    void PlayGif(engine::RawImage* target, OnProgress onLoading = {});
    // A file or address; clears the recording and the playback first.
    void PlayGif(const std::string& gifPath, engine::Image* target, OnProgress onLoading = {},
                 bool shouldSaveFromWeb = false);
    void PlayGif(const std::string& gifPath, engine::SpriteRenderer* target, OnProgress onLoading = {},
                 bool shouldSaveFromWeb = false);
    void PlayGif(const std::string& gifPath, engine::RawImage* target, OnProgress onLoading = {},
                 bool shouldSaveFromWeb = false);
    void SetPlayerOnLoading(std::function<void(float)> callback);
    void SetPlayerOnFirstFrame(std::function<void(const LoopkitPlayerComponent::FirstGifFrame&)> callback);
    void SetPlayerOnPlaying(std::function<void(const std::shared_ptr<GifTexture>&)> callback);
    void SetPlayerOnDecodeComplete(std::function<void(const LoopkitPlayerComponent::DecodedResult&)> callback);
    void PausePlayer();
    void ResumePlayer();
    void StopPlayer();
    void ClearPlayer();
    // ClearRecorder, then ClearPlayer.
    void Clear();

    std::shared_ptr<LoopkitRecorder> m_GifRecorder;
    std::shared_ptr<LoopkitPlayer> m_GifPlayer;
    std::string m_CurrentGifPath;
    int m_MaxFps = 60;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void _InitRecorder(engine::Camera* camera, bool autoClear);
    template <class Target>
    void PlayRecorder(Target* target, OnProgress onLoading);
    template <class Target>
    void PlayPath(const std::string& gifPath, Target* target, OnProgress onLoading, bool shouldSaveFromWeb);
    // Forgets the recorder; the handle itself goes at the next frame, since this may run inside
    // one of its own events.
    void ForgetRecorder();
    bool HasPlayer() const;

    std::function<void(int, const std::string&)> _OnFileSavedAction;
    std::function<void(int, float)> _OnFileSaveProgressAction;
    std::function<void()> _OnRecorderPreProcessingDoneAction;
    OnFileSaveFailed _OnFileSaveFailedAction;
    int m_PreProcessingId = 0, m_ProgressId = 0, m_SavedId = 0, m_FailedId = 0;
    std::shared_ptr<LoopkitRecorder> m_Forgotten;

    static inline engine::Ref<LoopkitManager> _instance;
};
