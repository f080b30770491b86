/*
 * Passes calls to the recorder component on a camera and passes its events back to this handle's
 * own listeners. The constructor finds or adds the component and subscribes the relays; the
 * destructor takes them off again. Every forwarded call first checks recorderCom, because the
 * component can go away before the handle does, through Clear or together with its camera's
 * object. Getters then answer with zero, empty or null values. Refusals during a save are decided
 * in the component, not here.
 */
#include "gif/LoopkitRecorder.h"

#include "engine/Debug.h"
#include "engine/core/GameObject.h"

// With no camera at all recorderCom stays empty and the handle does nothing from then on. Two
// handles made for the same camera share one component, so both see its events and either can
// change its settings.
LoopkitRecorder::LoopkitRecorder(engine::Camera* camera) {
    if (!camera) camera = engine::Camera::main();
    if (!camera) {
        engine::Debug::LogWarning("You are trying to create recorder with NO Camera!");
        return;
    }
    recorderCom = camera->GetComponent<LoopkitRecorderComponent>();
    if (!recorderCom) recorderCom = camera->gameObject()->AddComponent<LoopkitRecorderComponent>();
    // The relays capture this handle, so it must stay at one address and take them off before it
    // dies. The ids are what the destructor needs for that.
    m_PreProcessingId = recorderCom->OnPreProcessingDone.Add([this] { Recorder_OnPreProcessingDone(); });
    m_ProgressId = recorderCom->OnFileSaveProgress.Add(
        [this](int workerId, float progress) { Recorder_OnFileSaveProgress(workerId, progress); });
    m_SavedId = recorderCom->OnFileSaved.Add(
        [this](int workerId, const std::string& filePath) { Recorder_OnFileSaved(workerId, filePath); });
    m_FailedId = recorderCom->OnFileSaveFailed.Add([this](const std::string& filePath) { OnFileSaveFailed.Invoke(filePath); });
}

// Only the relays go; the component stays on the camera with its buffer and its state. Call Clear
// first if the recording is to end with the handle.
LoopkitRecorder::~LoopkitRecorder() {
    if (!recorderCom) return;
    recorderCom->OnPreProcessingDone.Remove(m_PreProcessingId);
    recorderCom->OnFileSaveProgress.Remove(m_ProgressId);
    recorderCom->OnFileSaved.Remove(m_SavedId);
    recorderCom->OnFileSaveFailed.Remove(m_FailedId);
}

void LoopkitRecorder::Recorder_OnPreProcessingDone() { OnPreProcessingDone.Invoke(); }

void LoopkitRecorder::Recorder_OnFileSaveProgress(int workerId, float progress) {
    OnFileSaveProgress.Invoke(workerId, progress);
}

// A failed save does not pass through here, so the stored path remains that of the last file that
// was saved.
void LoopkitRecorder::Recorder_OnFileSaved(int workerId, const std::string& filePath) {
    _SavedFilePath = filePath;
    OnFileSaved.Invoke(workerId, filePath);
}

void LoopkitRecorder::Setup(bool autoAspect, int width, int height, int fps, float recorderTime, int repeat, int quality) {
    if (recorderCom) recorderCom->Setup(autoAspect, width, height, fps, recorderTime, repeat, quality);
}

void LoopkitRecorder::Setup(engine::Vector2 gifAspectRatio, int width, int height, int fps, float recorderTime,
                            int repeat, int quality) {
    if (recorderCom) recorderCom->Setup(gifAspectRatio, width, height, fps, recorderTime, repeat, quality);
}

// The callback marks a full buffer, not the end of recording: capture goes on and drops the oldest
// frame each time until Pause, Stop or a save.
void LoopkitRecorder::Record(std::function<void()> onDurationEnd) {
    if (recorderCom) recorderCom->Record(std::move(onDurationEnd));
}

void LoopkitRecorder::Pause() {
    if (recorderCom) recorderCom->Pause();
}

void LoopkitRecorder::Resume() {
    if (recorderCom) recorderCom->Resume();
}

void LoopkitRecorder::Stop() {
    if (recorderCom) recorderCom->Stop();
}

void LoopkitRecorder::Save() {
    if (recorderCom) recorderCom->Save();
}

void LoopkitRecorder::Save(const std::string& filename) {
    if (recorderCom) recorderCom->Save(filename);
}

void LoopkitRecorder::FlushMemory() {
    if (recorderCom) recorderCom->FlushMemory();
}

// Nothing here sets recorderCom again, so recording anew after this takes a new handle.
void LoopkitRecorder::Clear() {
    if (recorderCom) recorderCom->ClearAndRemoveScript();
}

void LoopkitRecorder::SetGifRotation(ImageRotator::Rotation rotation) {
    if (recorderCom) recorderCom->SetGifRotation(rotation);
}

void LoopkitRecorder::SetGifAspectRatio(engine::Vector2 gifAspectRatio) {
    if (recorderCom) recorderCom->SetGifAspectRatio(gifAspectRatio);
}

void LoopkitRecorder::SetOverrideFrameDelay(float frameDelayInSeconds) {
    if (recorderCom) recorderCom->SetOverrideFrameDelay(frameDelayInSeconds);
}

void LoopkitRecorder::SetTransparent(engine::Color32 color32, std::uint8_t transparentColorRange) {
    if (recorderCom) recorderCom->SetTransparent(color32, transparentColorRange);
}

void LoopkitRecorder::SetTransparent(bool autoDetectTransparent) {
    if (recorderCom) recorderCom->SetTransparent(autoDetectTransparent);
}

void LoopkitRecorder::SetTransparentExtras(bool enableExtraSettings) {
    if (recorderCom) recorderCom->SetTransparentExtras(enableExtraSettings);
}

void LoopkitRecorder::SetTransparentExtras(bool enableExtraSettings, int targetWidth, int targetHeight) {
    if (recorderCom) recorderCom->SetTransparentExtras(enableExtraSettings, targetWidth, targetHeight);
}

void LoopkitRecorder::SetOnRecordAction(std::function<void(float)> onRecordAction) {
    if (recorderCom) recorderCom->SetOnRecordAction(std::move(onRecordAction));
}

void LoopkitRecorder::ForceSetFrames(LoopkitRecorderComponent::Frames frames) {
    if (recorderCom) recorderCom->ForceSetFrames(std::move(frames));
}

LoopkitRecorder::RecorderState LoopkitRecorder::State() const {
    return recorderCom ? recorderCom->State : RecorderState::Stopped;
}

// Copies the references, not the pixels. While recording continues, a texture in the result may be
// reused for a newer picture, and a flush releases it.
std::vector<engine::Ref<engine::RenderTexture>> LoopkitRecorder::Frames() const {
    if (!recorderCom) return {};
    const auto& frames = recorderCom->GetFrames();
    return {frames.begin(), frames.end()};
}

// With a custom ratio a save narrows the size to the crop: 640 by 360 at 1:1 reads as 360 by 360
// afterwards.
int LoopkitRecorder::Width() const { return recorderCom ? recorderCom->m_Width : 0; }

int LoopkitRecorder::Height() const { return recorderCom ? recorderCom->m_Height : 0; }

int LoopkitRecorder::FPS() const { return recorderCom ? recorderCom->m_FramePerSecond : 0; }

ImageRotator::Rotation LoopkitRecorder::Rotation() const {
    return recorderCom ? recorderCom->m_Rotation : ImageRotator::Rotation::None;
}

bool LoopkitRecorder::IsCustomRatio() const { return recorderCom && recorderCom->IsCustomRatio(); }

float LoopkitRecorder::RecordProgress() const { return recorderCom ? recorderCom->RecordProgress() : 0.0f; }

float LoopkitRecorder::EstimatedMemoryUse() const { return recorderCom ? recorderCom->EstimatedMemoryUse() : 0.0f; }

// The texture still belongs to the recorder's buffer, so the caller must not destroy it.
engine::RenderTexture* LoopkitRecorder::GetTexture(int index) const {
    return recorderCom ? recorderCom->GetTexture(index) : nullptr;
}
