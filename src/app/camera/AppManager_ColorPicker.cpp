// The camera screen's manager: creation, start, the per-frame toast and tick, the dialogs after
// the start cover, sound switches, menus and visibility, settings and language.
#include "app/camera/AppManager_ColorPicker.h"

#include <algorithm>
#include <cstdio>
#include <random>

#include "camera/CameraStatusNotice.h"
#include "app/cover/StartGreetingCover.h"
#include "app/settings/LenscoreSettingPanel.h"
#include "app/settings/SettingPanelLinks.h"
#include "app/shell/SafeLink.h"
#include "camera/LenscoreManager.h"
#include "design/DFreeTransformHandler.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "foundation/CSVManager.h"
#include "foundation/Common.h"
#include "foundation/Config.h"
#include "foundation/Locale.h"
#include "foundation/ResourcesManager/PrefabLoader.h"
#include "foundation/UM_Wrapper.h"
#include "platform/camera/CameraDevice.h"
#include "media/CommonPathName.h"
#include "ui/DDialog.h"
#include "ui/DUIOrientation.h"
#include "ui/DrovDemoAnimation.h"
#include "ui/DrovDemoControl.h"
#include "ui/LanguagePanel.h"
#include "ui/SelfAnimation.h"
#include "ui/announce/Announcements.h"
#include "ui/PresetAnimation/CallbacksUpdater.h"
#include "ui/PresetAnimation/ImagePulses.h"
#include "ui/PresetAnimation/PresetAnimation.h"
#include "ui/iTouch.h"

using ResourcesManager::PrefabLoader;

namespace {

// Number of later starts before the rating dialog comes up. OnCoverReady takes one off at each
// start, and "next time" in the dialog sets it back to this value.
constexpr int kRatingCountdown = 10;
constexpr int kMinFavoriteGifSlots = 1000;
constexpr int kMinGifDisplayColumn = 5;
constexpr float kTipsDelay = 1;
constexpr const char* kMenuIconCallback = "dBtnMenuIcon_R";
constexpr const char* kSupportMailAddress = "support@drovane.com";

// A random identifier in the standard 36-character form (version 4).
std::string NewGuid() {
    // Two draws from the random device are joined into one 64-bit seed, the first in the upper
    // half.
    std::random_device source;
    std::mt19937_64 bits(((static_cast<std::uint64_t>(source()) << 32) ^ source()));
    std::uint64_t high = bits(), low = bits();
    // These masks fix the version and variant bits and leave the rest random. The third group
    // always starts with 4, and the fourth with 8, 9, a or b: a top digit of f, for example, is
    // cut to 3 and becomes b.
    high = (high & 0xFFFFFFFFFFFF0FFFull) | 0x4000ull;
    low = (low & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;
    // 32 hex digits, 4 hyphens and the closing zero make 37.
    char text[37];
    std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(high >> 32),
                  static_cast<unsigned>((high >> 16) & 0xFFFF), static_cast<unsigned>(high & 0xFFFF),
                  static_cast<unsigned>(low >> 48), static_cast<unsigned long long>(low & 0xFFFFFFFFFFFFull));
    return text;
}

}  // namespace

// Makes this object the current camera screen and sets up what the other parts read: the hooks,
// the folders, the setting panel's options and the stored user values. Nothing here touches the
// camera rig, which is first created from Start.
void AppManager_ColorPicker::Awake() {
    _instance = this;
    CameraScreenHooks::Install(this);
    GifCaptureScreen::Install(&_gifCaptureScreen);
    DPlayerPref::Lumora_CurrentScene(1);
    if (mainUICanvas)
        if (auto* scaler = mainUICanvas->GetComponent<engine::CanvasScaler>()) {
            // Kept as the setting panel's size for when its container has no rectangle of its own.
            // Without a scaler the members keep their earlier values.
            referenceScreenWidth_ = static_cast<int>(scaler->referenceResolution().x);
            referenceScreenHeight_ = static_cast<int>(scaler->referenceResolution().y);
        }
    // The banner follows the dialogs: creating one shows it and destroying one hides it. The
    // callbacks capture nothing, so they don't depend on this screen's lifetime.
    DDialog::OnCreateCallback = [] { UM_Wrapper::iShowBanner(0); };
    DDialog::OnDestroyCallback = [] { UM_Wrapper::iHideBanner(); };
    auto& paths = Common::CommonPathName::Instance();
    paths.GifFolderName = "";
    paths.GifGalleryDirectory = engine::Application::PersistentDataPath().string();
    // The error code overload keeps a failure to create the folder from throwing out of Awake.
    std::error_code ignored;
    std::filesystem::create_directories(paths.GifGalleryDirectory, ignored);
    paths.NativeGifFolderName = "Lumora GIF";
    paths.NativePhotoFolderName = "Lumora";
    LenscoreSettingPanel::HasUITheme = true;
    LenscoreSettingPanel::HasSaveEnergyOption = true;
    DFreeTransformHandler::ClearDictionaryOnAppStart();
    // The identifier and the first login time are written only when absent, so later starts keep
    // the values of the first one.
    if (DPlayerPref::USER_GUID().empty()) DPlayerPref::USER_GUID(NewGuid());
    if (DPlayerPref::USER_FIRST_LOGIN_TIME_STAMP() <= 0) DPlayerPref::USER_FIRST_LOGIN_TIME_STAMP(Common::TimeStampNow());
    // Raises a smaller stored number to the minimum and leaves a larger one alone: 200 becomes
    // 1000, 1500 stays.
    if (DPlayerPref::LumoraFavoriteGifSlotNum() < kMinFavoriteGifSlots)
        DPlayerPref::LumoraFavoriteGifSlotNum(kMinFavoriteGifSlots);
}

// Loads the configuration, creates the rig and wires the controls. The actions handed out here
// hold a checked reference, because their owners may call them after this screen is destroyed.
void AppManager_ColorPicker::Start() {
    engine::Ref<AppManager_ColorPicker> self(this);
    CSVManager* configuration = CSVManager::Instance();
    configuration->SetOnDailyUpdateCheckingCallback([self] {
        if (self) self->DailyLoginChecking();
    });
    // Set before the start-up, which reads the local labels at once and signals then.
    configuration->_onLabelReady = [self] {
        if (self) self->OnLabelsReady();
    };
    configuration->Initialize();
    // Zero or a negative value leaves the application's frame rate as it is.
    if (DefaultTargetFrameRate > 0) engine::Application::TargetFrameRate(DefaultTargetFrameRate);
    std::string unused;
    LenscoreSettingPanel::SetQualitySetting(DPlayerPref::LumoraQualitySetting(), unused);
    engine::Screen::sleepTimeout(engine::SleepTimeout::SystemSetting);
    DUIOrientation::SetEnable(true);

    // This first call creates the rig, with its callbacks and design layer. The result may be
    // null, so the steps below check for it.
    LenscoreManager* rig = lenscoreManager();
    if (m_iTouch && rig) {
        // Slot 0 must exist before the rig's main camera is written into it.
        if (m_iTouch->cameras.empty()) m_iTouch->cameras.resize(1);
        m_iTouch->cameras[0] = rig->m_MainCamera;
    }
    if (m_EditBarGO) m_EditBarGO->SetActive(false);
    if (text_EffectName) text_EffectName->transform()->parent()->gameObject()->SetActive(false);
    if (PresetAnimation::HeartBeat* pulse = PresetAnimation::GetHeartBeat()) {
        for (engine::Button* button : {btn_NextEffect.Get(), btn_PrevEffect.Get()})
            if (button) pulse->Start(button->GetComponent<engine::Image>());
    }
    if (dBtnMenu_Right && dBtnMenu_Right->m_MainButton) {
        // The updater calls this by name until OnDestroy removes it, so the icon is held by a
        // checked reference. The value goes to red, green and blue alike: 0.5 dims the icon to
        // half brightness at full opacity.
        engine::Ref<engine::Image> icon(dBtnMenu_Right->m_MainButton->GetComponent<engine::Image>());
        PresetAnimation::CallbacksUpdater::AddCallback(kMenuIconCallback, [icon](float f) {
            if (icon) icon->color({f, f, f, 1});
        });
    }
    // Update may tick many times before this moment, and CheckAdvertisement returns early until it
    // has passed.
    nextCheckAdTimestamp = Common::TimeStampNow() + kFirstSponsorCheckDelay;
    if (dbtn_Sponsor) {
        dbtn_Sponsor->SetBadgeEnable(false, false);
        dbtn_Sponsor->SetOnClickAction([self](DButton*) {
            if (self) self->ShowOfficialWebsiteDialog(false);
        });
    }
    LoadLastSavedPhotoThumbnail();
    _ResetCountDown();
    // The cover is switched on last, after the controls beneath it are wired. OnCoverReady then
    // picks the dialog that follows.
    if (startGreetingCover) {
        startGreetingCover->gameObject()->SetActive(true);
        startGreetingCover->SetOnReadyCallback([self] {
            if (self) self->OnCoverReady();
        });
    }
    SetupSoundToggles();
}

// Brings the stored sound settings into the members, the audio engine and the toggles. The members
// and the engine are set even when a toggle is missing.
void AppManager_ColorPicker::SetupSoundToggles() {
    engine::Ref<AppManager_ColorPicker> self(this);
    isSoundOn = DPlayerPref::LumoraIsSoundOn();
    engine::AudioEngine::mute(!isSoundOn);
    // Each toggle shows its value before its action is attached, so showing it switches nothing.
    if (dtog_Sound) {
        dtog_Sound->SetToggle(isSoundOn);
        dtog_Sound->onSwitchAudioId = "di";
        // SwitchSound flips the member and doesn't read the toggle, so the two must start out
        // equal, as SetToggle above makes them.
        dtog_Sound->SetOnValueChangedAction([self](DToggle*) {
            if (self) self->SwitchSound();
        });
    }
    isShutterSoundOn_ = DPlayerPref::LumoraIsShutterSoundOn();
    if (dtog_ShutterSound) {
        dtog_ShutterSound->SetToggle(isShutterSoundOn_);
        dtog_ShutterSound->onSwitchAudioId = "di";
        // Here the toggle's own value is passed on, so the member can't drift from what is shown.
        dtog_ShutterSound->SetOnValueChangedAction([self](DToggle* toggle) {
            if (self) self->SwitchShutterSound(toggle->IsOn());
        });
    }
}

// Releases the thumbnail and withdraws what Awake and Start registered under shared names.
void AppManager_ColorPicker::OnDestroy() {
    if (_lastThumbnailTexture) engine::Object::Destroy(_lastThumbnailTexture.Get());
    if (_lastThumbnailSprite) engine::Object::Destroy(_lastThumbnailSprite.Get());
    // The next camera screen registers its own blinking icon under the same name.
    PresetAnimation::CallbacksUpdater::RemoveCallback(kMenuIconCallback);
    // The hooks are cleared only while they still point here. If a newer camera screen has already
    // installed itself, clearing them would cut it off.
    if (CameraScreenHooks::Installed() && &CameraScreenHooks::Current() == this) CameraScreenHooks::Install(nullptr);
    if (GifCaptureScreen::Installed() && &GifCaptureScreen::Current() == &_gifCaptureScreen) GifCaptureScreen::Install(nullptr);
}

// Returns the rig, creating it on the first call. Creation is tried once: the flag is set before
// loading, so after a failed load later calls return null at once and log no second error.
LenscoreManager* AppManager_ColorPicker::lenscoreManager() {
    if (_lenscoreManager || _camManagerHasCreated) return _lenscoreManager.Get();
    _camManagerHasCreated = true;
    LenscoreManager* rig = PrefabLoader::Load<LenscoreManager>(PrefabLoader::ID::Lenscore_Prefab);
    if (!rig) {
        engine::Debug::LogError("[AppManager_ColorPicker] The camera rig's template is missing");
        return nullptr;
    }
    // Stored before Setup, so a call that comes back to this accessor during Setup gets the rig
    // and not null.
    _lenscoreManager = rig;
    rig->Setup();
    rig->transform()->SetParent(nullptr, false);
    rig->transform()->position({0, 0, 0});
    // The rig's canvases lie from its root's corner; a root of no size puts them over the screen.
    if (auto* root = dynamic_cast<engine::RectTransform*>(rig->transform())) root->sizeDelta({0, 0});
    engine::Ref<AppManager_ColorPicker> self(this);
    // The wrapper reports back through these callbacks. Each checks the reference first, since the
    // rig is a separate root object and isn't destroyed as a child of this screen.
    if (CamportWrapper* wrapper = rig->camportWrapper.Get()) {
        wrapper->photoCaptureType = CamportWrapper::PhotoCaptureMethod::CameraOnRenderImage;
        wrapper->OnStartedCallback = [self] {
            if (self) self->OnCameraStarted();
        };
        wrapper->OnSetScreenRatio = [self] {
            if (self) self->NextSaveResolutionRatio(false);
        };
        wrapper->OnSetFlashMode = [self] {
            if (self) self->UpdateFlashState();
        };
        wrapper->OnSetTorch = [self] {
            if (self) self->UpdateTorchState();
        };
    }
    if (m_EditBarGO && rig->m_ComponentCanvas) {
        // The edit bar's buttons are tapped there.
        engine::GameObject* layer = rig->m_ComponentCanvas->gameObject();
        // The layer may already have a raycaster, and a second one isn't added.
        if (!layer->GetComponent<engine::GraphicRaycaster>()) layer->AddComponent<engine::GraphicRaycaster>();
        m_EditBarGO->transform()->SetParent(rig->m_ComponentCanvas->transform(), false);
        if (auto* rect = dynamic_cast<engine::RectTransform*>(m_EditBarGO->transform()))
            rect->anchoredPosition({0, -20});
    }
    // Comes after the rig is stored and wired, as the design layer is built on it.
    SetupDesignLayer(*rig);
    return rig;
}

// Asking for the wrapper can create the rig as a side effect. Null means that either the rig or
// its wrapper is missing.
CamportWrapper* AppManager_ColorPicker::camportWrapper() {
    LenscoreManager* rig = lenscoreManager();
    return rig ? rig->camportWrapper.Get() : nullptr;
}

// Reads the x scale alone, which stands for the whole canvas as long as it is scaled evenly.
// Without a canvas the factor is 1, so callers can multiply or divide by it.
float AppManager_ColorPicker::MainCanvasScale() const {
    return mainUICanvas ? mainUICanvas->transform()->localScale().x : 1;
}

// Tells the cover that the device part is ready, as OnLabelsReady does for the texts, and then
// brings the label, status, flash and torch displays in line with the camera now active.
void AppManager_ColorPicker::OnCameraStarted() {
    if (StartGreetingCover* cover = StartGreetingCover::Instance()) {
        cover->deviceComponentReady = true;
        cover->CheckReadyToStart();
    }
    CamportWrapper* wrapper = camportWrapper();
    if (text_Camera && wrapper) text_Camera->text(wrapper->GetCameraFacingLabel());
    ShowCameraStatus();
    UpdateFlashState();
    UpdateTorchState();
}

void AppManager_ColorPicker::ShowCameraStatus() {
    CamportWrapper* wrapper = camportWrapper();
    std::shared_ptr<platform::CameraDevice> camera;
    // The index is checked against the list at both ends before the cast. With -1, or an index
    // past the end, the camera stays null and counts as not live.
    if (wrapper && wrapper->activeCameraIndex >= 0 &&
        wrapper->activeCameraIndex < static_cast<int>(wrapper->cameras.size()))
        camera = wrapper->cameras[static_cast<std::size_t>(wrapper->activeCameraIndex)];
    const bool live = camera && camera->PreviewTexture();
    // The rig's preview waits in black until a picture comes.
    if (live && _lenscoreManager && _lenscoreManager->m_Preview) _lenscoreManager->m_Preview->color(engine::Color::white());
    // Called in the failing case too, with a null camera or live set to false, so the notice can
    // react to a missing picture.
    if (m_CameraStatus) m_CameraStatus->OnCameraStarted(camera, live);
}

void AppManager_ColorPicker::OnLabelsReady() {
    if (StartGreetingCover* cover = StartGreetingCover::Instance()) {
        cover->localeReady = true;
        cover->CheckReadyToStart();
    }
    // Applies the user's stored language once the labels are there to be read.
    CSVManager::Instance()->SetLanguage(DPlayerPref::UserLanguage(), true);
}

// Shows one of three things once the cover leaves: thanks on a first install, tips on an ordinary
// start, or the rating dialog after an update or when the countdown has reached zero. Each path
// sets shownCoverReadyDialog when it ends, which the daily login waits for.
void AppManager_ColorPicker::OnCoverReady() {
    if (m_CameraStatus) m_CameraStatus->OnCoverLeaving();
    if (dBtnMenu_Left) dBtnMenu_Left->m_MenuInOutAudioId = "di";
    // Counts down before the test further on, so a stored 1 becomes 0 and brings up the rating
    // dialog in this same start. A stored -1 is neither counted nor equal to 0, so it keeps the
    // dialog away until an update.
    if (DPlayerPref::LumoraAskRatingCD() > 0) DPlayerPref::LumoraAskRatingCD(DPlayerPref::LumoraAskRatingCD() - 1);
    engine::Ref<AppManager_ColorPicker> self(this);
    CSVManager* configuration = CSVManager::Instance();
    if (configuration->FirstInstall) {
        // Overwrites the step above, so a new user gets the full ten starts.
        DPlayerPref::LumoraAskRatingCD(kRatingCountdown);
        DDialog* dialog = DDialog::Create(transform());
        const bool english = DPlayerPref::UserLanguage() == DPlayerPref::Language::ENG;
        dialog->Setup(Locale::t("LABEL_ThankYou"), Locale::t("LABEL_79"),
                      english ? engine::TextAnchor::UpperLeft : engine::TextAnchor::UpperCenter);
        dialog->AddButton(Locale::t("LABEL_WooYeah"));
        dialog->SetOnCloseAction([self] {
            if (self) self->shownCoverReadyDialog = true;
        });
        dialog->Show();
        return;
    }
    if (!configuration->FirstLoginAfterUpdate && DPlayerPref::LumoraAskRatingCD() != 0) {
        // The screen may go away during the delay, so the reference is checked when the wait ends
        // and again when the tips close.
        DrovDemoAnimation::Wait(kTipsDelay, [self] {
            if (!self) return;
            Announcements::ShowTips(*CSVManager::Instance(), "", [self] {
                if (self) self->shownCoverReadyDialog = true;
            });
        });
        return;
    }
    ShowRatingDialog(configuration->FirstLoginAfterUpdate);
}

// The buttons record the answer in the countdown: -1 stops the asking, and kRatingCountdown puts
// it off by ten starts. After an update the LABEL_119 button is left out.
void AppManager_ColorPicker::ShowRatingDialog(bool afterUpdate) {
    engine::Ref<AppManager_ColorPicker> self(this);
    DDialog* dialog = DDialog::Create(transform());
    dialog->Setup("Lumora", Locale::t("LABEL_80"), engine::TextAnchor::UpperLeft);
    if (!afterUpdate) dialog->AddButton(Locale::t("LABEL_119"), [](DButton*) { DPlayerPref::LumoraAskRatingCD(-1); });
    dialog->AddButton(Locale::t("LABEL_NextTime"), [](DButton*) { DPlayerPref::LumoraAskRatingCD(kRatingCountdown); });
    dialog->AddButton(Locale::t("LABEL_Go"), [](DButton*) {
        DPlayerPref::LumoraAskRatingCD(-1);
        SafeLink::Open(SafeLink::StorePageUrl());
    });
    // Set on close and not in the buttons, so the daily login is released whichever button was
    // used.
    dialog->SetOnCloseAction([self] {
        if (self) self->shownCoverReadyDialog = true;
    });
    dialog->Show();
}

void AppManager_ColorPicker::DailyLoginChecking() {
    isDailyFirstLogin = true;
    engine::Ref<AppManager_ColorPicker> self(this);
    // The loop has to stop itself from inside its own callback, but its handle exists only once
    // WaitFrames has returned. The shared holder is captured empty and filled by the assignment,
    // hence the check before use.
    auto control = std::make_shared<DrovDemoAnimation::Control>();
    *control = DrovDemoAnimation::WaitFrames(
        1,
        [self, control] {
            // Tries again after each one-frame wait until the dialog after the cover has been
            // closed, so the two never overlap.
            if (!self || !self->shownCoverReadyDialog) return;
            // Killed before showing, so the daily login opens once.
            if (*control) (*control)->m_State = DrovDemoControl::State::Kill;
            self->ShowDailyLogin();
        },
        DrovDemoAnimation::LoopType::Loop);
}

// Runs the toast every frame and the slower checks once per kTickInterval. It uses the stored rig
// and not the accessor, so a tick never creates one.
void AppManager_ColorPicker::Update() {
    T = engine::Time::time();
    RunValueToast(engine::Time::deltaTime());
    if (T > _nextCheckTime) {
        _nextCheckTime = T + kTickInterval;
        CheckAdvertisement();
        if (_lenscoreManager) _lenscoreManager->SetCreditInfoSize();
    }
}

// Shows the value text while _showValueTimeFlag, in seconds, runs down, and fades it over the last
// second. A flag of 1.02 less a frame of 0.03 gives 0.99, which starts the fade at that opacity.
void AppManager_ColorPicker::RunValueToast(float deltaTime) {
    if (!text_ShowValue) return;
    engine::GameObject* toast = text_ShowValue->gameObject();
    if (_showValueTimeFlag > 0) {
        if (!toast->activeSelf()) {
            toast->SetActive(true);
            engine::Color c = text_ShowValue->color();
            text_ShowValue->color({c.r, c.g, c.b, 1});
        }
        // Only the z angle is replaced, turning the text upright for the way the device is held.
        const engine::Vector3 e = toast->transform()->localEulerAngles();
        toast->transform()->localEulerAngles(
            {e.x, e.y, DUIOrientation::DeviceOrientationToAngle(engine::Screen::deviceOrientation())});
        _showValueTimeFlag -= deltaTime;
        engine::Color c = text_ShowValue->color();
        if (_showValueTimeFlag < 1) {
            // A pending effect is applied when the time left first drops below one second, and
            // clearing the flag makes that happen once. Renewing the time earlier puts it off, so
            // quick changes end in a single switch.
            if (_settingEffect) {
                _settingEffect = false;
                if (_lenscoreManager) _lenscoreManager->SetCurrentEffect();
            }
            // The time left serves as the opacity. The last step may take it below zero, which the
            // clamp turns into 0.
            text_ShowValue->color({c.r, c.g, c.b, std::clamp(_showValueTimeFlag, 0.0f, 1.0f)});
        } else if (c.a < 1) {
            // Reached when the time was renewed during a fade, which leaves the text half
            // transparent.
            text_ShowValue->color({c.r, c.g, c.b, 1});
        }
    }
    // Tested after the countdown, so the toast is hidden in the same frame in which its time runs
    // out.
    if (_showValueTimeFlag <= 0 && toast->activeSelf()) toast->SetActive(false);
}

// Called on every tick, but does its work only when the timestamp is due. The next time counts
// from now and not from the missed one, so a long pause leads to one check, not a series.
void AppManager_ColorPicker::CheckAdvertisement() {
    const int now = Common::TimeStampNow();
    if (now < nextCheckAdTimestamp) return;
    nextCheckAdTimestamp = now + checkAdInterval;
    // No advertisement is ever ready; the button stays the website button without a badge.
    (void)UM_Wrapper::IsReady_Interstitial();
    engine::Ref<AppManager_ColorPicker> self(this);
    if (dbtn_Sponsor) {
        dbtn_Sponsor->SetBadgeEnable(false, false);
        dbtn_Sponsor->SetOnClickAction([self](DButton*) {
            if (self) self->ShowOfficialWebsiteDialog(false);
        });
    }
    UM_Wrapper::iLoadInterstitialAd();
}

// Offers the details form with the version and store page, or the short form with support mail.
// The button actions capture nothing, so they work even if this screen is gone before a tap.
void AppManager_ColorPicker::ShowOfficialWebsiteDialog(bool showDetails) {
    DDialog* dialog = DDialog::Create(transform());
    if (showDetails) {
        dialog->Setup(Locale::t("LABEL_10"),
                      Locale::t("LABEL_12") + "\n\nLumora v" + engine::Application::Version() + "\n" + Locale::t("LABEL_31"),
                      engine::TextAnchor::UpperLeft);
        dialog->AddButton(Locale::t("LABEL_Visit"), [](DButton*) { SafeLink::Open(SafeLink::MainPageUrl()); });
        dialog->AddButton(Locale::t("LABEL_11"), [](DButton*) { SafeLink::Open(SafeLink::StorePageUrl()); });
    } else {
        dialog->Setup(Locale::t("LABEL_9"), Locale::t("LABEL_13"), engine::TextAnchor::UpperLeft);
        dialog->AddButton(Locale::t("LABEL_Visit"), [](DButton*) { SafeLink::Open(SafeLink::MainPageUrl()); });
        dialog->AddButton(Locale::t("LABEL_72"),
                          [](DButton*) { Common::SendEmailUsingOpenUrl(kSupportMailAddress, "Support: Lumora"); });
    }
    dialog->AddButton(Locale::t("LABEL_Back"));
    dialog->Show();
}

// Flips the member first, then applies and stores it, so the engine and the preference take the
// same new value. Mute is the inverse of sound on.
void AppManager_ColorPicker::SwitchSound() {
    isSoundOn = !isSoundOn;
    engine::AudioEngine::mute(!isSoundOn);
    DPlayerPref::LumoraIsSoundOn(isSoundOn);
}

// Keeps and stores the value but mutes nothing.
void AppManager_ColorPicker::SwitchShutterSound(bool isOn) {
    isShutterSoundOn_ = isOn;
    DPlayerPref::LumoraIsShutterSoundOn(isOn);
}

void AppManager_ColorPicker::SwitchButtonMenu(bool isShowButtons) {
    if (!dBtnMenu_Left) return;
    if (isShowButtons) dBtnMenu_Left->ShowButtons();
    else dBtnMenu_Left->HideButtons();
}

// Does nothing unless chroma keying has started. The slider comes in only if the left menu is
// really showing, while a menu going out takes it along in any case.
void AppManager_ColorPicker::OnButtonMenuSwitch_Left(bool isOnMenuIn) {
    // The chroma slider rides with the left menu while keying.
    if (!_lenscoreManager || !_lenscoreManager->chromaKeyingStarted || !m_ChromaSliderSelfAnim) return;
    if (!isOnMenuIn) m_ChromaSliderSelfAnim->StartAnimationRevert(0);
    else if (dBtnMenu_Left && dBtnMenu_Left->IsShow) m_ChromaSliderSelfAnim->StartAnimation(0.3f);
}

// Hiding switches off all eight parts, whatever their state. Showing brings back only those that
// fit the present state, so the two branches aren't mirror images.
void AppManager_ColorPicker::SetCameraUIVisible(bool showUI) {
    auto show = [](engine::GameObject* object, bool visible) {
        if (object) object->SetActive(visible);
    };
    auto parentOf = [](engine::Button* button) -> engine::GameObject* {
        return button ? button->transform()->parent()->gameObject() : nullptr;
    };
    engine::GameObject* effectTop = slider_Effect_Top ? slider_Effect_Top->gameObject() : nullptr;
    engine::GameObject* leftMenu = dBtnMenu_Left ? dBtnMenu_Left->gameObject() : nullptr;
    if (showUI) {
        // While a taken photo is on screen, the edit bar takes the place of the left menu and the
        // major container.
        if (_isTakePhoto) {
            show(m_EditBarGO.Get(), true);
        } else {
            show(leftMenu, true);
            show(majorUIContainer.Get(), true);
        }
        show(m_TakePhotoGO.Get(), true);
        show(displayRegionMaskContainer.Get(), true);
        // The arrows' parent objects are switched, not the buttons themselves. They and the top
        // slider stay hidden while effects are off.
        show(parentOf(btn_PrevEffect.Get()), effectEnabled);
        show(parentOf(btn_NextEffect.Get()), effectEnabled);
        show(effectTop, effectEnabled);
    } else {
        // Some entries may be null when a reference isn't set, and show skips those.
        for (engine::GameObject* object : {majorUIContainer.Get(), m_TakePhotoGO.Get(), leftMenu,
                                           displayRegionMaskContainer.Get(), parentOf(btn_PrevEffect.Get()),
                                           parentOf(btn_NextEffect.Get()), effectTop, m_EditBarGO.Get()})
            show(object, false);
    }
    if (!_isTakePhoto && _lenscoreManager) _lenscoreManager->SetCreditInfo("", showUI);
    DUIOrientation::TweenUIOrientation(engine::DeviceOrientation::Portrait, engine::Screen::deviceOrientation());
}

void AppManager_ColorPicker::ShowSettingPanel() {
    // Read before the panel opens, so the closing step can tell whether the user changed the
    // column count.
    const int columnsBefore = DPlayerPref::LumoraGifDisplayColumn();
    LenscoreSettingPanel* panel = LenscoreSettingPanel::Create(componentContainerT.Get());
    if (!panel) return;
    // The reference size serves as a fallback and is replaced by the container's real size when
    // that has a rectangle.
    engine::Vector2 size{static_cast<float>(referenceScreenWidth_), static_cast<float>(referenceScreenHeight_)};
    if (auto* rect = dynamic_cast<engine::RectTransform*>(componentContainerT.Get())) size = rect->rect().size();
    engine::Ref<AppManager_ColorPicker> self(this);
    panel->OnThemeChanged = [self] {
        if (!self) return;
        self->UpdateFlashState();
        self->UpdateTorchState();
    };
    panel->OnQualitySettingChanged = [self](int quality) {
        // A null wrapper covers both a destroyed screen and a missing rig, so one test is enough.
        if (CamportWrapper* wrapper = self ? self->camportWrapper() : nullptr) wrapper->SetPreviewQuality(quality, 1);
    };
    // Placed after the null check on the panel: the toolbar is brought back by the callback given
    // to Setup, which would never run without a panel.
    HideDesignToolbar();
    SettingPanelLinks::Fill(*panel, engine::Application::ProductName());
    panel->Setup(size, kMinGifDisplayColumn, [self, columnsBefore] {
        if (!self) return;
        const bool changed = DPlayerPref::LumoraGifDisplayColumn() != columnsBefore;
        // The flag is raised on a change and not cleared here otherwise, so an earlier change that
        // is still waiting isn't lost.
        if (changed) self->_gifToolbarColumnValueChanged = true;
        if (self->_lenscoreManager) self->_lenscoreManager->SetCreditInfo("", true);
        ShowDesignToolbar();
    });
}

void AppManager_ColorPicker::ChangeLanguage() {
    // Without a panel to show, the call simply does nothing.
    if (LanguagePanel* panel = LanguagePanel::Create(transform())) panel->Setup();
}

