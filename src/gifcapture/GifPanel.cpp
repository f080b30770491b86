/*
 * Drives the hub from opening to closing. Setup wires the tabs and capture panels, starts the
 * slide-in and restores the saved tab; Close stores the tab, hides both capture panels, slides the
 * bar out and then keeps or destroys the hub. The steps are chained through completion callbacks,
 * which test a Ref to the hub before touching it, because the hub may be gone by then. The static
 * flags and the panels' GIF counts decide whether a closed hub survives. Setup has to come before
 * Show or Hide, since it records the two positions they slide between.
 */
#include "gifcapture/GifPanel.h"

#include "engine/core/GameObject.h"
#include "engine/graphics/RenderTexture.h"
#include "foundation/DPlayerPref.h"
#include "gifcapture/GifCaptureScreen.h"
#include "gifcapture/GifRecorderPanel.h"
#include "gifcapture/PicToGifPanel.h"
#include "ui/DDialogManager.h"
#include "ui/Tween.h"

bool GifPanel::IsShowing = false;
bool GifPanel::s_IsGifRecording = false;
bool GifPanel::s_IsRecorderEncoding = false;
bool GifPanel::s_IsP2GifPhotoTaking = false;
bool GifPanel::s_IsP2GifEncoding = false;

namespace {

// Calling an empty std::function throws, and the completions default to empty, so they are run
// through this check.
void Run(const GifPanel::Completion& completion) {
    if (completion) completion();
}

}  // namespace

void GifPanel::Setup() {
    s_Current = this;
    // The setters are used instead of the bare flags so that the icons are brought in line. Only
    // the recording and shooting flags are reset; an encode begun under an earlier hub keeps its
    // flag and still counts as busy.
    m_IsGifRecording(false);
    m_IsP2GifPhotoTaking(false);
    if (m_GifPanelRT) {
        _gifPanelShowPos = m_GifPanelRT->localPosition();
        // The hidden place is 380 units below wherever the template put the bar. Both places must
        // be known before ShowPanels starts the slide.
        _gifPanelHidePos = _gifPanelShowPos - engine::Vector3{0, kHideDrop, 0};
    }
    engine::Ref<GifPanel> self(this);
    auto close = [self] {
        if (self) self->Close();
    };
    if (m_GifRecorderPanel) {
        m_GifRecorderPanel->Setup(close);
        // Both capture panels start inactive; the completion in ShowPanels then opens one of them.
        m_GifRecorderPanel->SetActive(false);
    }
    if (m_PicToGifPanel) {
        m_PicToGifPanel->Setup(close);
        m_PicToGifPanel->SetActive(false);
    }
    // The size test keeps the fixed indices 0 to 2 valid; with fewer buttons no tab is wired.
    if (m_MainOptions && m_MainOptions->buttons.size() >= 3) {
        m_MainOptions->AddButtonOnClick(0, [self] {
            if (self) self->OnButtonGalleryClick();
        });
        m_MainOptions->AddButtonOnClick(1, [self] {
            if (!self) return;
            self->OnButtonRecorderClick();
            // Only the two capture tabs are remembered here. The gallery tab leaves the value
            // alone, so it still names the tab to return to when the gallery closes.
            self->_selectedPanelIndex = 1;
        });
        m_MainOptions->AddButtonOnClick(2, [self] {
            if (!self) return;
            self->OnButtonPic2GifClick();
            self->_selectedPanelIndex = 2;
        });
    }
    if (m_DBtnGifToolbar)
        m_DBtnGifToolbar->SetOnClickAction([self](DButton*) {
            if (self) self->OnButtonGifToolbarClick();
        });
    // Captions are labels of the template, refreshed with the language.
    ShowPanels();
    // With a bar to slide, the completion given in ShowPanels reads the selected index after the
    // slide, so the tab restored here can decide which capture panel opens.
    LoadPanelSettings();
}

void GifPanel::ShowPanels() {
    DDialogManager::AddDialog(gameObject(), false, -1);
    engine::Ref<GifPanel> self(this);
    Show([self] {
        if (!self) return;
        // Only index 2 opens the photos panel; the gallery index 0 and a missing selector fall
        // through to the recorder panel.
        if (self->m_MainOptions && self->m_MainOptions->selectedIndex == 2) {
            if (self->m_PicToGifPanel) self->m_PicToGifPanel->ShowBasicPanel();
        } else if (self->m_GifRecorderPanel) {
            self->m_GifRecorderPanel->ShowBasicPanel();
        }
        self->SetStatusBar(false);
    });
}

void GifPanel::_Slide(engine::Vector3 from, engine::Vector3 to, Completion onComplete) {
    // The callbacks hold the bar itself, not the hub, so the tween does not depend on the hub
    // object.
    engine::Ref<engine::RectTransform> moved = m_GifPanelRT;
    // With no bar to move the completion still runs, at once, so a Close waiting on it is not left
    // halfway.
    if (!moved) return Run(onComplete);
    moved->localPosition(from);
    Tween::ValueTo(
        moved->gameObject(), from, to, kSlideTime,
        [moved](engine::Vector3 position) {
            if (moved) moved->localPosition(position);
        },
        [moved, to, onComplete = std::move(onComplete)] {
            // Puts the bar exactly on its target, whatever the last tween step left.
            if (moved) moved->localPosition(to);
            Run(onComplete);
        },
        0, engine::Ease::InOutSine);
}

void GifPanel::Show(Completion onComplete) {
    // The flag changes when the slide starts, not when it ends, so Close and RefreshStatus already
    // see the state the hub is heading for.
    IsShowing = true;
    _Slide(_gifPanelHidePos, _gifPanelShowPos, std::move(onComplete));
}

void GifPanel::Hide(Completion onComplete) {
    IsShowing = false;
    _Slide(_gifPanelShowPos, _gifPanelHidePos, std::move(onComplete));
}

// The GIF counts cover work that has no flag set at the moment, such as a GIF counted at the start
// of its recording and not yet settled.
bool GifPanel::IsBusy() const {
    return s_IsGifRecording || s_IsP2GifPhotoTaking || s_IsRecorderEncoding || s_IsP2GifEncoding ||
           (m_PicToGifPanel && m_PicToGifPanel->GifCount() > 0) ||
           (m_GifRecorderPanel && m_GifRecorderPanel->GifCount() > 0);
}

void GifPanel::HideCapturePanels(Completion onComplete) {
    engine::Ref<GifPanel> self(this);
    // This is the second half of the chain, run once the photos panel is hidden, or directly when
    // there is none. If the hub dies in between, onComplete is dropped.
    auto hideRecorder = [self, onComplete = std::move(onComplete)] {
        if (!self) return;
        if (!self->m_GifRecorderPanel) return Run(onComplete);
        self->m_GifRecorderPanel->Hide(onComplete);
    };
    if (!m_PicToGifPanel) return hideRecorder();
    m_PicToGifPanel->Hide(std::move(hideRecorder));
}

void GifPanel::Close() {
    SavePanelSettings();
    // Decided once and carried through the hide animations, so the last step acts on the state at
    // the time of the call.
    const bool busy = IsBusy();
    // A busy hub that is already hidden has nothing left to do. An idle hidden one goes on and is
    // destroyed, which is what Close_IfNotWorkingAndShowing relies on.
    if (busy && !IsShowing) return;
    engine::Ref<GifPanel> self(this);
    HideCapturePanels([self, busy] {
        if (!self) return;
        self->Hide([self, busy] {
            if (!self) return;
            if (busy) {
                self->SetStatusBar(true);
                return;
            }
            // The dialog entry is removed while the game object still exists.
            DDialogManager::RemoveDialog(self->gameObject(), false);
            engine::Object::Destroy(self->gameObject());
        });
    });
}

void GifPanel::Close_IfNotWorkingAndShowing() {
    // The encoding flags are not tested here because Close does it: if a photo series is still
    // encoding, Close finds a busy, hidden hub and returns early.
    if (IsShowing || s_IsGifRecording || s_IsP2GifPhotoTaking) return;
    if (GifPanel* hub = Current()) hub->Close();
}

void GifPanel::LoadPanelSettings() {
    if (m_MainOptions) m_MainOptions->SetSelection(DPlayerPref::LumoraGifMainPanelOption());
}

void GifPanel::SavePanelSettings() {
    // The gallery index 0 is not stored, so the last stored capture tab stays the saved choice.
    if (m_MainOptions && m_MainOptions->selectedIndex != 0)
        DPlayerPref::LumoraGifMainPanelOption(m_MainOptions->selectedIndex);
}

void GifPanel::OnButtonRecorderClick() {
    engine::Ref<GifPanel> self(this);
    // Each step waits for the one before: photos settings out, photos basic panel out, then the
    // recorder's basic panel in. OnButtonPic2GifClick is the mirror image.
    HidePic2PhotoSettingPanel([self] {
        if (!self) return;
        self->HidePic2PhotoBasicPanel([self] {
            if (self) self->ShowRecorderBasicPanel();
        });
    });
}

void GifPanel::OnButtonPic2GifClick() {
    engine::Ref<GifPanel> self(this);
    HideRecorderSettingPanel([self] {
        if (!self) return;
        self->HideRecorderBasicPanel([self] {
            if (self) self->ShowPic2PhotoBasicPanel();
        });
    });
}

void GifPanel::OnButtonGalleryClick() {
    engine::Ref<GifPanel> self(this);
    GifCaptureScreen::Current().ShowGifGallery(
        [self] {
            // A living hub goes back to its last capture tab. If it was destroyed while the
            // gallery was open, the callback asks the camera screen for the panel instead.
            if (self && self->m_MainOptions) self->m_MainOptions->SetSelection(self->_selectedPanelIndex);
            else if (!self) GifCaptureScreen::Current().ShowLoopkitPanel();
        },
        "");
}

void GifPanel::OnButtonGifToolbarClick() {
    GifCaptureScreen::Current().ShowGifToolbar("GifPanel");
    Close();
}

// Like the seven methods after it, this runs the completion even when the panel is missing, so the
// tab-switch chains reach their end.
void GifPanel::ShowRecorderBasicPanel(Completion onComplete) {
    if (m_GifRecorderPanel) m_GifRecorderPanel->ShowBasicPanel(std::move(onComplete));
    else Run(onComplete);
}
void GifPanel::HideRecorderBasicPanel(Completion onComplete) {
    if (m_GifRecorderPanel) m_GifRecorderPanel->HideBasicPanel(std::move(onComplete));
    else Run(onComplete);
}
void GifPanel::ShowRecorderSettingPanel(Completion onComplete) {
    if (m_GifRecorderPanel) m_GifRecorderPanel->ShowSettingPanel(std::move(onComplete));
    else Run(onComplete);
}
void GifPanel::HideRecorderSettingPanel(Completion onComplete) {
    if (m_GifRecorderPanel) m_GifRecorderPanel->HideSettingPanel(std::move(onComplete));
    else Run(onComplete);
}
void GifPanel::ShowPic2PhotoBasicPanel(Completion onComplete) {
    if (m_PicToGifPanel) m_PicToGifPanel->ShowBasicPanel(std::move(onComplete));
    else Run(onComplete);
}
void GifPanel::HidePic2PhotoBasicPanel(Completion onComplete) {
    if (m_PicToGifPanel) m_PicToGifPanel->HideBasicPanel(std::move(onComplete));
    else Run(onComplete);
}
void GifPanel::ShowPic2PhotoSettingPanel(Completion onComplete) {
    if (m_PicToGifPanel) m_PicToGifPanel->ShowSettingPanel(std::move(onComplete));
    else Run(onComplete);
}
void GifPanel::HidePic2PhotoSettingPanel(Completion onComplete) {
    if (m_PicToGifPanel) m_PicToGifPanel->HideSettingPanel(std::move(onComplete));
    else Run(onComplete);
}

void GifPanel::m_IsGifRecording(bool value) {
    s_IsGifRecording = value;
    // The icon outlasts the recording: with value false it stays lit while the GIF is encoded or
    // still counted. The encoding flag therefore has to be set before this is called with false.
    if (m_IconGifRecording)
        m_IconGifRecording->enabled(value || s_IsRecorderEncoding ||
                                    (m_GifRecorderPanel && m_GifRecorderPanel->GifCount() > 0));
    RefreshStatus();
}

void GifPanel::m_IsP2GifPhotoTaking(bool value) {
    s_IsP2GifPhotoTaking = value;
    if (m_IconP2GifPhotoTaking)
        m_IconP2GifPhotoTaking->enabled(value || s_IsP2GifEncoding ||
                                        (m_PicToGifPanel && m_PicToGifPanel->GifCount() > 0));
    RefreshStatus();
}

void GifPanel::SetGifRecording(bool value) {
    // Without a hub there are no icons to update, so only the flag is written.
    if (GifPanel* hub = Current()) hub->m_IsGifRecording(value);
    else s_IsGifRecording = value;
}

void GifPanel::SetP2GifPhotoTaking(bool value) {
    if (GifPanel* hub = Current()) hub->m_IsP2GifPhotoTaking(value);
    else s_IsP2GifPhotoTaking = value;
}

void GifPanel::RefreshStatus() {
    // A pending GIF count alone does not bring up the status bar; one of the four flags must be
    // set and the hub must be hidden.
    SetStatusBar(!IsShowing && (s_IsGifRecording || s_IsP2GifPhotoTaking || s_IsRecorderEncoding || s_IsP2GifEncoding));
}

void GifPanel::SetStatusBar(bool usable) {
    if (!m_DBtnStatusBar) return;
    // Shown only while it can be used, so it never covers the screen for nothing.
    m_DBtnStatusBar->gameObject()->SetActive(usable);
    m_DBtnStatusBar->SetButtonState(usable ? DButton::ButtonState::Normal : DButton::ButtonState::Disabled);
}

void GifPanel::ClearTexture(engine::Texture* texture) {
    if (!texture) return;
    if (texture == engine::RenderTexture::active()) return;
    engine::Object::Destroy(texture);
}

void GifPanel::OnDestroy() {
    // Setup of a newer hub may already have replaced the pointer; the comparison keeps a dying
    // older hub from clearing it.
    if (s_Current.Get() == this) s_Current = nullptr;
}
