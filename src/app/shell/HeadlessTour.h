#pragma once

#include <filesystem>
#include <set>
#include <string>

#include "engine/core/Behaviour.h"

class AppManager_ColorPicker;

// The run `lumora` makes without a window: like a user it taps the lobby's camera button, then
// on the camera screen the shutter and, in the photo's preview, save, and prints where the photo
// went; then the GIF button, and in the GIF hub record and, a moment later, finish, and prints
// where the GIF went once it opens in the preview. Each tap waits until its screen is ready (its
// start cover gone, the live picture showing, the preview up, the hub slid in). The run ends the
// app when the GIF is saved, or when one step waited kTimeLimit seconds, naming that step. Kept
// across screen changes.
class HeadlessTour : public engine::Behaviour {
public:
    enum class Step { Lobby, Camera, Preview, Saving, GifButton, GifRecord, GifFinish, GifSaving, Done, Failed };

    static constexpr float kTimeLimit = 120;
    // Seconds the GIF records before finish is tapped.
    static constexpr float kGifRecordTime = 1.5f;

    // Starts the tour on a kept object.
    static HeadlessTour* Begin();
    // How the last tour ended; Done when it found the photo.
    static Step Outcome() { return s_Outcome; }

protected:
    void Update() override;

private:
    bool TapWhenReady(const char* objectName);
    bool Tap(engine::GameObject* target, const std::string& objectName);
    bool AnswerDialog();
    void StepGif(AppManager_ColorPicker* camera);
    void Finish(Step outcome, const std::string& line);
    std::set<std::filesystem::path> AlbumFiles() const;

    Step m_Step = Step::Lobby;
    std::set<std::filesystem::path> m_FilesBeforeSave;
    // The step whose waiting is timed, and when it began.
    Step m_TimedStep = Step::Failed;
    float m_StepStarted = 0;
    float m_NextTap = 0;
    float m_GifStarted = 0;
    static inline Step s_Outcome = Step::Lobby;
};
