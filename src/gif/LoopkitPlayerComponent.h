#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/TextureTypes.h"
#include "gif/CallbackChain.h"
#include "gif/GifTexture.h"
#include "gif/LoopkitDecodeSettings.h"
#include "gif/LoopkitDecoder.h"
#include "gif/ThreadPriority.h"

namespace platform {
class HttpRequest;
}

// The player behind every GIF display: it loads GIF bytes from a web address, a local file or the
// caller, has them decoded into frames (frame-stepped here or on a decode thread), or takes a
// recorder's frames without decoding, and keeps the frame list, the play state and the timing.
// Display players derive from it and decide where the frame on show goes. Every callback runs on
// the main thread; decode threads hand their frames over once per frame, and a decode that was
// cleared or replaced can never reach the frames of a later play.
class LoopkitPlayerComponent : public engine::Behaviour {
public:
    enum class PlayerState { None = 0, Loading = 1, Ready = 2, Playing = 3, Pause = 4 };
    enum class DisplayType { None = 0, Image = 1, Renderer = 2, GuiTexture = 3, RawImage = 4 };
    using DecodeMode = LoopkitDecodeSettings::DecodeMode;
    using FramePickingMethod = LoopkitDecodeSettings::FramePickingMethod;
    using Decoder = LoopkitDecodeSettings::Decoder;
    using FrameList = LoopkitDecoder::FrameList;
    using Bytes = LoopkitDecoder::Bytes;

    struct FirstGifFrame {
        std::shared_ptr<GifTexture> gifTexture;
        int width = 0;
        int height = 0;
        float interval = 0.1f;
        int totalFrame = 0;
        int loopCount = -1;
        int byteLength = 0;
        float fps = 0;
    };
    struct DecodedResult {
        // The player's live list, not a copy; its frames are released by the player's Clear.
        std::shared_ptr<FrameList> gifTextures;
        int width = 0;
        int height = 0;
        float interval = 0.1f;
        int loopCount = 0;
        int totalFrame = 0;
        float fps() const { return 1.0f / interval; }
    };

    ~LoopkitPlayerComponent() override;

    // Drops every callback set before: set them after this call.
    void Play(const std::string& loadPath, bool shouldSaveFromWeb);
    // A recorder's frames, imported one per frame; frame 0 at once.
    virtual void Play(const std::vector<engine::Ref<engine::RenderTexture>>& gifFrames, float fps, bool isCustomRatio,
                      int customWidth, int customHeight, bool optimizeMemoryUsage);
    void SetBytes(Bytes bytes, bool play = false);
    void SetBytes(std::vector<std::uint8_t> bytes, bool play = false);
    void PlayWithLoadedBytes(bool clearCallbacks = false);
    Bytes GetBytes() const { return _gifBytes; }
    void ClearBytes() { _gifBytes.reset(); }

    void SetAdvancedDecodeSettings(Decoder decoder, int targetDecodeFrameNum = -1,
                                   FramePickingMethod framePickingMethod = FramePickingMethod::ContinuousFromBeginning,
                                   bool optimizeMemoryUsage = true);
    void ResetDecodeSettings();

    void Pause();
    void Resume();
    // Paused on frame 0; the frame on show stays until playback resumes.
    void Stop();

    void SetOnFirstFrameCallback(std::function<void(const FirstGifFrame&)> callback) { OnFirstFrame.Set(std::move(callback)); }
    void SetLoadingCallback(std::function<void(float)> callback) { OnLoading.Set(std::move(callback)); }
    void SetOnDecodeCompleteCallback(std::function<void(const DecodedResult&)> callback) {
        OnDecodeComplete.Set(std::move(callback));
    }
    void SetOnPlayingCallback(std::function<void(const std::shared_ptr<GifTexture>&)> callback) {
        OnPlayingCallback.Set(std::move(callback));
    }

    // An empty address is ignored.
    void LoadGifFromUrl(const std::string& url);
    // Web addresses have an http or https scheme (any case); anything else is a local path or a
    // "file:///" address, of which only regular files are read. Other schemes fail the load.
    engine::Routine LoadGifRoutine(std::string url, std::function<void(Bytes)> onLoaded);
    // Main thread, once per frame before the playback step: hands decoded frames over.
    void ThreadsUpdate();
    virtual void Clear(bool clearBytes = true, bool clearCallbacks = true);
    // Drops the colours and textures of every frame of the list.
    static void _ClearGifTextures(FrameList& frames);

    PlayerState State() const { return _state; }
    void State(PlayerState state) { SetState(state); }
    void SetState(PlayerState state);
    float interval() const;
    float playbackSpeed() const { return _playbackSpeed; }
    // Keeps the share of the current frame still to run.
    void playbackSpeed(float speed);
    bool ignoreTimeScale() const { return _ignoreTimeScale; }
    void ignoreTimeScale(bool ignore);
    float LoadingProgress() const;
    bool IsLoadingComplete() const { return LoadingProgress() >= 1.0f; }
    // Now on the player's clock.
    double Now() const;

    bool debugLog = false;
    // Which handle started the play on show: a handle that bound this player earlier reads as
    // unbound once another handle binds it, so it cannot steer a play it did not start.
    std::uint64_t boundHandleClaim = 0;
    std::string loadPath;
    int totalFrame = 0;
    LoopkitDecoder::GifInfo m_GifInfo;
    std::shared_ptr<FrameList> gifTextures = std::make_shared<FrameList>();
    DisplayType displayType = DisplayType::None;
    double nextFrameTime = 0;
    int spriteIndex = 0;
    engine::FilterMode m_filterMode = engine::FilterMode::Point;
    engine::TextureWrapMode m_wrapMode = engine::TextureWrapMode::Clamp;
    bool isDecoderSource = false;
    ThreadPriority m_workerPriority = ThreadPriority::BelowNormal;
    int loopCount = 0;
    int width = 0;
    int height = 0;
    bool shouldSaveFromWeb = false;
    std::shared_ptr<LoopkitDecoder> loopkitDecoder;
    bool UsePresetSettings = false;
    Decoder decoder = Decoder::Loopkit_QueuedThread;
    DecodeMode decodeMode = DecodeMode::Normal;
    FramePickingMethod framePickingMethod = FramePickingMethod::ContinuousFromBeginning;
    int targetDecodeFrameNum = -1;
    bool optimizeMemoryUsage = true;
    bool isFirstFrame = true;

    CallbackChain<const FirstGifFrame&> OnFirstFrame;
    CallbackChain<float> OnLoading;
    CallbackChain<const DecodedResult&> OnDecodeComplete;
    CallbackChain<const std::shared_ptr<GifTexture>&> OnPlayingCallback;

protected:
    virtual void _AddGifTexture(std::shared_ptr<GifTexture> gifTexture);
    // A decoded or imported frame is ready; display players show the first one here.
    virtual void _OnFrameReady(const std::shared_ptr<GifTexture>& gifTexture, bool isFirstFrame) = 0;
    // A load or decode ended without frames (the state is None again).
    virtual void _OnPlayFailed() {}
    // The display type whose player may advance frames.
    virtual DisplayType OwnDisplayType() const { return DisplayType::None; }
    // Shows frame i on the main destination; extras follow in ShowOnExtras.
    virtual void _SetDisplay(int frameIndex) {}
    virtual void ShowOnExtras() {}
    // Advances and shows frames while playing; display players run it after ThreadsUpdate.
    void PlaybackStep();

    void OnEnable() override;
    void OnDestroy() override;

private:
    struct ThreadHandoff;

    void StartDecode();
    void StopDecoder();
    void _OnFirstFrameReady(const std::shared_ptr<GifTexture>& gifTexture);
    void _UnlockColors();
    DecodedResult MakeDecodedResult();
    void Failed();
    // Imports recorder frame i; false (warned, totalFrame lowered) when it was destroyed.
    bool ImportRecorderFrame(engine::RenderTexture* frame, int firstWidth, int firstHeight, bool isCustomRatio,
                             int customWidth, int customHeight);
    engine::Routine ImportRecorderFrames(std::vector<engine::Ref<engine::RenderTexture>> frames, std::size_t next,
                                         int firstWidth, int firstHeight, bool isCustomRatio, int customWidth,
                                         int customHeight);
    engine::Routine ReadLocalFile(std::string path, std::function<void(Bytes)> onLoaded);

    bool _ignoreTimeScale = true;
    PlayerState _state = PlayerState::None;
    float _interval = 0.1f;
    float _playbackSpeed = 1.0f;
    bool _loadingFile = false;
    Bytes _gifBytes;
    int currentDecodeIndex = 0;
    std::shared_ptr<ThreadHandoff> m_Handoff;
    std::shared_ptr<platform::HttpRequest> m_Request;
};
