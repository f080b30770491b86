/*
 * Slides the shared parts of a capture panel in and out and finishes or undoes a GIF save. Each
 * slide goes through one tween helper and reports by a completion, which is how Show and Hide
 * chain the two sub-panels. The showing flags change when a slide starts, not when it ends.
 * Thumbnails wait in a map under the converter's name until the save succeeds, fails or the panel
 * is destroyed. Derived panels supply the buttons, and the shown positions must be taken before
 * the first slide.
 */
#include "gifcapture/GifCapturePanel.h"

#include <filesystem>

#include "engine/core/GameObject.h"
#include "foundation/Config.h"
#include "foundation/DebugManager.h"
#include "foundation/Locale.h"
#include "gifcapture/GifCaptureScreen.h"
#include "gifcapture/GifPanel.h"
#include "gifcapture/GifSavedFile.h"
#include "imaging/texture/ImageResizeAndRotate.h"
#include "imaging/texture/TextureConverter.h"
#include "ui/Tween.h"

namespace {

// Lets callers leave a completion empty.
void Run(const GifCapturePanel::Completion& completion) {
    if (completion) completion();
}

}  // namespace

// Each button may be absent. onClose may be empty, but onMain, onCancel and onFinish are called
// unchecked, so they must be set if their buttons exist. Those three also get no test that the
// panel is still alive; an action that uses the panel has to make its own.
void GifCapturePanel::WireButtons(DButton* back, DButton* settings, std::function<void()> onClose,
                                  std::function<void()> onMain, std::function<void()> onCancel,
                                  std::function<void()> onFinish) {
    engine::Ref<GifCapturePanel> self(this);
    if (back)
        back->SetOnClickAction([self, onClose](DButton*) {
            if (!self) return;
            self->SaveRecorderSettings();
            if (onClose) onClose();
        });
    if (settings)
        settings->SetOnClickAction([self](DButton*) {
            if (!self) return;
            // Show also brings up the basic panel if it is down; if it is already up, only the
            // setting panel slides.
            if (self->IsSettingPanelShowing) self->HideSettingPanel();
            else self->Show();
        });
    auto wire = [](DButton* button, std::function<void()> action, bool startsHidden) {
        if (!button) return;
        button->SetOnClickAction([action = std::move(action)](DButton*) { action(); });
        if (startsHidden) button->gameObject()->SetActive(false);
    };
    wire(CancelButton(), std::move(onCancel), true);
    wire(FinishButton(), std::move(onFinish), true);
    wire(MainButton(), std::move(onMain), false);
}

// Call this while both sub-panels stand at their shown places, because the hidden places are
// derived from them. A basic panel at y -700 hides at -900, and a setting panel there hides at
// -1300.
void GifCapturePanel::TakePanelPositions() {
    if (m_BasicPanelRT) {
        _basicPanelShowPos = m_BasicPanelRT->localPosition();
        _basicPanelHidePos = _basicPanelShowPos - engine::Vector3{0, kBasicPanelDrop, 0};
    }
    if (m_SettingPanelRT) {
        _settingPanelShowPos = m_SettingPanelRT->localPosition();
        _settingPanelHidePos = _settingPanelShowPos - engine::Vector3{0, kSettingPanelDrop, 0};
    }
}

// Puts the target at from at once, then slides it to to. The target must not be null when this is
// called, but it may disappear during the slide: the callbacks test their Ref before moving it,
// and the completion does not depend on it.
void GifCapturePanel::_Animation(engine::Transform* target, engine::Vector3 from, engine::Vector3 to,
                                 Completion onComplete) {
    engine::Ref<engine::Transform> moved(target);
    target->localPosition(from);
    Tween::ValueTo(
        target->gameObject(), from, to, kSlideTime,
        [moved](engine::Vector3 position) {
            if (moved) moved->localPosition(position);
        },
        [moved, to, onComplete = std::move(onComplete)] {
            // Sets the exact end position, whatever the last tween step left.
            if (moved) moved->localPosition(to);
            Run(onComplete);
        },
        0, m_SlideEase);
}

// The setting panel starts only when the basic panel has arrived. If this panel is destroyed in
// between, the chain stops and onComplete is not run.
void GifCapturePanel::Show(Completion onComplete) {
    engine::Ref<GifCapturePanel> self(this);
    ShowBasicPanel([self, onComplete = std::move(onComplete)] {
        if (self) self->ShowSettingPanel(onComplete);
    });
}

void GifCapturePanel::Hide(Completion onComplete) {
    engine::Ref<GifCapturePanel> self(this);
    HideSettingPanel([self, onComplete = std::move(onComplete)] {
        if (self) self->HideBasicPanel(onComplete);
    });
}

void GifCapturePanel::ShowBasicPanel(Completion onComplete) {
    // A panel that is missing or already marked as showing counts as done, so the completion runs
    // at once and a chain such as Show does not stall. The same holds for the other show and hide
    // methods.
    if (IsBasicPanelShowing || !m_BasicPanelRT) return Run(onComplete);
    IsBasicPanelShowing = true;
    m_BasicPanelRT->gameObject()->SetActive(true);
    _Animation(m_BasicPanelRT.Get(), _basicPanelHidePos, _basicPanelShowPos, std::move(onComplete));
}

void GifCapturePanel::HideBasicPanel(Completion onComplete) {
    if (!IsBasicPanelShowing || !m_BasicPanelRT) return Run(onComplete);
    IsBasicPanelShowing = false;
    engine::Ref<engine::RectTransform> panel = m_BasicPanelRT;
    // Deactivated only after the slide, since an inactive panel would vanish before it moved.
    _Animation(panel.Get(), _basicPanelShowPos, _basicPanelHidePos, [panel, onComplete = std::move(onComplete)] {
        if (panel) panel->gameObject()->SetActive(false);
        Run(onComplete);
    });
}

void GifCapturePanel::ShowSettingPanel(Completion onComplete) {
    if (IsSettingPanelShowing || !m_SettingPanelRT) return Run(onComplete);
    IsSettingPanelShowing = true;
    m_SettingPanelRT->gameObject()->SetActive(true);
    _Animation(m_SettingPanelRT.Get(), _settingPanelHidePos, _settingPanelShowPos, std::move(onComplete));
}

void GifCapturePanel::HideSettingPanel(Completion onComplete) {
    // Comes before the early return, so Hide stores the settings even when the setting panel is
    // already down.
    SaveRecorderSettings();
    if (!IsSettingPanelShowing || !m_SettingPanelRT) return Run(onComplete);
    IsSettingPanelShowing = false;
    engine::Ref<engine::RectTransform> panel = m_SettingPanelRT;
    _Animation(panel.Get(), _settingPanelShowPos, _settingPanelHidePos, [panel, onComplete = std::move(onComplete)] {
        if (panel) panel->gameObject()->SetActive(false);
        Run(onComplete);
    });
}

void GifCapturePanel::ShowSubButtons(Completion onComplete) {
    DButton* cancel = CancelButton();
    DButton* finish = FinishButton();
    DButton* main = MainButton();
    if (IsSubButtonsShowing || !cancel || !finish || !main) return Run(onComplete);
    IsSubButtonsShowing = true;
    // Both side buttons start on the main button and move apart: with the main button at x 0 and
    // the default offset, cancel ends at -235 and finish at 235. Local positions are copied
    // between them, so the three need the same parent space.
    const engine::Vector3 origin = main->transform()->localPosition();
    for (DButton* button : {cancel, finish}) {
        if (m_DisableSubButtonsWhenHidden) button->SetButtonState(DButton::ButtonState::Normal);
        button->gameObject()->SetActive(true);
    }
    _Animation(cancel->transform(), origin, origin - engine::Vector3{_recSubButtonsShowOffsetX, 0, 0}, {});
    // Both slides take the same time, so the completion is attached to one of them and runs once.
    _Animation(finish->transform(), origin, origin + engine::Vector3{_recSubButtonsShowOffsetX, 0, 0},
               std::move(onComplete));
}

void GifCapturePanel::HideSubButtons(Completion onComplete) {
    DButton* cancel = CancelButton();
    DButton* finish = FinishButton();
    DButton* main = MainButton();
    if (!IsSubButtonsShowing || !cancel || !finish || !main) return Run(onComplete);
    IsSubButtonsShowing = false;
    const engine::Vector3 origin = main->transform()->localPosition();
    for (DButton* button : {cancel, finish}) {
        if (m_DisableSubButtonsWhenHidden) button->SetButtonState(DButton::ButtonState::Disabled);
        engine::Ref<DButton> moved(button);
        const bool last = button == finish;
        // Starts from where the button is now, not from its full offset, so a button that is still
        // sliding out does not jump first.
        _Animation(button->transform(), button->transform()->localPosition(), origin,
                   [moved, last, onComplete] {
                       if (moved) moved->gameObject()->SetActive(false);
                       if (last) Run(onComplete);
                   });
    }
}

// Switches the objects only; the showing flags and the stored positions stay as they were.
void GifCapturePanel::SetActive(bool active) {
    if (m_BasicPanelRT) m_BasicPanelRT->gameObject()->SetActive(active);
    if (m_SettingPanelRT) m_SettingPanelRT->gameObject()->SetActive(active);
}

void GifCapturePanel::KeepThumbnail(const std::string& converterName, const std::vector<engine::Color32>& colors,
                                    int width, int height) {
    engine::Ref<engine::Texture2D> full = Rastel::TextureConverter::Color32ArrayToTexture2D(
        colors, width, height, engine::FilterMode::Point, engine::TextureWrapMode::Clamp);
    // Without a full-size texture, a thumbnail already kept under this name stays.
    if (!full) return;
    engine::Ref<engine::Texture2D> thumbnail =
        Rastel::ImageResizeAndRotate::ResizeAndRotate_GraphicsBlit(full.Get(), Config::Core::GifThumbnailSize);
    engine::Object::Destroy(full.Get());
    // Releases an earlier thumbnail of the same name before its map entry is replaced. If the
    // resize gave nothing, no thumbnail remains.
    DropThumbnail(converterName);
    if (thumbnail) _thumbnailTextureDict[converterName] = thumbnail;
}

void GifCapturePanel::DropThumbnail(const std::string& converterName) {
    auto found = _thumbnailTextureDict.find(converterName);
    if (found == _thumbnailTextureDict.end()) return;
    GifPanel::ClearTexture(found->second.Get());
    _thumbnailTextureDict.erase(found);
}

// The rename comes first because the thumbnail, the preview, the toast and the returned path all
// use the name the file ends up with.
std::string GifCapturePanel::FinishSavedFile(const std::string& tempPath) {
    --_gifCount;
    std::string finalPath = GifSavedFile::FinalPath(tempPath);
    // A file that cannot take its final name is still shown, under the name it has.
    if (!GifSavedFile::MoveToFinalName(tempPath, finalPath)) finalPath = tempPath;
    if (DButton* main = MainButton()) main->SetButtonState(DButton::ButtonState::Normal);
    if (m_SliderProgress) m_SliderProgress->SetValue(0);
    // The map key is the temporary file's name without folder and extension: "gifs/Shot_Temp.gif"
    // looks up "Shot_Temp". The name given to KeepThumbnail must match it, or no thumbnail is
    // written.
    const std::string converterName = std::filesystem::path(tempPath).stem().string();
    auto found = _thumbnailTextureDict.find(converterName);
    if (found != _thumbnailTextureDict.end()) {
        if (found->second) GifSavedFile::WriteThumbnail(finalPath, *found->second);
        DropThumbnail(converterName);
    }
    GifCaptureScreen& screen = GifCaptureScreen::Current();
    screen.ShowGifPreviewAndSharePanel(finalPath, "", [] {});
    screen.ShowBubble(Locale::t("LABEL_43") + " > " + Locale::t("LABEL_44") + "\n\n" +
                          std::filesystem::path(finalPath).filename().string(),
                      kSavedToastTime, kSavedToastWidth);
    return finalPath;
}

// Takes the same converter name as KeepThumbnail. The count and the busy flags are put back before
// the hub is asked to close, because a panel that still counts as busy would keep it open.
void GifCapturePanel::UndoFailedSave(const std::string& converterName) {
    DebugManager::LogWarning("GIF not saved: " + converterName);
    --_gifCount;
    if (DButton* main = MainButton()) main->SetButtonState(DButton::ButtonState::Normal);
    if (m_SliderProgress) m_SliderProgress->SetValue(0);
    DropThumbnail(converterName);
    ClearBusyFlagsAfterFailure();
    GifCaptureScreen::Current().ShowBubble(Locale::t(kSaveFailedLabel), kSavedToastTime, kSavedToastWidth);
    GifPanel::Close_IfNotWorkingAndShowing();
}

void GifCapturePanel::ShowValueMessage(const std::string& text) const {
    GifCaptureScreen::Current().SetShowValueMessage(text, kValueToastTime);
}

// Releases the thumbnails of GIFs that were neither saved nor undone by now.
void GifCapturePanel::OnDestroy() {
    for (auto& [name, texture] : _thumbnailTextureDict) GifPanel::ClearTexture(texture.Get());
    _thumbnailTextureDict.clear();
}
