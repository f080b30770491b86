/*
 * Keeps recorders and players under names the caller chooses and forwards operations to them.
 * StartRecord makes a recorder from the inherited settings and files it; the other record calls
 * look it up again. The PlayGif overloads lead into PlayRecorder or PlayPath, which empty the
 * target's present player, file a new handle under the name and attach the loading callback. An
 * unknown name only logs a warning, so a call on it does nothing. The GetGifInfo forms stand apart
 * and use neither dictionary.
 */
#include "gif/Lkp.h"

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "gif/LoopkitInfo.h"
#include "imaging/files/FilePathName.h"
#include "ui/DrovDemoAnimation.h"

Lkp& Lkp::Instance() {
    // Awake may already have set _instance by the time AddComponent returns; the assignment then
    // stores the same component again.
    if (!_instance) _instance = engine::New<engine::GameObject>("[Lkp]")->AddComponent<Lkp>();
    return *_instance;
}

void Lkp::Awake() {
    // The first component to wake becomes the instance, and a later one does not replace it.
    if (!_instance) _instance = this;
}

void Lkp::OnDestroy() {
    // Destroying a second component must not clear the reference to the one in use.
    if (_instance.Get() == this) _instance = nullptr;
}

// The operation text only names the caller in the warning. The dictionary stays the owner of what
// is returned, and StartRecord under the same name replaces the entry, so don't store the pointer.
LoopkitRecorder* Lkp::FindRecorder(const std::string& name, const char* operation) {
    const auto found = m_GifRecorderDict.find(name);
    if (found != m_GifRecorderDict.end() && found->second) return found->second.get();
    engine::Debug::LogWarning(std::string(operation) + " - Recorder not found: " + name);
    return nullptr;
}

// Returns a share of the handle, so the player object outlives the caller's use of it even if a
// callback files another one under that name.
std::shared_ptr<LoopkitPlayer> Lkp::FindPlayer(const std::string& name, const char* operation) {
    const auto found = m_GifPlayerDict.find(name);
    if (found != m_GifPlayerDict.end() && found->second) return found->second;
    engine::Debug::LogWarning(std::string(operation) + " - Player not found: " + name);
    return nullptr;
}

void Lkp::StartRecord(engine::Camera* camera, const std::string& recorderName, OnProgress onRecordProgress,
                      std::function<void()> onRecordDurationMax, std::function<void()> onPreProcessingDone,
                      OnFileSaveProgress onFileSaveProgress, OnFileSaved onFileSaved, bool autoClear,
                      OnFileSaveFailed onFileSaveFailed) {
    // Checked before anything is filed, so a refused start leaves the recorder already held under
    // this name in place. A null camera skips the check and is passed on to the recorder.
    if (camera && camera->GetComponent<LoopkitRecorderComponent>()) {
        engine::Debug::LogWarning("The target camera already has a recorder attached!");
        return;
    }
    auto recorder = std::make_shared<LoopkitRecorder>(camera);
    // Replaces an entry of the same name; from here on calls by that name reach the new recorder.
    m_GifRecorderDict[recorderName] = recorder;
    SetUpRecorder(*recorder);
    recorder->Record(std::move(onRecordDurationMax));
    recorder->SetOnRecordAction(std::move(onRecordProgress));
    // Empty functions are left out because calling an empty std::function throws.
    if (onPreProcessingDone) recorder->OnPreProcessingDone.Add(std::move(onPreProcessingDone));
    if (onFileSaveProgress) recorder->OnFileSaveProgress.Add(std::move(onFileSaveProgress));
    if (onFileSaved) recorder->OnFileSaved.Add(std::move(onFileSaved));
    if (onFileSaveFailed) recorder->OnFileSaveFailed.Add(std::move(onFileSaveFailed));
    if (!autoClear) return;
    // After the caller's handlers; a failed save is cleared too, so the camera can record again.
    LoopkitRecorder* raw = recorder.get();
    // Captures a raw pointer because the handler is stored inside the recorder: a shared_ptr here
    // would make the recorder own itself and never be freed.
    recorder->OnFileSaved.Add([raw](int, const std::string&) { raw->Clear(); });
    recorder->OnFileSaveFailed.Add([raw](const std::string&) { raw->Clear(); });
}

LoopkitRecorder* Lkp::GetRecorder(const std::string& recorderName) { return FindRecorder(recorderName, "GetRecorder"); }

void Lkp::PauseRecord(const std::string& recorderName) {
    if (LoopkitRecorder* recorder = FindRecorder(recorderName, "PauseRecord")) recorder->Pause();
}

void Lkp::ResumeRecord(const std::string& recorderName) {
    if (LoopkitRecorder* recorder = FindRecorder(recorderName, "ResumeRecord")) recorder->Resume();
}

void Lkp::StopRecord(const std::string& recorderName) {
    if (LoopkitRecorder* recorder = FindRecorder(recorderName, "StopRecord")) recorder->Stop();
}

void Lkp::SaveRecord(const std::string& recorderName, const std::string& fileNameWithoutExtension) {
    if (LoopkitRecorder* recorder = FindRecorder(recorderName, "SaveRecord")) recorder->Save(fileNameWithoutExtension);
}

void Lkp::StopAndSaveRecord(const std::string& recorderName, const std::string& fileNameWithoutExtension) {
    // A single lookup serves both steps, so an unknown name gives one warning, not the two that
    // StopRecord followed by SaveRecord would give.
    if (LoopkitRecorder* recorder = FindRecorder(recorderName, "StopAndSaveRecord")) {
        recorder->Stop();
        recorder->Save(fileNameWithoutExtension);
    }
}

void Lkp::ClearRecorder(const std::string& recorderName) {
    // The entry stays in the dictionary after the clear, so the name still resolves until
    // StartRecord replaces it.
    if (LoopkitRecorder* recorder = FindRecorder(recorderName, "ClearRecorder")) recorder->Clear();
}

// Clears a recorder whose GIF is being saved while a player loads its frames. Both names must
// resolve and both components must exist; otherwise nothing is scheduled and onClear is never
// called.
void Lkp::ClearRecorder_Delay(const std::string& recorderName, const std::string& importingPlayerName,
                              std::function<void(const std::string&)> onClear) {
    LoopkitRecorder* recorder = FindRecorder(recorderName, "GetRecorder");
    if (!recorder) return;
    const std::shared_ptr<LoopkitPlayer> player = FindPlayer(importingPlayerName, "GetPlayer");
    if (!player) return;
    if (!recorder->recorderCom || !player->playerComponent()) return;
    const engine::Ref<Lkp> self = this;
    WhenSavedAndImported(*recorder->recorderCom, *player->playerComponent(), [self, recorderName, onClear] {
        // The wait can outlast this object, hence the test. The caller hears onClear one frame
        // after the clear, and hears it even if this object is gone.
        if (self) self->ClearRecorder(recorderName);
        DrovDemoAnimation::WaitFrames(1, [onClear, recorderName] {
            if (onClear) onClear(recorderName);
        });
    });
}

// The target decides which running player is emptied, and the name decides which entry is
// replaced; the two need not belong together. The returned reference is valid as long as the
// dictionary or someone else holds the handle.
LoopkitPlayer& Lkp::_SetupPlayer(engine::GameObject* target, const std::string& playerName) {
    if (auto* existing = target->GetComponent<LoopkitPlayerComponent>()) existing->Clear(true, true);
    auto handle = std::make_shared<LoopkitPlayer>();
    m_GifPlayerDict[playerName] = handle;
    return *handle;
}

namespace {

// The two overloads let the templates below treat an object and a component on it alike. A null
// target of either kind gives null, which ends the play before anything is changed.
engine::GameObject* ObjectOf(engine::GameObject* object) { return object; }
engine::GameObject* ObjectOf(engine::Component* component) { return component ? component->gameObject() : nullptr; }

}  // namespace

// Shared by the recorder overloads of PlayGif. The recorder and target are checked before
// _SetupPlayer, so a refused call leaves the running player alone. Only the GameObject form hands
// onTexture on; the component forms never use it, which is why their overloads pass an empty one.
template <class Target>
void Lkp::PlayRecorder(LoopkitRecorder* recorder, Target* target, TextureCallback onTexture,
                       const std::string& playerName, OnProgress onLoading) {
    if (!recorder) {
        engine::Debug::Log("GIF recorder not found!");
        return;
    }
    engine::GameObject* object = ObjectOf(target);
    if (!object) return;
    LoopkitPlayer& handle = _SetupPlayer(object, playerName);
    if constexpr (std::is_same_v<Target, engine::GameObject>)
        handle.Play(*recorder, target, std::move(onTexture), m_OptimizeMemoryUsage);
    else
        handle.Play(*recorder, target, m_OptimizeMemoryUsage);
    // The wrapper makes an empty onLoading harmless, since it is tested on each report.
    handle.SetLoadingCallback([onLoading](float progress) {
        if (onLoading) onLoading(progress);
    });
}

// The counterpart of PlayRecorder for a file path. It differs in taking the whole set of decode
// settings, not just the memory option, and in passing shouldSaveFromWeb through to the player.
template <class Target>
void Lkp::PlayPath(const std::string& gifPath, Target* target, TextureCallback onTexture,
                   const std::string& playerName, OnProgress onLoading, bool shouldSaveFromWeb) {
    if (gifPath.empty()) {
        engine::Debug::LogWarning("Gif path is null or empty!");
        return;
    }
    engine::GameObject* object = ObjectOf(target);
    if (!object) return;
    LoopkitPlayer& handle = _SetupPlayer(object, playerName);
    // Has to come before Play, so that decoding starts with these settings. They go to the new
    // handle, and every play makes a new one, so a changed field takes effect with the next play.
    SetUpPathPlayer(handle);
    if constexpr (std::is_same_v<Target, engine::GameObject>)
        handle.Play(gifPath, target, std::move(onTexture), shouldSaveFromWeb);
    else
        handle.Play(gifPath, target, shouldSaveFromWeb);
    LoopkitPlayerComponent* component = handle.playerComponent();
    // The decode threads report 1.0 every frame once done; the caller hears it once.
    handle.SetLoadingCallback([component, onLoading](float progress) {
        if (progress >= 1.0f) component->OnLoading.Clear();
        if (onLoading) onLoading(progress);
    });
}

void Lkp::PlayGif(LoopkitRecorder* recorder, engine::GameObject* target, TextureCallback onTexture,
                  const std::string& playerName, OnProgress onLoading) {
    PlayRecorder(recorder, target, std::move(onTexture), playerName, std::move(onLoading));
}

void Lkp::PlayGif(LoopkitRecorder* recorder, engine::Image* target, const std::string& playerName, OnProgress onLoading) {
    PlayRecorder(recorder, target, {}, playerName, std::move(onLoading));
}

void Lkp::PlayGif(LoopkitRecorder* recorder, engine::SpriteRenderer* target, const std::string& playerName,
                  OnProgress onLoading) {
    PlayRecorder(recorder, target, {}, playerName, std::move(onLoading));
}

void Lkp::PlayGif(LoopkitRecorder* recorder, engine::RawImage* target, const std::string& playerName,
                  OnProgress onLoading) {
    PlayRecorder(recorder, target, {}, playerName, std::move(onLoading));
}

void Lkp::PlayGif(const std::string& gifPath, engine::GameObject* target, TextureCallback onTexture,
                  const std::string& playerName, OnProgress onLoading, bool shouldSaveFromWeb) {
    PlayPath(gifPath, target, std::move(onTexture), playerName, std::move(onLoading), shouldSaveFromWeb);
}

void Lkp::PlayGif(const std::string& gifPath, engine::Image* target, const std::string& playerName,
                  OnProgress onLoading, bool shouldSaveFromWeb) {
    PlayPath(gifPath, target, {}, playerName, std::move(onLoading), shouldSaveFromWeb);
}

void Lkp::PlayGif(const std::string& gifPath, engine::SpriteRenderer* target, const std::string& playerName,
                  OnProgress onLoading, bool shouldSaveFromWeb) {
    PlayPath(gifPath, target, {}, playerName, std::move(onLoading), shouldSaveFromWeb);
}

void Lkp::PlayGif(const std::string& gifPath, engine::RawImage* target, const std::string& playerName,
                  OnProgress onLoading, bool shouldSaveFromWeb) {
    PlayPath(gifPath, target, {}, playerName, std::move(onLoading), shouldSaveFromWeb);
}

// The callback goes in as given, without the handling of 1.0 that PlayPath wraps around its own.
void Lkp::SetPlayerOnLoading(const std::string& playerName, std::function<void(float)> callback) {
    if (const std::shared_ptr<LoopkitPlayer> player = FindPlayer(playerName, "SetPlayerOnLoading")) player->SetLoadingCallback(std::move(callback));
}

// As with the other player setters, call it after PlayGif: before that the name is unknown, or
// still belongs to the previous player, which would then get the callback.
void Lkp::SetPlayerOnFirstFrame(const std::string& playerName,
                                std::function<void(const LoopkitPlayerComponent::FirstGifFrame&)> callback) {
    if (const std::shared_ptr<LoopkitPlayer> player = FindPlayer(playerName, "SetPlayerOnFirstFrame"))
        player->SetOnFirstFrameCallback(std::move(callback));
}

void Lkp::SetPlayerOnPlaying(const std::string& playerName,
                             std::function<void(const std::shared_ptr<GifTexture>&)> callback) {
    if (const std::shared_ptr<LoopkitPlayer> player = FindPlayer(playerName, "SetPlayerOnPlaying")) player->SetOnPlayingCallback(std::move(callback));
}

void Lkp::SetPlayerOnDecodeComplete(const std::string& playerName,
                                    std::function<void(const LoopkitPlayerComponent::DecodedResult&)> callback) {
    if (const std::shared_ptr<LoopkitPlayer> player = FindPlayer(playerName, "SetPlayerOnDecodeComplete"))
        player->SetOnDecodeCompleteCallback(std::move(callback));
}

// The caller shares ownership and may keep the handle after the name has passed to another player.
std::shared_ptr<LoopkitPlayer> Lkp::GetPlayer(const std::string& playerName) { return FindPlayer(playerName, "GetPlayer"); }

void Lkp::PausePlayer(const std::string& playerName) {
    if (const std::shared_ptr<LoopkitPlayer> player = FindPlayer(playerName, "PausePlayer")) player->Pause();
}

void Lkp::ResumePlayer(const std::string& playerName) {
    if (const std::shared_ptr<LoopkitPlayer> player = FindPlayer(playerName, "ResumePlayer")) player->Resume();
}

void Lkp::StopPlayer(const std::string& playerName) {
    if (const std::shared_ptr<LoopkitPlayer> player = FindPlayer(playerName, "StopPlayer")) player->Stop();
}

void Lkp::ClearPlayer(const std::string& playerName) {
    // Like ClearRecorder, this leaves the entry in the dictionary, so GetPlayer still returns the
    // cleared handle until the next play under this name.
    if (const std::shared_ptr<LoopkitPlayer> player = FindPlayer(playerName, "ClearPlayer")) player->Clear();
}

// Each query gets an object and a component of its own, so it neither disturbs a player nor needs
// a name. The result comes through onInfo.
void Lkp::GetGifInfo(const std::string& gifPath,
                     std::function<void(const LoopkitPlayerComponent::FirstGifFrame&)> onInfo, Decoder decoder) {
    engine::New<engine::GameObject>("[GifInfo]")->AddComponent<LoopkitInfo>()->GetInfo(gifPath, std::move(onInfo), decoder);
}

void Lkp::GetGifInfo(const std::string& gifPath,
                     std::function<void(const std::optional<LoopkitDecoder::GifInfo>&)> onInfo) {
    engine::New<engine::GameObject>("[GifInfo]")->AddComponent<LoopkitInfo>()->GetInfo(gifPath, std::move(onInfo));
}

// Reads the whole file into memory on the calling thread before parsing. An unreadable file gives
// nullopt without a warning from here; bytes that fail to parse give nullopt with one.
std::optional<LoopkitDecoder::GifInfo> Lkp::GetGifInfo(const std::string& gifPath) {
    const std::optional<std::vector<std::uint8_t>> bytes = FilePathName::Instance().ReadFileToBytes(gifPath);
    if (!bytes) return std::nullopt;
    return GetGifInfo(std::span<const std::uint8_t>(*bytes));
}

std::optional<LoopkitDecoder::GifInfo> Lkp::GetGifInfo(std::span<const std::uint8_t> gifBytes) {
    LoopkitDecoder reader;
    std::optional<LoopkitDecoder::GifInfo> info = reader.GetGifInfo(gifBytes);
    if (!info) {
        engine::Debug::LogWarning("GIF file data set error.");
        return std::nullopt;
    }
    // The length is always reported as 0 on this way, for the path form too, since that one ends
    // here. A caller who needs the size has to take it from the bytes.
    info->m_ByteLength = 0;
    return info;
}
