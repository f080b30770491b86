/*
 * Keeps recorders and players in two maps keyed by name, so a screen starts a recording or a play
 * once and then steers it by that name. A recording runs from start through stop and save to
 * clear, and PlayGif takes either its recorder or a path as the source. Settings go on the
 * instance before the start or play they are meant for. The static forms beginning with i hold no
 * state: they fetch Instance() and pass their arguments on.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "engine/Color.h"
#include "engine/Vector.h"
#include "engine/core/Behaviour.h"
#include "engine/render/Camera.h"
#include "gif/GifEngineSettings.h"
#include "gif/LoopkitPlayer.h"
#include "gif/LoopkitRecorder.h"

// The GIF engine's front door: recorders and player handles kept by name, the recording settings
// the next StartRecord uses and the decode settings of the next path play, and GIF summaries
// without playing. One instance per screen ("[Lkp]"); a new screen starts with empty dictionaries
// and default settings. Names stay registered until the screen changes: clearing keeps the entry.
class Lkp : public engine::Behaviour, public GifEngineSettings {
public:
    using OnProgress = std::function<void(float)>;
    using OnFileSaveProgress = std::function<void(int workerId, float progress)>;
    using OnFileSaved = std::function<void(int workerId, const std::string& path)>;
    // Optional: a save that ended without a file, so callers can undo their counts and flags.
    using OnFileSaveFailed = std::function<void(const std::string& path)>;
    using TextureCallback = LoopkitPlayer::TextureCallback;

    static Lkp& Instance();
    static bool HasInstance() { return static_cast<bool>(_instance); }

    // Recording (the settings themselves are GifEngineSettings').
    void SetGifRotation(ImageRotator::Rotation rotation) { m_Rotation = rotation; }
    // The callbacks are taken by value, so temporaries are fine, but whatever a lambda captures by
    // reference must outlive the recording and its save. Progress and saved callbacks carry a
    // worker id, which tells parallel saves apart; the failure callback gets only the path.
    void StartRecord(engine::Camera* camera, const std::string& recorderName, OnProgress onRecordProgress = {},
                     std::function<void()> onRecordDurationMax = {}, std::function<void()> onPreProcessingDone = {},
                     OnFileSaveProgress onFileSaveProgress = {}, OnFileSaved onFileSaved = {}, bool autoClear = true,
                     OnFileSaveFailed onFileSaveFailed = {});
    // The raw pointer carries no ownership: the recorder lives only while a shared pointer to it
    // exists, such as the one in m_GifRecorderDict. Look it up again by name rather than storing
    // it.
    LoopkitRecorder* GetRecorder(const std::string& recorderName);
    void PauseRecord(const std::string& recorderName);
    void ResumeRecord(const std::string& recorderName);
    void StopRecord(const std::string& recorderName);
    void SaveRecord(const std::string& recorderName, const std::string& fileNameWithoutExtension = "");
    void StopAndSaveRecord(const std::string& recorderName, const std::string& fileNameWithoutExtension = "");
    void ClearRecorder(const std::string& recorderName);
    // Clears the recorder once its GIF is saved and its frames were imported by the player.
    void ClearRecorder_Delay(const std::string& recorderName, const std::string& importingPlayerName,
                             std::function<void(const std::string&)> onClear = {});

    // Players (the decode settings are GifEngineSettings').
    void PlayGif(LoopkitRecorder* recorder, engine::GameObject* target, TextureCallback onTexture,
                 const std::string& playerName, OnProgress onLoading = {});
    // The typed targets take no texture callback, while a plain GameObject needs one as third
    // argument. A bare nullptr target is ambiguous among the three typed overloads, so a null must
    // have a pointer type.
    void PlayGif(LoopkitRecorder* recorder, engine::Image* target, const std::string& playerName, OnProgress onLoading = {});
    void PlayGif(LoopkitRecorder* recorder, engine::SpriteRenderer* target, const std::string& playerName,
                 OnProgress onLoading = {});
    void PlayGif(LoopkitRecorder* recorder, engine::RawImage* target, const std::string& playerName,
                 OnProgress onLoading = {});
    void PlayGif(const std::string& gifPath, engine::GameObject* target, TextureCallback onTexture,
                 const std::string& playerName, OnProgress onLoading = {}, bool shouldSaveFromWeb = false);
    void PlayGif(const std::string& gifPath, engine::Image* target, const std::string& playerName,
                 OnProgress onLoading = {}, bool shouldSaveFromWeb = false);
    void PlayGif(const std::string& gifPath, engine::SpriteRenderer* target, const std::string& playerName,
                 OnProgress onLoading = {}, bool shouldSaveFromWeb = false);
    void PlayGif(const std::string& gifPath, engine::RawImage* target, const std::string& playerName,
                 OnProgress onLoading = {}, bool shouldSaveFromWeb = false);
    void SetPlayerOnLoading(const std::string& playerName, std::function<void(float)> callback);
    void SetPlayerOnFirstFrame(const std::string& playerName,
                               std::function<void(const LoopkitPlayerComponent::FirstGifFrame&)> callback);
    void SetPlayerOnPlaying(const std::string& playerName, std::function<void(const std::shared_ptr<GifTexture>&)> callback);
    void SetPlayerOnDecodeComplete(const std::string& playerName,
                                   std::function<void(const LoopkitPlayerComponent::DecodedResult&)> callback);
    // Shared, so a caller's handle outlives a later play that replaces the name's entry.
    std::shared_ptr<LoopkitPlayer> GetPlayer(const std::string& playerName);
    void PausePlayer(const std::string& playerName);
    void ResumePlayer(const std::string& playerName);
    void StopPlayer(const std::string& playerName);
    void ClearPlayer(const std::string& playerName);

    // GIF information.
    static void GetGifInfo(const std::string& gifPath, std::function<void(const LoopkitPlayerComponent::FirstGifFrame&)> onInfo,
                           Decoder decoder = Decoder::Loopkit_QueuedThread);
    // The callback's parameter type chooses between this overload and the one above. A lambda
    // taking const auto& fits both and is ambiguous, so spell the type out. Test the optional
    // before reading it.
    static void GetGifInfo(const std::string& gifPath,
                           std::function<void(const std::optional<LoopkitDecoder::GifInfo>&)> onInfo);
    static std::optional<LoopkitDecoder::GifInfo> GetGifInfo(const std::string& gifPath);
    // The span only views the caller's bytes, which must stay valid during the call. A GifInfo
    // built by LoopkitDecoder takes its frame rate from the first image alone: a delay of 0.1 s
    // gives 10 fps, even if later images differ.
    static std::optional<LoopkitDecoder::GifInfo> GetGifInfo(std::span<const std::uint8_t> gifBytes);

    // The static forms the screens use, on the single instance.
    static void iSetRecordSettings(bool autoAspect, int width, int height, float duration, int fps, int loop, int quality) {
        // The values sit on the single instance, not on a named recorder, so another caller's
        // settings made before iStartRecord replace these.
        Instance().SetRecordSettings(autoAspect, width, height, duration, fps, loop, quality);
    }
    static void iSetRecordSettings(engine::Vector2 aspectRatio, int width, int height, float duration, int fps, int loop,
                                   int quality) {
        Instance().SetRecordSettings(aspectRatio, width, height, duration, fps, loop, quality);
    }
    static void iSetGifRotation(ImageRotator::Rotation rotation) { Instance().SetGifRotation(rotation); }
    // The range is one byte: an int of 300 passed here would arrive as 44. A single argument
    // selects the bool form below.
    static void iSetTransparent(engine::Color32 color, std::uint8_t range) { Instance().SetTransparent(color, range); }
    static void iSetTransparent(bool autoDetectTransparent) { Instance().SetTransparent(autoDetectTransparent); }
    // Arguments left out still get StartRecord's defaults, because the call is made with just
    // those given. A bare {} cannot be deduced by the template, so pass an empty callback as a
    // typed value such as OnProgress{}. The same holds for iPlayGif.
    template <class... Args>
    static void iStartRecord(Args&&... args) {
        Instance().StartRecord(std::forward<Args>(args)...);
    }
    static LoopkitRecorder* iGetRecorder(const std::string& name) { return Instance().GetRecorder(name); }
    static void iPauseRecord(const std::string& name) { Instance().PauseRecord(name); }
    static void iResumeRecord(const std::string& name) { Instance().ResumeRecord(name); }
    static void iStopRecord(const std::string& name) { Instance().StopRecord(name); }
    static void iSaveRecord(const std::string& name, const std::string& fileName = "") { Instance().SaveRecord(name, fileName); }
    static void iStopAndSaveRecord(const std::string& name, const std::string& fileName = "") {
        Instance().StopAndSaveRecord(name, fileName);
    }
    static void iClearRecorder(const std::string& name) { Instance().ClearRecorder(name); }
    static void iClearRecorder_Delay(const std::string& recorderName, const std::string& importingPlayerName,
                                     std::function<void(const std::string&)> onClear = {}) {
        Instance().ClearRecorder_Delay(recorderName, importingPlayerName, std::move(onClear));
    }
    static void iResetPlayerDecodeSettings() { Instance().ResetPlayerDecodeSettings(); }
    // LoopkitDecoder takes a target below 1 as no limit: with ContinuousFromBeginning, -1 on 30
    // images decodes all 30. AverageInterval with a target of 10 steps by 30 / 10 = 3 and picks 0,
    // 3, up to 27. OneHalf without a target picks the first 15 in a row, not every second one.
    static void iSetAdvancedPlayerDecodeSettings(Decoder decoder, int targetDecodeFrameNum = -1,
                                                 FramePickingMethod method = FramePickingMethod::ContinuousFromBeginning,
                                                 bool optimizeMemoryUsage = true) {
        Instance().SetAdvancedPlayerDecodeSettings(decoder, targetDecodeFrameNum, method, optimizeMemoryUsage);
    }
    static void iSetPlayerOptimization(bool enable) { Instance().SetPlayerOptimization(enable); }
    template <class... Args>
    static void iPlayGif(Args&&... args) {
        Instance().PlayGif(std::forward<Args>(args)...);
    }
    static std::shared_ptr<LoopkitPlayer> iGetPlayer(const std::string& name) { return Instance().GetPlayer(name); }
    static void iPausePlayer(const std::string& name) { Instance().PausePlayer(name); }
    static void iResumePlayer(const std::string& name) { Instance().ResumePlayer(name); }
    static void iStopPlayer(const std::string& name) { Instance().StopPlayer(name); }
    static void iClearPlayer(const std::string& name) { Instance().ClearPlayer(name); }

    // Recorder and player names are separate key spaces, so one string can name one of each. Look
    // names up with find: operator[] would add a null entry for an unknown name.
    std::map<std::string, std::shared_ptr<LoopkitRecorder>> m_GifRecorderDict;
    std::map<std::string, std::shared_ptr<LoopkitPlayer>> m_GifPlayerDict;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    LoopkitRecorder* FindRecorder(const std::string& name, const char* operation);
    // Returns shared ownership, so the player stays alive while the caller works on it, even if
    // the name's entry is replaced meanwhile.
    std::shared_ptr<LoopkitPlayer> FindPlayer(const std::string& name, const char* operation);
    LoopkitPlayer& _SetupPlayer(engine::GameObject* target, const std::string& playerName);
    // Has no body in this header, so only code that sees the definition can instantiate it;
    // callers elsewhere need a public PlayGif overload for their target type.
    template <class Target>
    void PlayRecorder(LoopkitRecorder* recorder, Target* target, TextureCallback onTexture,
                      const std::string& playerName, OnProgress onLoading);
    template <class Target>
    void PlayPath(const std::string& gifPath, Target* target, TextureCallback onTexture,
                  const std::string& playerName, OnProgress onLoading, bool shouldSaveFromWeb);

    static inline engine::Ref<Lkp> _instance;
};
