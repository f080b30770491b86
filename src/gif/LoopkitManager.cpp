/*
 * Holds at most one recorder and one player and passes calls on to them. Starting a recording
 * clears both, then ties the recorder's events to action members that SaveRecord fills in later.
 * Playing a path also clears both, while playing the recorder's own frames needs the recorder to
 * be still there. A cleared recorder is set aside and released in the next Update, so it can be
 * cleared from inside its own events. The usual order is StartRecord, StopRecord, SaveRecord, or
 * the last two in one call.
 */
#include "gif/LoopkitManager.h"

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "platform/SettingsStore.h"
#include "ui/DrovDemoAnimation.h"

namespace {

constexpr const char* kNoPlayer = "Player not found!";
constexpr const char* kNoRecorder = "GIF recorder not found!";

}  // namespace

LoopkitManager& LoopkitManager::Instance() {
    // Created on first use. OnDestroy empties _instance, so a call after that makes a new object.
    if (!_instance) _instance = engine::New<engine::GameObject>("[LoopkitManager]")->AddComponent<LoopkitManager>();
    return *_instance;
}

void LoopkitManager::Awake() {
    // The first component keeps the place; a second one does not take it over.
    if (!_instance) _instance = this;
}

// By now the event that may have led to ClearRecorder has returned, so the recorder set aside can
// go.
void LoopkitManager::Update() { m_Forgotten.reset(); }

void LoopkitManager::OnDestroy() {
    // A second component being destroyed must not unregister the one in use.
    if (_instance.Get() == this) _instance = nullptr;
}

void LoopkitManager::SetGifRotation(ImageRotator::Rotation rotation) {
    // The rotation goes to one place only: set while a recorder exists, it is not kept for the
    // next recording.
    if (m_GifRecorder) m_GifRecorder->SetGifRotation(rotation);
    else m_Rotation = rotation;
}

void LoopkitManager::SetTransparent(engine::Color32 color, std::uint8_t transparentColorRange) {
    if (m_GifRecorder) return m_GifRecorder->SetTransparent(color, transparentColorRange);
    // The class name is needed here, since a plain call would come back to this method without
    // end.
    GifEngineSettings::SetTransparent(color, transparentColorRange);
}

void LoopkitManager::SetTransparent(bool autoDetectTransparent) {
    if (m_GifRecorder) return m_GifRecorder->SetTransparent(autoDetectTransparent);
    GifEngineSettings::SetTransparent(autoDetectTransparent);
}

void LoopkitManager::StartRecord(OnProgress onRecordProgress, std::function<void()> onRecordDurationMax, bool autoClear) {
    StartRecord(engine::Camera::main(), std::move(onRecordProgress), std::move(onRecordDurationMax), autoClear);
}

void LoopkitManager::StartRecord(engine::Camera* camera, OnProgress onRecordProgress,
                                 std::function<void()> onRecordDurationMax, bool autoClear) {
    _InitRecorder(camera, autoClear);
    m_GifRecorder->Record(std::move(onRecordDurationMax));
    m_GifRecorder->SetOnRecordAction(std::move(onRecordProgress));
}

void LoopkitManager::_InitRecorder(engine::Camera* camera, bool autoClear) {
    // The old recorder must go before the new one is wired, because ClearRecorder removes handlers
    // by the ids that are overwritten below.
    ClearRecorder();
    ClearPlayer();
    // The setting itself is lowered: with m_MaxFps at 60, an m_Fps of 90 becomes 60 and stays so
    // for later recordings.
    if (m_Fps > m_MaxFps) m_Fps = m_MaxFps;
    m_GifRecorder = std::make_shared<LoopkitRecorder>(camera);
    LoopkitRecorder& recorder = *m_GifRecorder;
    SetUpRecorder(recorder);

    // This handler and the next three look at the action when the event comes, not now, since
    // SaveRecord sets it only later. An empty action is skipped. The ids are kept for
    // ClearRecorder.
    m_PreProcessingId = recorder.OnPreProcessingDone.Add([this] {
        if (_OnRecorderPreProcessingDoneAction) _OnRecorderPreProcessingDoneAction();
    });
    m_ProgressId = recorder.OnFileSaveProgress.Add([this](int workerId, float progress) {
        if (_OnFileSaveProgressAction) _OnFileSaveProgressAction(workerId, progress);
    });
    m_SavedId = recorder.OnFileSaved.Add([this](int workerId, const std::string& path) {
        // The path is stored in the member and in the settings before the caller's callback runs,
        // so the callback can already read it from either.
        m_CurrentGifPath = path;
        platform::SettingsStore::Instance().SetString(PP_LastGifPathKey, path);
        if (_OnFileSavedAction) _OnFileSavedAction(workerId, path);
    });
    m_FailedId = recorder.OnFileSaveFailed.Add([this](const std::string& path) {
        if (_OnFileSaveFailedAction) _OnFileSaveFailedAction(path);
    });
    // Without autoClear the recorder stays after the save, so PlayGif can still show its frames
    // until ClearRecorder or a new start.
    if (!autoClear) return;
    // After the manager's own handlers; a failed save is cleared too, so a new recording can start.
    recorder.OnFileSaved.Add([this](int, const std::string&) { ClearRecorder(); });
    recorder.OnFileSaveFailed.Add([this](const std::string&) { ClearRecorder(); });
}

// The recording controls do nothing without a recorder and log nothing, unlike the player controls
// below.
void LoopkitManager::PauseRecord() {
    if (m_GifRecorder) m_GifRecorder->Pause();
}

void LoopkitManager::ResumeRecord() {
    if (m_GifRecorder) m_GifRecorder->Resume();
}

void LoopkitManager::StopRecord() {
    if (m_GifRecorder) m_GifRecorder->Stop();
}

void LoopkitManager::SaveRecord(std::function<void()> onRecorderPreProcessingDone,
                                OnFileSaveProgress onFileSaveProgress, OnFileSaved onFileSaved,
                                const std::string& fileNameWithoutExtension, OnFileSaveFailed onFileSaveFailed) {
    // Set before Save, so that events raised during that call already find them. All four are
    // replaced each time: a callback left out here empties the one from an earlier save.
    _OnRecorderPreProcessingDoneAction = std::move(onRecorderPreProcessingDone);
    _OnFileSaveProgressAction = std::move(onFileSaveProgress);
    _OnFileSavedAction = std::move(onFileSaved);
    _OnFileSaveFailedAction = std::move(onFileSaveFailed);
    if (m_GifRecorder) m_GifRecorder->Save(fileNameWithoutExtension);
}

void LoopkitManager::StopAndSaveRecord(std::function<void()> onRecorderPreProcessingDone,
                                       OnFileSaveProgress onFileSaveProgress, OnFileSaved onFileSaved,
                                       const std::string& fileNameWithoutExtension, OnFileSaveFailed onFileSaveFailed) {
    StopRecord();
    SaveRecord(std::move(onRecorderPreProcessingDone), std::move(onFileSaveProgress), std::move(onFileSaved),
               fileNameWithoutExtension, std::move(onFileSaveFailed));
}

void LoopkitManager::ForgetRecorder() {
    // One recorder is held at a time, so a second one forgotten within the same frame releases the
    // first here.
    m_Forgotten = std::move(m_GifRecorder);
    m_GifRecorder.reset();
}

void LoopkitManager::ClearRecorder() {
    if (!m_GifRecorder) return;
    // The manager's handlers come off before Clear, so events raised by clearing no longer reach
    // the caller's callbacks.
    m_GifRecorder->OnPreProcessingDone.Remove(m_PreProcessingId);
    m_GifRecorder->OnFileSaveProgress.Remove(m_ProgressId);
    m_GifRecorder->OnFileSaved.Remove(m_SavedId);
    m_GifRecorder->OnFileSaveFailed.Remove(m_FailedId);
    m_GifRecorder->Clear();
    ForgetRecorder();
}

void LoopkitManager::ClearRecorder_Delay(std::function<void()> onClear) {
    // Needs both a recorder and a player, each with its component; otherwise nothing is cleared
    // and onClear is not called.
    if (!m_GifRecorder || !m_GifRecorder->recorderCom || !m_GifPlayer || !m_GifPlayer->playerComponent()) return;
    // The wait may outlast the manager or the recorder, so neither is held by a plain pointer or
    // kept alive by it.
    const engine::Ref<LoopkitManager> self = this;
    const std::weak_ptr<LoopkitRecorder> recorder = m_GifRecorder;
    WhenSavedAndImported(*m_GifRecorder->recorderCom, *m_GifPlayer->playerComponent(), [self, recorder, onClear] {
        // A recording started during the wait is a different recorder and is left alone. If the
        // awaited one is gone, lock() gives null, which equals only an empty m_GifRecorder, and
        // ClearRecorder then returns at once.
        if (self && self->m_GifRecorder == recorder.lock()) self->ClearRecorder();
        // onClear follows a frame later whether or not anything was cleared.
        DrovDemoAnimation::WaitFrames(1, [onClear] {
            if (onClear) onClear();
        });
    });
}

// Defined in this file because only the PlayGif overloads below use it, one for each target type.
template <class Target>
void LoopkitManager::PlayRecorder(Target* target, OnProgress onLoading) {
    if (!m_GifRecorder) {
        engine::Debug::LogWarning(kNoRecorder);
        return;
    }
    m_GifPlayer = std::make_shared<LoopkitPlayer>();
    m_GifPlayer->Play(*m_GifRecorder, target, m_OptimizeMemoryUsage);
    // Wrapped because onLoading may be empty, and calling an empty std::function throws.
    m_GifPlayer->SetLoadingCallback([onLoading](float progress) {
        if (onLoading) onLoading(progress);
    });
}

template <class Target>
void LoopkitManager::PlayPath(const std::string& gifPath, Target* target, OnProgress onLoading, bool shouldSaveFromWeb) {
    ClearRecorder();
    ClearPlayer();
    m_GifPlayer = std::make_shared<LoopkitPlayer>();
    // The settings go in before Play, so that loading starts with them.
    SetUpPathPlayer(*m_GifPlayer);
    m_GifPlayer->Play(gifPath, target, shouldSaveFromWeb);
    LoopkitPlayerComponent* component = m_GifPlayer->playerComponent();
    m_GifPlayer->SetLoadingCallback([component, onLoading](float progress) {
        if (progress >= 1.0f) component->OnLoading.Clear();
        if (onLoading) onLoading(progress);
    });
}

void LoopkitManager::PlayGif(engine::Image* target, OnProgress onLoading) { PlayRecorder(target, std::move(onLoading)); }

void LoopkitManager::PlayGif(engine::SpriteRenderer* target, OnProgress onLoading) {
    PlayRecorder(target, std::move(onLoading));
}

void LoopkitManager::PlayGif(engine::RawImage* target, OnProgress onLoading) { PlayRecorder(target, std::move(onLoading)); }

void LoopkitManager::PlayGif(const std::string& gifPath, engine::Image* target, OnProgress onLoading,
                             bool shouldSaveFromWeb) {
    PlayPath(gifPath, target, std::move(onLoading), shouldSaveFromWeb);
}

void LoopkitManager::PlayGif(const std::string& gifPath, engine::SpriteRenderer* target, OnProgress onLoading,
                             bool shouldSaveFromWeb) {
    PlayPath(gifPath, target, std::move(onLoading), shouldSaveFromWeb);
}

void LoopkitManager::PlayGif(const std::string& gifPath, engine::RawImage* target, OnProgress onLoading,
                             bool shouldSaveFromWeb) {
    PlayPath(gifPath, target, std::move(onLoading), shouldSaveFromWeb);
}

// Guard and warning in one for the player setters and controls below, which then do nothing.
bool LoopkitManager::HasPlayer() const {
    if (m_GifPlayer) return true;
    engine::Debug::LogWarning(kNoPlayer);
    return false;
}

// Reaches the present player only. The next PlayGif makes a new one without this callback, so set
// it again after each PlayGif; the same holds for the three setters that follow.
void LoopkitManager::SetPlayerOnLoading(std::function<void(float)> callback) {
    if (HasPlayer()) m_GifPlayer->SetLoadingCallback(std::move(callback));
}

void LoopkitManager::SetPlayerOnFirstFrame(std::function<void(const LoopkitPlayerComponent::FirstGifFrame&)> callback) {
    if (HasPlayer()) m_GifPlayer->SetOnFirstFrameCallback(std::move(callback));
}

void LoopkitManager::SetPlayerOnPlaying(std::function<void(const std::shared_ptr<GifTexture>&)> callback) {
    if (HasPlayer()) m_GifPlayer->SetOnPlayingCallback(std::move(callback));
}

void LoopkitManager::SetPlayerOnDecodeComplete(
    std::function<void(const LoopkitPlayerComponent::DecodedResult&)> callback) {
    if (HasPlayer()) m_GifPlayer->SetOnDecodeCompleteCallback(std::move(callback));
}

void LoopkitManager::PausePlayer() {
    if (HasPlayer()) m_GifPlayer->Pause();
}

void LoopkitManager::ResumePlayer() {
    if (HasPlayer()) m_GifPlayer->Resume();
}

void LoopkitManager::StopPlayer() {
    if (HasPlayer()) m_GifPlayer->Stop();
}

void LoopkitManager::ClearPlayer() {
    // No warning here: StartRecord, path play and Clear call this whether or not there is a
    // player.
    if (!m_GifPlayer) return;
    m_GifPlayer->Clear();
    // The handle is dropped at once, not set aside for a frame as the recorder is.
    m_GifPlayer.reset();
}

void LoopkitManager::Clear() {
    ClearRecorder();
    ClearPlayer();
}
