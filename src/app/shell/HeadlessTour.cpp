/*
 * Drives the running app without a user: it takes and saves a photo, then records a GIF, and
 * quits. Update runs a state machine on m_Step, one stage a frame at most, and moves on only when
 * a tap was sent or the awaited result is there. Taps go through the scripted input at a control's
 * centre, so the app handles them like real ones. Finish ends the tour, prints one result line and
 * leaves the outcome in a static that outlives the object. Begin has to come first, as it creates
 * the object that gets the updates.
 */
#include "app/shell/HeadlessTour.h"

#include <cstdio>

#include "app/camera/AppManager_ColorPicker.h"
#include "camera/CameraStatusNotice.h"
#include "app/cover/StartGreetingCover.h"
#include "gifcapture/GifPanel.h"
#include "gifcapture/GifRecorderPanel.h"
#include "gifcapture/preview/LumoraLoopkitPreviewSharePanel.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/InputScript.h"
#include "engine/ui/RectTransform.h"
#include "media/CommonPathName.h"
#include "platform/albums/DeviceAlbums.h"
#include "ui/DDialog.h"
#include "ui/DDialogManager.h"

namespace {

// Pause between taps, as a finger would make.
constexpr float kTapPause = 0.5f;

// Each text completes the sentence "gave up waiting for ..." that is printed when a step runs out
// of time.
const char* StepName(HeadlessTour::Step step) {
    switch (step) {
        case HeadlessTour::Step::Lobby: return "the lobby's camera button";
        case HeadlessTour::Step::Camera: return "the camera screen's shutter";
        case HeadlessTour::Step::Preview: return "the photo preview's save button";
        case HeadlessTour::Step::Saving: return "the photo in the album";
        case HeadlessTour::Step::GifButton: return "the camera screen's GIF button";
        case HeadlessTour::Step::GifRecord: return "the GIF hub's record button";
        case HeadlessTour::Step::GifFinish: return "the GIF hub's finish button";
        case HeadlessTour::Step::GifSaving: return "the GIF in its preview";
        default: return "nothing";
    }
}

}  // namespace

HeadlessTour* HeadlessTour::Begin() {
    auto holder = engine::New<engine::GameObject>("[HeadlessTour]");
    // The tour has to survive the scene change from the lobby to the camera screen.
    engine::Object::DontDestroyOnLoad(holder.Get());
    auto* tour = holder->AddComponent<HeadlessTour>();
    s_Outcome = Step::Lobby;
    return tour;
}

// True means a dialog holds the tour up for this frame, even when Tap refused because it was too
// early; the next frame tries again. A dialog without a usable first button is passed over and
// does not hold up the steps.
bool HeadlessTour::AnswerDialog() {
    if (!DDialogManager::HasDDialog()) return false;
    for (DDialog* dialog : engine::GameObject::FindObjectsOfType<DDialog>()) {
        if (dialog->buttons.empty() || !dialog->buttons.front()) continue;
        // Pressed once it has scaled in.
        if (dialog->_isAnimating) return true;
        Tap(dialog->buttons.front()->gameObject(), dialog->buttons.front()->gameObject()->Name());
        return true;
    }
    return false;
}

bool HeadlessTour::TapWhenReady(const char* objectName) {
    engine::GameObject* target = engine::GameObject::Find(objectName);
    // While the greeting cover exists it counts as lying over the screen, so nothing is tapped.
    if (!target || !target->activeInHierarchy() || StartGreetingCover::Instance()) return false;
    return Tap(target, objectName);
}

bool HeadlessTour::Tap(engine::GameObject* target, const std::string& objectName) {
    // One tap at a time: the pause must be over and the scripted input played out. The false
    // result leaves the caller's step unchanged, so it retries on a later frame.
    if (engine::Time::time() < m_NextTap || engine::InputScript::PendingFrames() > 0) return false;
    auto* rect = dynamic_cast<engine::RectTransform*>(target->transform());
    if (!rect) return false;
    engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    // Opposite corners give the centre: (100, 200) and (300, 260) lead to a tap at (200, 230).
    engine::InputScript::Tap({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
    m_NextTap = engine::Time::time() + kTapPause;
    engine::Debug::Log("[HeadlessTour] Tapped " + objectName);
    return true;
}

void HeadlessTour::Update() {
    if (m_Step == Step::Done || m_Step == Step::Failed) return;
    // Each step has its own time: a slow machine is slow at every step, not stuck at one.
    if (m_Step != m_TimedStep) {
        m_TimedStep = m_Step;
        m_StepStarted = engine::Time::time();
    }
    // Checked before the dialogs, so a dialog that never closes cannot keep the tour waiting for
    // ever.
    if (engine::Time::time() - m_StepStarted > kTimeLimit) {
        Finish(Step::Failed, std::string("lumora: gave up waiting for ") + StepName(m_Step));
        return;
    }
    // Dialogs on the way (the permission's tips, the welcome) are answered with their first button.
    if (AnswerDialog()) return;
    AppManager_ColorPicker* camera = AppManager_ColorPicker::Instance();
    switch (m_Step) {
        case Step::Lobby:
            if (TapWhenReady("Btn_Camera")) m_Step = Step::Camera;
            break;
        case Step::Camera: {
            if (!camera) break;
            // A camera screen without a live picture has nothing to photograph.
            const CameraStatusNotice* status = camera->m_CameraStatus.Get();
            if (status && status->CurrentReason() != CameraStatusNotice::Reason::None) {
                Finish(Step::Failed, "lumora: the camera screen shows no live picture");
                return;
            }
            if (camera->effectEnabled || !camera->text_Camera || camera->text_Camera->text().empty()) break;
            if (TapWhenReady("Btn_TakePhoto")) m_Step = Step::Preview;
            break;
        }
        case Step::Preview:
            if (!camera || !camera->IsPhotoPreview() || camera->takePhotoFinal) break;
            // Taken before the tap and renewed on each frame until the tap succeeds. A listing
            // made afterwards could already contain the new photo, which would then never show up
            // as a difference.
            m_FilesBeforeSave = AlbumFiles();
            if (TapWhenReady("Btn_SavePhoto")) m_Step = Step::Saving;
            break;
        case Step::Saving:
            // The first path that was not in the earlier listing is taken as the saved photo.
            // Until one appears the step stays, bounded by the time limit.
            for (const auto& file : AlbumFiles())
                if (!m_FilesBeforeSave.count(file)) {
                    std::printf("Photo saved: %s\n", file.string().c_str());
                    std::fflush(stdout);
                    m_Step = Step::GifButton;
                    return;
                }
            break;
        default: StepGif(camera); break;
    }
}

void HeadlessTour::StepGif(AppManager_ColorPicker* camera) {
    if (!camera) return;
    GifPanel* hub = GifPanel::Current();
    GifRecorderPanel* recorder = hub ? hub->m_GifRecorderPanel.Get() : nullptr;
    // Tap itself checks only the timing and the rectangle, so these buttons are first tested for
    // being visible and interactable.
    auto usable = [](const engine::Ref<DButton>& button) {
        return button && button->gameObject()->activeInHierarchy() && button->m_Button() && button->m_Button()->interactable();
    };
    switch (m_Step) {
        case Step::GifButton:
            if (camera->isTakePhoto()) break;
            if (TapWhenReady("Btn_RecordGIF")) m_Step = Step::GifRecord;
            break;
        case Step::GifRecord:
            if (!GifPanel::IsShowing || !recorder || !usable(recorder->m_BtnStartRec)) break;
            if (Tap(recorder->m_BtnStartRec->gameObject(), "the GIF hub's record button")) {
                m_GifStarted = engine::Time::time();
                m_Step = Step::GifFinish;
            }
            break;
        case Step::GifFinish:
            // A tap that landed while the hub was still moving started nothing: tap again.
            if (!GifPanel::IsGifRecording() && engine::Time::time() - m_GifStarted > kGifRecordTime) {
                m_Step = Step::GifRecord;
                break;
            }
            // The recording runs for at least kGifRecordTime before the finish button is tried,
            // counted from the tap on the record button.
            if (engine::Time::time() - m_GifStarted < kGifRecordTime || !recorder || !usable(recorder->m_BtnFinishRec)) break;
            if (Tap(recorder->m_BtnFinishRec->gameObject(), "the GIF hub's finish button")) m_Step = Step::GifSaving;
            break;
        case Step::GifSaving:
            // The preview's existence is the sign that the GIF is finished; its path goes into the
            // result line.
            if (const LumoraLoopkitPreviewSharePanel* preview = camera->gifPreviewSharePlayer())
                Finish(Step::Done, "GIF saved: " + preview->gifPath);
            break;
        default: break;
    }
}

std::set<std::filesystem::path> HeadlessTour::AlbumFiles() const {
    std::set<std::filesystem::path> files;
    const auto folder = platform::DeviceAlbums::AlbumFolder(Common::CommonPathName::Instance().NativePhotoFolderName);
    std::error_code error;
    // With the error_code overload a missing folder gives an empty set instead of an exception, so
    // the first photo ever saved still counts as new.
    if (!folder || !std::filesystem::is_directory(*folder, error)) return files;
    // Names that begin with a dot are left out and so never count as the saved photo.
    for (const auto& entry : std::filesystem::directory_iterator(*folder, error))
        if (entry.is_regular_file(error) && entry.path().filename().string().front() != '.') files.insert(entry.path());
    return files;
}

void HeadlessTour::Finish(Step outcome, const std::string& line) {
    // m_Step makes Update return at once from now on, while s_Outcome keeps the result for whoever
    // asks after the object is gone.
    m_Step = s_Outcome = outcome;
    std::printf("%s\n", line.c_str());
    // Flushed before quitting, since output to a pipe or file is buffered and the line should be
    // out at once.
    std::fflush(stdout);
    engine::Application::Quit();
}
