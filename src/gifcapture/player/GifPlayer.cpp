/*
 * Plays one GIF full screen, with a control bar for pausing, sizing and turning it. Setup binds
 * the buttons and starts playback under playerName, the key that later pause, resume and clear
 * calls use. Nothing can be sized until the first frame arrives; its dimensions and anglePhase
 * then drive the fitting. Closing is a chain of animations that ends in FinishClose, so each link
 * must run its callback even when its widget is missing. Callbacks hold a reference to the viewer
 * and test it before use.
 */
#include "gifcapture/player/GifPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/Debug.h"
#include "engine/tween/TweenEngine.h"
#include "foundation/Common.h"
#include "foundation/DPlayerPref.h"
#include "foundation/Locale.h"
#include "gif/Lkp.h"
#include "gifcapture/GifShareBar.h"
#include "media/CommonPermissionHandler.h"
#include "ui/DDialog.h"
#include "ui/DDialogManager.h"
#include "ui/DTopCanvas.h"

namespace {

constexpr float kControlBarDrop = 480;
// This and the next margin are totals, not amounts per side: a 1080 x 1920 canvas leaves 960 x
// 1320 for the picture.
constexpr float kSideMargin = 120;
constexpr float kTopAndBottomMargin = 600;
constexpr float kBorderGrowth = 80;
constexpr float kOwnSizeMargin = 0.1f;
constexpr const char* kFrameAlbum = "Lumora";

// Looks the text up while word is empty and stores the result, the fallback included. Later calls
// return the stored word, so a language changed in between does not show.
const std::string& LookedUpOnce(std::string& word, const char* key, const char* fallback) {
    if (word.empty()) {
        const std::string text = Locale::t(key);
        word = text.empty() ? fallback : text;
    }
    return word;
}

}  // namespace

const std::string& GifPlayer::PausedWord() { return LookedUpOnce(LocalePaused, "LABEL_61", "Paused"); }
const std::string& GifPlayer::LoadingWord() { return LookedUpOnce(LocaleLoading, "LABEL_62", "Loading"); }
const std::string& GifPlayer::PlayingWord() { return LookedUpOnce(LocalePlaying, "LABEL_63", "Playing"); }

void GifPlayer::Setup(const std::string& gifPath, std::function<void()> closeCallback) {
    onClose = std::move(closeCallback);
    const engine::Ref<GifPlayer> self(this);
    if (m_ControlBar) {
        auto bind = [self](DButton* button, void (GifPlayer::*action)(DButton*)) {
            if (!button) return;
            button->SetOnClickAction(DButton::Action([self, action](DButton* pressed) {
                if (self) (self.Get()->*action)(pressed);
            }));
        };
        bind(m_ControlBar->m_DBtnPlay.Get(), &GifPlayer::Play);
        bind(m_ControlBar->m_DBtnPause.Get(), &GifPlayer::Pause);
        bind(m_ControlBar->m_DBtnSize.Get(), &GifPlayer::SwitchImageSize);
        bind(m_ControlBar->m_DBtnRotate.Get(), &GifPlayer::Rotate);
        bind(m_ControlBar->m_DBtnClose.Get(), &GifPlayer::Close);
        // Playback starts at once, so the Pause button is the one shown. OnLoading later reads
        // this pair to tell whether the GIF is paused.
        if (m_ControlBar->m_DBtnPlay) m_ControlBar->m_DBtnPlay->gameObject()->SetActive(false);
        if (m_ControlBar->m_DBtnPause) m_ControlBar->m_DBtnPause->gameObject()->SetActive(true);
    }

    Lkp::iPlayGif(gifPath, m_Image.Get(), playerName, [self](float progress) {
        if (self) self->OnLoading(progress);
    });
    // The player is looked up by the name just passed to iPlayGif, so this has to follow that
    // call. If none is found, no first frame is reported and the sizing methods do nothing.
    if (std::shared_ptr<LoopkitPlayer> player = Lkp::iGetPlayer(playerName))
        player->SetOnFirstFrameCallback([self](const LoopkitPlayerComponent::FirstGifFrame& frame) {
            if (self) self->OnFirstFrame(frame);
        });

    if (m_ControlBar && m_ControlBar->m_ContainerRT) {
        // The bar's place relative to its anchors: its local position before any layout has run.
        const engine::Vector2 at = m_ControlBar->m_ContainerRT->anchoredPosition();
        controlBarShowPos = {at.x, at.y, 0};
        controlBarHidePos = controlBarShowPos - engine::Vector3{0, kControlBarDrop, 0};
    }
    // The border stays at scale zero until the first frame gives a size; SetMaxSize then grows it
    // into view.
    if (m_ImageBorder) m_ImageBorder->transform()->localScale(engine::Vector3::zero());

    if (GifShareBar* bars = GifShareBar::Current())
        m_SocialShareBar = bars->Create(transform(), gifPath, [self] {
            if (self) self->Close();
        });
    ShowControlBar();
}

void GifPlayer::ShowControlBar(std::function<void()> onComplete) {
    MoveControlBar(controlBarHidePos, controlBarShowPos, std::move(onComplete));
}

void GifPlayer::HideControlBar(std::function<void()> onComplete) {
    MoveControlBar(controlBarShowPos, controlBarHidePos, std::move(onComplete));
}

// Puts the bar at the start position at once and slides it to the end. Without a bar the callback
// runs immediately, which lets Close still reach FinishClose.
void GifPlayer::MoveControlBar(engine::Vector3 from, engine::Vector3 to, std::function<void()> onComplete) {
    if (!m_ControlBar || !m_ControlBar->m_ContainerRT) {
        if (onComplete) onComplete();
        return;
    }
    const engine::Ref<engine::RectTransform> bar(m_ControlBar->m_ContainerRT);
    bar->anchoredPosition({from.x, from.y});
    engine::TweenParams params;
    params.duration = 0.2f;
    params.ease = engine::Ease::InOutSine;
    params.onComplete = [bar, to, onComplete = std::move(onComplete)] {
        if (bar) bar->anchoredPosition({to.x, to.y});
        if (onComplete) onComplete();
    };
    engine::TweenEngine::Value(engine::Ref<engine::Object>(this), from, to, params, [bar](engine::Vector3 at) {
        if (bar) bar->anchoredPosition({at.x, at.y});
    });
}

void GifPlayer::SetStateText(const std::string& text) {
    if (m_ControlBar && m_ControlBar->m_LabelGifState) m_ControlBar->m_LabelGifState->SetText(text);
}

// Progress is a fraction: 0.456 shows as 45%. Once it reaches 1, the text returns to the playing
// state, so a pause made during loading shows again.
void GifPlayer::OnLoading(float progress) {
    if (progress < 1) {
        SetStateText(LoadingWord() + " " + std::to_string(static_cast<int>(progress * 100)) + "%");
        return;
    }
    // An active Play button means paused. With no control bar the GIF counts as playing.
    const bool paused = m_ControlBar && m_ControlBar->m_DBtnPlay && m_ControlBar->m_DBtnPlay->gameObject()->activeSelf();
    SetStateText(paused ? PausedWord() : PlayingWord());
}

void GifPlayer::OnFirstFrame(const LoopkitPlayerComponent::FirstGifFrame& frame) {
    firstGifFrame = frame;
    _hasFirstFrame = true;
    SetMaxSize();
}

// Fits the picture into the free area and keeps its proportions. Does nothing before the first
// frame or when a dimension is not positive, as both serve as divisors.
void GifPlayer::SetMaxSize() {
    DTopCanvas* top = DTopCanvas::Instance();
    if (!_hasFirstFrame || !top || !m_Image || !m_ImageBorder) return;
    const float w = static_cast<float>(firstGifFrame.width), h = static_cast<float>(firstGifFrame.height);
    if (w <= 0 || h <= 0) return;
    const float W = std::trunc(top->SizeDeltaX()) - kSideMargin;
    const float H = top->SizeDeltaY() - kTopAndBottomMargin;
    float width = 0, height = 0;
    // Upright or upside down, width is measured against width. A 400 x 200 GIF in a 960 x 1320
    // area has shape 2 against 0.73, so the width limits it and it becomes 960 x 480.
    if (anglePhase == 0 || anglePhase == 2) {
        if (w / h > W / H) {
            width = W;
            height = W * h / w;
        } else {
            height = H;
            width = H * w / h;
        }
    } else if (h / w > W / H) {
        // After a quarter turn the picture's height runs across the screen and its width runs down
        // it. The same 400 x 200 GIF gives 0.5 against 0.73, so it takes the other branch: 1320 x
        // 660, seen as 660 wide and 1320 tall.
        height = W;
        width = W * w / h;
    } else {
        width = H;
        height = H * h / w;
    }
    width = std::trunc(width);
    height = std::trunc(height);
    m_Image->rectTransform()->sizeDelta({width, height});
    m_ImageBorder->rectTransform()->sizeDelta({width + kBorderGrowth, height + kBorderGrowth});
    ScaleBorder(0, 1);
    isImageMaxSize = true;
}

// Uses the GIF's pixel counts directly as canvas units. The border adds a tenth of the shorter
// side in total: 400 x 200 gets 20, giving 420 x 220.
void GifPlayer::SetOriginSize() {
    if (!_hasFirstFrame || !m_Image || !m_ImageBorder) return;
    const float w = static_cast<float>(firstGifFrame.width), h = static_cast<float>(firstGifFrame.height);
    m_Image->rectTransform()->sizeDelta({w, h});
    const float margin = std::trunc(std::min(kOwnSizeMargin * w, kOwnSizeMargin * h));
    m_ImageBorder->rectTransform()->sizeDelta({w + margin, h + margin});
    ScaleBorder(0, 1);
    isImageMaxSize = false;
}

void GifPlayer::SwitchImageSize(DButton*) {
    if (!_hasFirstFrame) return;
    if (isImageMaxSize) SetOriginSize();
    else SetMaxSize();
}

// Sets the starting scale before the tween, so the border does not show at its old scale first. A
// missing border still gets the callback run.
void GifPlayer::ScaleBorder(float from, float to, std::function<void()> onComplete) {
    if (!m_ImageBorder) {
        if (onComplete) onComplete();
        return;
    }
    engine::TweenParams params;
    params.duration = 0.2f;
    params.ease = engine::Ease::OutElastic;
    params.onComplete = std::move(onComplete);
    m_ImageBorder->transform()->localScale({from, from, from});
    engine::TweenEngine::LocalScale(m_ImageBorder->transform(), {from, from, from}, {to, to, to}, params);
}

void GifPlayer::Play(DButton*) {
    Lkp::iResumePlayer(playerName);
    if (m_ControlBar) {
        if (m_ControlBar->m_DBtnPlay) m_ControlBar->m_DBtnPlay->gameObject()->SetActive(false);
        if (m_ControlBar->m_DBtnPause) m_ControlBar->m_DBtnPause->gameObject()->SetActive(true);
    }
    SetStateText(PlayingWord());
}

void GifPlayer::Pause(DButton*) {
    Lkp::iPausePlayer(playerName);
    if (m_ControlBar) {
        if (m_ControlBar->m_DBtnPlay) m_ControlBar->m_DBtnPlay->gameObject()->SetActive(true);
        if (m_ControlBar->m_DBtnPause) m_ControlBar->m_DBtnPause->gameObject()->SetActive(false);
    }
    SetStateText(PausedWord());
}

void GifPlayer::Rotate(DButton*) {
    // A tap during a turn is ignored; otherwise a second tween would start from an angle the first
    // had not reached.
    if (isRotating || !m_ImageBorder) return;
    isRotating = true;
    anglePhase = anglePhase >= 3 ? 0 : anglePhase + 1;
    const engine::Ref<GifPlayer> self(this);
    engine::TweenParams params;
    params.duration = 0.2f;
    params.onComplete = [self] {
        if (self) self->isRotating = false;
    };
    // Starting from the phase before keeps the turn in one direction. From phase 3 back to 0 it
    // runs from -90, the same position as 270, up to 0 rather than spinning back.
    engine::TweenEngine::LocalEulerAngles(m_ImageBorder->transform(), {0, 0, (anglePhase - 1) * 90.0f},
                                          {0, 0, anglePhase * 90.0f}, params);
}

void GifPlayer::SaveThisFrame() {
    CommonPermissionHandler* permissions = CommonPermissionHandler::Instance();
    if (!permissions) {
        engine::Debug::LogWarning("[GifPlayer] No permission handler; no frame saved");
        return;
    }
    const engine::Ref<GifPlayer> self(this);
    permissions->RequestExternalSDPermission(
        true,
        [self](Medialoom::Permission answer) {
            // The answer may come later, so the viewer and its picture are tested again. Any
            // answer but Granted ends here without a message.
            if (!self || answer != Medialoom::Permission::Granted) return;
            if (!self->m_Image || !self->m_Image->sprite() || !self->m_Image->sprite()->texture()) return;
            // Pausing holds the current frame while the dialog is open, because Yes reads the
            // sprite's texture only when pressed.
            self->Pause();
            DDialog* dialog = DDialog::Create(self->transform());
            if (!dialog) return;
            dialog->Setup("", Locale::t("LABEL_64"));
            dialog->AddButton(Locale::t("LABEL_Yes"), DButton::Action([self](DButton*) {
                                  if (!self || !self->m_Image || !self->m_Image->sprite()) return;
                                  if (engine::Texture2D* frame = self->m_Image->sprite()->texture())
                                      Common::SaveImageToNativeGallery(frame, kFrameAlbum,
                                                                       DPlayerPref::LumoraSaveImageFormat() == 1);
                              }));
            dialog->AddButton(Locale::t("LABEL_No"));
            dialog->Show();
        },
        true);
}

void GifPlayer::ClearGif() {
    // Without an engine instance there is no player to clear.
    if (Lkp::HasInstance()) Lkp::iClearPlayer(playerName);
}

void GifPlayer::Close(DButton*) {
    // Lets the chain run once, so a second tap cannot call onClose and Destroy again.
    if (_closing) return;
    _closing = true;
    if (m_SocialShareBar) DDialogManager::RemoveDialog(m_SocialShareBar.Get(), false);
    ScaleBorder(1, 0);
    const engine::Ref<GifPlayer> self(this);
    // The control bar leaves after the share bar, and FinishClose follows it. The border shrinks
    // alongside and nothing waits for it.
    auto afterBar = [self] {
        if (self) self->HideControlBar([self] {
            if (self) self->FinishClose();
        });
    };
    GifShareBar* bars = GifShareBar::Current();
    // With no share bar to hide, the chain goes straight on to the control bar.
    if (bars && m_SocialShareBar) bars->Hide(m_SocialShareBar.Get(), afterBar);
    else afterBar();
}

void GifPlayer::FinishClose() {
    // The player is cleared before its viewer goes, and the object is destroyed last so that
    // onClose runs while the viewer still exists.
    ClearGif();
    if (onClose) onClose();
    engine::Object::Destroy(gameObject());
}
