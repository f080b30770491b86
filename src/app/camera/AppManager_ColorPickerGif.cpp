// The camera screen's GIF hooks: the GIF hub, the preview of every finished GIF with the
// callbacks it calls back through, the GIF progress bar, and the quick recording of the main
// camera with its dialog, mini menu and memory estimate.
#include <cmath>

#include "app/camera/AppManager_ColorPicker.h"
#include "app/camera/TouchManager.h"
#include "camera/CamportWrapper.h"
#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenEngine.h"
#include "foundation/Common.h"
#include "foundation/Locale.h"
#include "foundation/ResourcesManager/PrefabLoader.h"
#include "gif/LoopkitManager.h"
#include "gifcapture/GifMiniMenu.h"
#include "gifcapture/GifPanel.h"
#include "gifcapture/LumoraLoopkitControlPanel.h"
#include "gifcapture/preview/LumoraLoopkitPreviewSharePanel.h"
#include "media/CommonPermissionHandler.h"
#include "media/gallery/FileBrowserManager.h"
#include "media/gallery/FileBrowser_UI.h"
#include "ui/DBubbleMessage.h"
#include "ui/DrovDemoAnimation.h"

using ResourcesManager::PrefabLoader;

namespace {

// The quick recording's output: 360 wide, the height following the camera's aspect.
constexpr int kQuickRecordWidth = 360;
constexpr int kQuickRecordLoop = 0;
constexpr int kQuickRecordQuality = 20;
constexpr float kMiniMenuOffset = 135;
constexpr float kRemakeToastTime = 2;
constexpr float kDurationBubbleTime = 5;
constexpr int kDurationBubbleOffset = 170;
constexpr float kSavingBubbleTime = 3;
constexpr int kSavingBubbleOffset = 40;
constexpr int kBubbleWidth = 500;
// Bytes a recorded frame keeps per pixel and screen byte, as the recorder stores it.
constexpr float kFrameMemoryShare = 0.1536f;

}  // namespace

// Channels run from 0 to 1, so the light yellow's 220 and 110 of 255 come out at about 0.86 and
// 0.43. A value without its own case ends up white, the idle colour.
engine::Color AppManager_ColorPicker::_GetColor(GifProgressColor color) {
    switch (color) {
        case GifProgressColor::Red: return {1, 0.5f, 0.5f, 1};
        case GifProgressColor::Blue: return {0, 0.5f, 1, 1};
        case GifProgressColor::LightYellow: return {1, 220.0f / 255, 110.0f / 255, 1};
        case GifProgressColor::White:
        default: return {1, 1, 1, 1};
    }
}

// The hub is built once and kept in _gifPanel. Later calls take the first branch and just show its
// panels again, so Setup runs once for each hub loaded.
void AppManager_ColorPicker::ShowLoopkitPanel() {
    if (_gifPanel) {
        _gifPanel->ShowPanels();
        return;
    }
    GifPanel* hub = PrefabLoader::Load<GifPanel>(PrefabLoader::ID::GifPanel_Prefab, componentContainerT.Get(),
                                                 engine::Vector3::zero(), engine::Quaternion::identity());
    if (!hub) {
        engine::Debug::LogError("[AppManager_ColorPicker] The GIF hub's template is missing");
        return;
    }
    PrefabLoader::SetRectTransform(hub->gameObject());
    // The reference is stored before Setup runs, so a call back into this method from there would
    // find the hub and not load a second one.
    _gifPanel = hub;
    hub->Setup();
}

// Keeps a single preview open at a time. With none open the new one is loaded at once; otherwise
// its opening is handed to the old panel as its close callback and happens when that panel closes.
// The path, name and callback are captured by value because they may be needed after this call has
// returned.
void AppManager_ColorPicker::ShowGifPreviewAndSharePanel(const std::string& gifPath, const std::string& recorderName,
                                                         std::function<void()> onClose) {
    engine::Ref<AppManager_ColorPicker> self(this);
    auto open = [self, gifPath, recorderName, onClose] {
        if (self) self->_OpenGifPreview(gifPath, recorderName, onClose);
    };
    if (_gifPreviewSharePlayer) {
        // The open panel's own close callback is dropped: the new panel takes over from it.
        _gifPreviewSharePlayer->SetOnClose(open);
        // Close must come after SetOnClose, or the old panel would leave with its former callback
        // and the new preview would never open.
        _gifPreviewSharePlayer->Close();
        return;
    }
    open();
}

// Loads the panel, gives it its callbacks, sets it up and then points the progress bar at the
// panel's own image. If the template is missing, the bar and the stored preview reference stay as
// they were.
void AppManager_ColorPicker::_OpenGifPreview(const std::string& gifPath, const std::string& recorderName,
                                             std::function<void()> onClose) {
    engine::Transform* container = componentContainerT.Get();
    auto* panel = PrefabLoader::Load<LumoraLoopkitPreviewSharePanel>(
        PrefabLoader::ID::LumoraGif_PreviewAndShare_Prefab, container,
        container ? container->position() : engine::Vector3::zero(),
        container ? container->rotation() : engine::Quaternion::identity());
    if (!panel) {
        engine::Debug::LogError("[AppManager_ColorPicker] The GIF preview's template is missing");
        return;
    }
    PrefabLoader::SetRectTransform(panel->gameObject());
    _gifPreviewSharePlayer = panel;
    // The actions go in before Setup, so the panel already has its way back to the screen when it
    // starts on the GIF.
    panel->m_GifActivityActions = _PreviewActions();
    panel->Setup(gifPath, recorderName, std::move(onClose));
    // From here on UpdateGifProgress and SetGifProgressColor act on the panel's image. That lasts
    // until the panel is gone or something puts the default bar back, such as ResetGifProgress.
    ChangeGifProgressBarImage(panel->m_ImageProgress.Get());
    SetGifProgressColor_Blue();
}

// Builds the callbacks the preview uses to reach this screen. Each one that touches the screen
// holds a reference and checks it first, because the screen may be gone by the time the panel
// calls.
GifActivityActions AppManager_ColorPicker::_PreviewActions() {
    engine::Ref<AppManager_ColorPicker> self(this);
    GifActivityActions actions;
    // Nothing has to happen on show or close, but the callbacks are still filled in: calling an
    // empty std::function throws.
    actions.m_OnShowPanel = [] {};
    actions.m_OnClosePanel = [] {};
    actions.m_OnRemakeStart = [self] {
        if (!self) return;
        self->SetShowValueMessage(Locale::t("LABEL_60"), kRemakeToastTime);
        if (CamportWrapper* wrapper = self->camportWrapper()) wrapper->SetFocusLock(false);
    };
    // At a progress of 1 the call below also schedules the delayed reset, so the bar stays full
    // and blue until that reset empties it and turns it white.
    actions.m_OnRemakeProgress = [self](float progress) {
        if (!self) return;
        self->OnLoadingGifProgress(progress);
        self->SetGifProgressColor_Blue();
    };
    // A remade GIF replaces the preview it came from. The old panel's close callback is dropped in
    // that exchange, so it is passed on here to run when the new preview closes.
    actions.m_OnRemakeSaved = [self](const std::string& newGifPath, const std::function<void()>& originOnClose) {
        if (!self) return;
        if (FileBrowser_UI::HasFileBrowser) Drov::FileBrowserManager::HideBrowser();
        self->ShowGifPreviewAndSharePanel(newGifPath, "", originOnClose);
    };
    actions.m_OnSaveSingleFrame = [self](engine::Texture* frame, const std::string& folderName) {
        if (self) self->_SaveSingleFrame(frame, folderName);
    };
    return actions;
}

// Only a Texture2D can be saved: the cast gives null for a null frame and for other kinds of
// texture, and both end in the warning. The picture is written later, once the storage permission
// has been answered.
void AppManager_ColorPicker::_SaveSingleFrame(engine::Texture* frame, const std::string& folderName) {
    auto* picture = dynamic_cast<engine::Texture2D*>(frame);
    CommonPermissionHandler* permissions = CommonPermissionHandler::Instance();
    if (!picture || !permissions) {
        engine::Debug::LogWarning("[AppManager_ColorPicker] The frame on show cannot be saved");
        return;
    }
    engine::Ref<engine::Texture2D> kept(picture);
    permissions->RequestExternalSDPermission(
        true,
        [kept, folderName](Medialoom::Permission answer) {
            // The frame may have been destroyed while the user was answering, so the reference is
            // tested again along with the answer.
            if (answer != Medialoom::Permission::Granted || !kept) return;
            Common::SaveImageToNativeGallery(kept.Get(), folderName, DPlayerPref::LumoraSaveImageFormat() != 0);
        },
        true);
}

// Every write to the bar goes through here. The fallback is stored, not just returned, and the
// result can still be null when the screen has no default bar, so callers check it.
engine::Image* AppManager_ColorPicker::_GifBar() {
    // A preview that has gone took its progress image with it; the screen's own bar is back then.
    if (!m_GifTimerImage) m_GifTimerImage = m_DefaultGifProgreeBarImage;
    return m_GifTimerImage.Get();
}

void AppManager_ColorPicker::UpdateGifProgress(float progress) {
    engine::Image* bar = _GifBar();
    // The fill amount is set only on an image of the Filled type; a bar of another type keeps its
    // look.
    if (bar && bar->type() == engine::ImageType::Filled) bar->fillAmount(progress);
}

void AppManager_ColorPicker::SetGifProgressColor(engine::Color color) {
    engine::Image* bar = _GifBar();
    if (!bar) return;
    bar->color(color);
    // Tweens may run on the image or on its object, so both are stopped. One left running could go
    // on changing the bar after the new colour is set.
    engine::TweenEngine::StopAll(bar);
    engine::TweenEngine::StopAll(bar->gameObject());
}

void AppManager_ColorPicker::SetGifProgressColor_Blue() { SetGifProgressColor(_GetColor(GifProgressColor::Blue)); }

void AppManager_ColorPicker::ResetGifProgress() {
    // The default bar has to come back first. Otherwise the two calls below would empty and whiten
    // the preview's image and leave the screen's own bar as it was.
    m_GifTimerImage = m_DefaultGifProgreeBarImage;
    UpdateGifProgress(0);
    SetGifProgressColor(_GetColor(GifProgressColor::White));
}

// Values below 1 only move the fill. A value of 1 or more also starts the delayed return to an
// empty white bar.
void AppManager_ColorPicker::OnLoadingGifProgress(float progress) {
    UpdateGifProgress(progress);
    if (progress >= 1) _OnLoadingComplete();
}

void AppManager_ColorPicker::OnLoadingGifComplete() { _OnLoadingComplete(); }

// Leaves the full bar visible for kLoadingCompleteWait before clearing it. Unlike ResetGifProgress
// it does not switch images, so it clears whichever bar is current when the wait ends.
void AppManager_ColorPicker::_OnLoadingComplete() {
    engine::Ref<AppManager_ColorPicker> self(this);
    DrovDemoAnimation::Wait(kLoadingCompleteWait, [self] {
        if (!self) return;
        self->UpdateGifProgress(0);
        self->SetGifProgressColor(_GetColor(GifProgressColor::White));
    });
}

// A null image is accepted: the next use through _GifBar falls back to the default bar.
void AppManager_ColorPicker::ChangeGifProgressBarImage(engine::Image* progressBar) { m_GifTimerImage = progressBar; }

void AppManager_ColorPicker::SetDefaultGifProgressBarImage() { m_GifTimerImage = m_DefaultGifProgreeBarImage; }

void AppManager_ColorPicker::ShowLoopkitControlPanel() {
    engine::Transform* container = componentContainerT.Get();
    auto* dialog = PrefabLoader::Load<LumoraLoopkitControlPanel>(
        PrefabLoader::ID::LumoraGif_Panel_Prefab, container,
        container ? container->position() : engine::Vector3::zero(),
        container ? container->rotation() : engine::Quaternion::identity());
    if (!dialog) {
        engine::Debug::LogError("[AppManager_ColorPicker] The quick-record dialog's template is missing");
        return;
    }
    PrefabLoader::SetRectTransform(dialog->gameObject());
    _loopkitPanel = dialog;
    dialog->Setup();
}

// Settings go to the recorder before it starts. The bar then turns light yellow, both touch flags
// go up and the mini menu appears. That menu leads on to _DiscardRecord or _StopAndSaveRecord.
void AppManager_ColorPicker::StartRecordGif(float time, int fps) {
    LoopkitManager& recorder = LoopkitManager::Instance();
    recorder.SetRecordSettings(true, kQuickRecordWidth, kQuickRecordWidth, time, fps, kQuickRecordLoop,
                               kQuickRecordQuality);
    engine::Ref<AppManager_ColorPicker> self(this);
    // The recording is kept after its file is saved: the preview plays its frames, and closing
    // the preview clears it.
    recorder.StartRecord(
        [self](float progress) {
            if (self) self->UpdateGifProgress(progress);
        },
        [self] {
            if (!self) return;
            std::string text = Locale::t("LABEL_2");
            const std::string seconds = Common::NumToFloatString(LoopkitManager::Instance().m_Duration, "G");
            // "@num1" is 5 characters long, hence the 5 in replace. The search resumes behind the
            // inserted number, so the loop ends whatever was inserted: a match at 10 replaced by
            // "3" continues from 11.
            for (std::size_t at = text.find("@num1"); at != std::string::npos; at = text.find("@num1", at + seconds.size()))
                text.replace(at, 5, seconds);
            engine::Image* bar = self->_GifBar();
            DBubbleMessage::ShowBubble(text, bar ? bar->transform() : self->transform(), kDurationBubbleTime,
                                       kBubbleWidth, kDurationBubbleOffset, true);
        },
        false);
    SetGifProgressColor(_GetColor(GifProgressColor::LightYellow));
    if (TouchManager* router = TouchManager::Instance()) {
        // The two flags end at different times: recording drops as soon as the user stops, while
        // processing stays up until the file is saved, the save fails or the recording is
        // discarded.
        router->IsGIFRecording(true);
        router->IsGIFProcessing(true);
    }
    ShowGIFMiniMenu(true);
}

// Repeated calls are harmless to the menu: showing it while it exists and hiding it while there is
// none both do nothing.
void AppManager_ColorPicker::ShowGIFMiniMenu(bool isShow) {
    if (isShow && !_gifMiniMenu) {
        GifMiniMenu* menu = GifMiniMenu::Create(m_GifRecordSliderGO ? m_GifRecordSliderGO->transform() : transform());
        if (!menu) {
            engine::Debug::LogError("[AppManager_ColorPicker] The GIF mini menu's template is missing");
            return;
        }
        _gifMiniMenu = menu;
        engine::Ref<AppManager_ColorPicker> self(this);
        menu->Setup(
            kMiniMenuOffset,
            [self] {
                if (self) self->_DiscardRecord();
            },
            [self] {
                if (self) self->_StopAndSaveRecord();
            });
        menu->FollowParentSlider(0, kMiniMenuOffset, 0);
    } else if (!isShow && _gifMiniMenu) {
        _gifMiniMenu->Exit();
        // Clearing the reference lets the next show build a fresh menu and not mistake the leaving
        // one for an open one.
        _gifMiniMenu = nullptr;
    }
}

// Stops before clearing, so the recorder is not emptied while it is still recording. No file is
// written, so both flags drop here at once.
void AppManager_ColorPicker::_DiscardRecord() {
    LoopkitManager& recorder = LoopkitManager::Instance();
    recorder.StopRecord();
    recorder.Clear();
    ResetGifProgress();
    if (TouchManager* router = TouchManager::Instance()) {
        router->IsGIFRecording(false);
        router->IsGIFProcessing(false);
    }
    ShowGIFMiniMenu(false);
}

void AppManager_ColorPicker::_StopAndSaveRecord() {
    TouchManager* router = TouchManager::Instance();
    // The bubble appears at the UI element last hit, normally the button just pressed, or at the
    // screen itself when there is none.
    engine::GameObject* hit = router ? router->HitUITarget.Get() : nullptr;
    DBubbleMessage::ShowBubble(Locale::t("LABEL_20"), hit ? hit->transform() : transform(), kSavingBubbleTime,
                               kBubbleWidth, kSavingBubbleOffset, true);
    engine::Ref<AppManager_ColorPicker> self(this);
    LoopkitManager::Instance().StopAndSaveRecord(
        [self] {
            if (!self) return;
            self->UpdateGifProgress(0);
            // Red marks the second phase: the bar restarts from 0 and now counts the progress of
            // the saving, after the light yellow of the recording.
            self->SetGifProgressColor(_GetColor(GifProgressColor::Red));
        },
        [self](int, float progress) {
            if (self) self->UpdateGifProgress(progress);
        },
        [self](int, const std::string& path) {
            if (!self) return;
            self->ShowGifPreviewAndSharePanel(path, LumoraLoopkitPreviewSharePanel::kManagerName, [self] {
                if (self) self->ResetGifProgress();
            });
            // Opening the preview moved the bar to the panel's image, which leaves the screen's
            // own bar red and filled. This timed reset switches back to the default bar and clears
            // it without waiting for the preview to close.
            DrovDemoAnimation::Wait(kQuickRecordResetWait, [self] {
                if (self) self->ResetGifProgress();
            });
            self->ShowGIFMiniMenu(false);
            if (TouchManager* router = TouchManager::Instance()) router->IsGIFProcessing(false);
        },
        "",
        [self](const std::string&) {
            if (self) self->_OnQuickRecordFailed();
        });
    if (router) {
        // The recording is over but its file is not done, so only the recording flag drops. The
        // saved and failed callbacks lower the processing flag.
        router->IsGIFRecording(false);
        router->IsGIFProcessing(true);
    }
}

void AppManager_ColorPicker::_OnQuickRecordFailed() {
    // Nothing was saved: the recording goes, and the screen is back to idle with a word why.
    LoopkitManager::Instance().Clear();
    ShowGIFMiniMenu(false);
    ResetGifProgress();
    if (TouchManager* router = TouchManager::Instance()) router->IsGIFProcessing(false);
    // The bar is fetched after the reset, so the bubble is placed at the screen's own bar.
    engine::Image* bar = _GifBar();
    DBubbleMessage::ShowBubble(Locale::t("LABEL_GifNotSaved"), bar ? bar->transform() : transform(), kSavingBubbleTime,
                               kBubbleWidth, kSavingBubbleOffset, true);
}

// Estimates the memory of a recording in MiB as frames times bytes per frame. A 360 by 640 frame
// has 921600 bytes, of which 0.1536 is about 141558; 10 frames a second for 3 seconds then give
// about 4.05.
float AppManager_ColorPicker::GifEstimatedMemoryUse(float duration) {
    LoopkitManager& recorder = LoopkitManager::Instance();
    // This also updates the recorder's own height, not just the estimate. At an aspect of 0.5625,
    // 360 wide becomes 640 high. Without a main camera, or with an aspect of 0 that cannot be
    // divided by, the stored height is used.
    if (recorder.m_AutoAspect)
        if (engine::Camera* camera = engine::Camera::main(); camera && camera->aspect() > 0)
            recorder.m_Height = static_cast<int>(std::nearbyint(static_cast<float>(recorder.m_Width) / camera->aspect()));
    const int frameBytes = recorder.m_Width * recorder.m_Height * 4;
    return static_cast<float>(recorder.m_Fps) * duration * (static_cast<float>(frameBytes) * kFrameMemoryShare) *
           (1.0f / 1048576.0f);
}
