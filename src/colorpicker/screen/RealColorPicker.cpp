/*
 * Runs the colour-pick screen from its cover to the use of a stored sample. Start lays the cover
 * and begins StartUp, which wires panel, bar and camera, waits, and asks for the camera
 * permission; either answer leads on to _ShowColorPicker. From then on the bar's buttons and
 * sliders act on two shared objects, the current panel and the camera wrapper. The gallery leads
 * through _ConfirmToUseColorSample to _UseColorSample, which hands the image to the panel.
 * Listeners that need the screen hold a Ref to it and test it first, since they can run after it
 * is gone.
 */
#include "colorpicker/screen/RealColorPicker.h"

#include <optional>

#include "colorpicker/ColorSampleName.h"
#include "colorpicker/PickerRectComponent.h"
#include "colorpicker/screen/ColorPickCover.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/input/TextClipboard.h"
#include "foundation/CSVManager.h"
#include "foundation/Common.h"
#include "foundation/DPlayerPref.h"
#include "foundation/Locale.h"
#include "media/CommonPathName.h"
#include "media/gallery/FileBrowserManager.h"
#include "platform/UrlOpener.h"
#include "ui/AudioPlayer.h"
#include "ui/DBubbleMessage.h"
#include "ui/DDialog.h"
#include "ui/DDialogManager.h"

namespace {

// A missing part is passed over, so callers can hand in the content of an empty Ref.
void SetActive(engine::Component* component, bool on) {
    if (component) component->gameObject()->SetActive(on);
}

// The bubble of a copied hex text.
constexpr float kBubbleSeconds = 3;
constexpr int kBubbleWidth = 600;
constexpr int kBubbleOffset = 200;

const engine::Color kTorchOn{1, 0.92f, 0.016f, 1};
const engine::Color kTorchMissing{0.5f, 0.5f, 0.5f, 1};

}  // namespace

// The cover goes up before the routine begins, because SetLabelsReady and SetCameraReady only
// reach a cover that is already showing.
void RealColorPicker::Start() {
    if (ColorPickCover* cover = ColorPickCover::Current()) cover->Show(transform());
    StartRoutine(StartUp());
}

// Everything is wired before the wait, so an early press or camera event finds its listener. The
// permission is asked for after 2.1 seconds and the panel appears 1 second after the answer, thus
// 3.1 seconds in at the earliest.
engine::Routine RealColorPicker::StartUp() {
    engine::Ref<RealColorPicker> self(this);
    _GreetingCoverFlow();
    // The first panel is the current one. With an empty list the Ref stays empty, and the methods
    // that use it test for that.
    _CurrentColorPicker = m_ColorPickers.empty() ? engine::Ref<TintPicker>{} : m_ColorPickers.front();
    TintPicker* picker = _CurrentColorPicker.Get();
    if (picker) {
        picker->AddOnColorChangeCallback([self](engine::Color c) {
            if (self && self->m_Image_CurrentColor) self->m_Image_CurrentColor->color(c);
        });
        // The square's button hides the bar, and there are two ways back: a sample taken, here, or
        // the square's cancel button, below.
        picker->AddOnPickedSampleTextureCallback([self](engine::Texture2D*, engine::Color) {
            if (self) self->ShowTopBar(true);
        });
        if (PickerRectComponent* rect = picker->GetAddOn<PickerRectComponent>(); rect && rect->btn_Cancel) {
            rect->btn_Cancel->onClick().AddListener([self] {
                if (self) self->ShowTopBar(true);
            });
        }
        // Hidden until _ShowColorPicker, which runs once the permission is answered.
        picker->gameObject()->SetActive(false);
    }
    SetActive(m_Text_ShowValueMessage.Get(), false);

    // Ties a button to a method without arguments. A button the template left out is skipped.
    auto bind = [self](const engine::Ref<engine::Button>& button, void (RealColorPicker::*action)()) {
        if (button) button->onClick().AddListener([self, action] {
            if (self) (self.Get()->*action)();
        });
    };
    if (m_Btn_ColorSampleGallery) m_Btn_ColorSampleGallery->onClick().AddListener([self] {
        if (self) self->ShowColorSampleGallery(false);
    });
    bind(m_Btn_CopyHex, &RealColorPicker::CopyHex);
    // Hidden only once the square samples: a bar hidden while the panel is not shown would have
    // nothing to bring it back.
    if (m_Btn_PickerRect) m_Btn_PickerRect->onClick().AddListener([self] {
        if (self && self->_CurrentColorPicker && self->_CurrentColorPicker->IsRectPicking()) self->ShowTopBar(false);
    });
    bind(m_Btn_Camera, &RealColorPicker::SwitchCamera);
    bind(m_Btn_Torch, &RealColorPicker::SwitchTorch);
    bind(m_Btn_TkpIcon, &RealColorPicker::OpenWebPage);
    // Without a page to open the icon would lead nowhere.
    SetActive(m_Btn_TkpIcon.Get(), platform::UrlOpener::IsHttps(DPlayerPref::LumoraColorPickerPageURL()));

    // The start values are set before the listeners, so they are not sent to the camera.
    if (engine::Slider* exposure = m_Slider_CameraExposure.Get()) {
        exposure->value(0.5f);
        // The value passed in is ignored, as the handler reads it from the slider.
        exposure->onValueChanged().AddListener([self](float) {
            if (self) self->OnCameraExposureSliderChange(self->m_Slider_CameraExposure.Get());
        });
    }
    if (engine::Slider* zoom = m_Slider_CameraZoom.Get()) {
        zoom->value(0);
        zoom->onValueChanged().AddListener([self](float) {
            if (self) self->OnCameraZoomSliderChange(self->m_Slider_CameraZoom.Get());
        });
    }
    if (m_DSlideButton_ChangePalette) m_DSlideButton_ChangePalette->SetOnSelectComplete([self](int index) {
        if (self) self->ChangePaletteTexture(index);
    });

    co_await engine::WaitForSeconds{kPermissionDelay};
    if (picker) {
        if (PickerRectComponent* rect = picker->GetAddOn<PickerRectComponent>(); rect && rect->txt_GuideMessage)
            rect->txt_GuideMessage->text(Locale::t("LABEL_22"));
    }
    // Both answers end in showing the panel, since colours can be picked without a camera. On a
    // grant the torch icon is painted by OnCameraStarted; on a refusal that call does not come, so
    // the icon is painted here.
    auto answered = [self](bool granted) {
        if (!self) return;
        if (granted && self->m_CamportWrapper) self->m_CamportWrapper->gameObject()->SetActive(true);
        // A refused camera never starts, so the notice hears now that no picture comes.
        if (!granted && self->m_CameraStatus) self->m_CameraStatus->OnCameraStarted(nullptr, false);
        if (!granted) self->PaintTorchIcon();
        self->_ShowColorPicker();
    };
    // A screen without a handler takes the path of a refusal, so that its panel still appears.
    if (m_CommonPermissionHandler) m_CommonPermissionHandler->RequestCameraPermission(true, answered);
    else answered(false);
}

void RealColorPicker::_GreetingCoverFlow() {
    engine::Ref<RealColorPicker> self(this);
    // Set while the camera's object is still off, before the permission answer can start it;
    // otherwise the first start could go unheard.
    if (m_CamportWrapper) m_CamportWrapper->OnStartedCallback = [self] {
        if (self) self->OnCameraStarted();
    };
    if (m_CamportWrapper) m_CamportWrapper->OnSetTorch = [self] {
        if (self) self->PaintTorchIcon();
    };
    CSVManager* configuration = CSVManager::Instance();
    configuration->SetOnDailyUpdateCheckingCallback([] {});
    // Captures nothing and looks up the cover when it runs, so it works even if the screen has
    // gone by then. The stored language is applied only now that the labels are there.
    configuration->SetOnLabelReadyCallback([] {
        if (ColorPickCover* cover = ColorPickCover::Current()) cover->SetLabelsReady();
        CSVManager::Instance()->SetLanguage(DPlayerPref::UserLanguage(), true);
    });
    // Comes after the callbacks, so that labels which are ready at once are still reported.
    configuration->Initialize();
}

void RealColorPicker::_ShowColorPicker() {
    engine::Ref<RealColorPicker> self(this);
    // The screen is passed as a parameter, not captured. This lambda is a temporary that dies at
    // the end of the statement, while a coroutine's parameters are copied into its frame and
    // outlive the wait. A capture would be read after its end.
    StartRoutine([](engine::Ref<RealColorPicker> screen) -> engine::Routine {
        co_await engine::WaitForSeconds{kShowPickerDelay};
        if (screen && screen->_CurrentColorPicker) screen->_CurrentColorPicker->gameObject()->SetActive(true);
    }(self));
}

void RealColorPicker::OnCameraStarted() {
    // Stands ahead of the early return, so the cover hears of the camera even when there is no
    // notice to tell.
    if (ColorPickCover* cover = ColorPickCover::Current()) cover->SetCameraReady();
    PaintTorchIcon();
    CamportWrapper* wrapper = m_CamportWrapper.Get();
    if (!wrapper || !m_CameraStatus) return;
    // Stays null when the active index lies outside the list, for instance -1, or 2 with two
    // cameras. The notice then gets no camera and false for the picture.
    std::shared_ptr<platform::CameraDevice> camera;
    if (wrapper->activeCameraIndex >= 0 && wrapper->activeCameraIndex < static_cast<int>(wrapper->cameras.size()))
        camera = wrapper->cameras[static_cast<std::size_t>(wrapper->activeCameraIndex)];
    m_CameraStatus->OnCameraStarted(camera, camera && camera->PreviewTexture());
}

void RealColorPicker::ShowTopBar(bool visible) {
    if (m_TopBarGO) m_TopBarGO->SetActive(visible);
}

// Looks at the first panel in the list, the same one StartUp makes current. Null when the list is
// empty or that panel is gone.
engine::Canvas* RealColorPicker::PanelCanvas() const {
    return m_ColorPickers.empty() || !m_ColorPickers.front() ? nullptr
                                                               : m_ColorPickers.front()->GetComponent<engine::Canvas>();
}

void RealColorPicker::ChangePaletteTexture(int index) {
    if (_CurrentColorPicker) _CurrentColorPicker->ChangePaletteColorTexture(index);
}

void RealColorPicker::OnCameraExposureSliderChange(engine::Slider* slider) {
    // The call wants a completion callback; nothing here waits for the result, so it is empty.
    if (m_CamportWrapper && slider) m_CamportWrapper->SetExposureBias(slider->value(), [] {});
}

void RealColorPicker::OnCameraZoomSliderChange(engine::Slider* slider) {
    if (m_CamportWrapper && slider) m_CamportWrapper->SetZoom(slider->value(), [] {});
}

void RealColorPicker::CopyHex() {
    const float now = engine::Time::time();
    // Limits copying to one per half second. After a copy at 10.0 the next time is 10.5: a press
    // at exactly 10.5 is still dropped, one at 10.6 goes through.
    if (now <= _NextCopyHexTime) return;
    _NextCopyHexTime = now + kCopyInterval;
    const std::string text =
        _CurrentColorPicker && _CurrentColorPicker->labelHexCode ? _CurrentColorPicker->labelHexCode->GetText(true) : "";
    engine::TextClipboard::Current()->SetText(text);
    // The bubble hangs on the copy button, or on the screen itself when there is no such button.
    DBubbleMessage::ShowBubble(Locale::t("LABEL_41") + " : " + text, m_Btn_CopyHex ? m_Btn_CopyHex->transform() : transform(),
                               kBubbleSeconds, kBubbleWidth, kBubbleOffset, true);
}

void RealColorPicker::SwitchCamera() {
    CamportWrapper* wrapper = m_CamportWrapper.Get();
    if (!wrapper) return;
    engine::GameObject* camera = wrapper->gameObject();
    // The object's own active flag is the camera's on and off state, with no second field to keep
    // in step. It is flipped first, so the wrapper starts running on an object that is already
    // active.
    camera->SetActive(!camera->activeSelf());
    if (camera->activeSelf()) {
        wrapper->StartRunning();
    } else {
        wrapper->StopRunning();
        // Stopped on purpose: not a camera that went missing.
        if (m_CameraStatus) m_CameraStatus->OnCameraStopped();
    }
}

void RealColorPicker::SwitchTorch() {
    CamportWrapper* wrapper = m_CamportWrapper.Get();
    if (!wrapper || !m_Btn_Torch) return;
    // A camera without a torch skips the switch but is still repainted, which turns the icon grey.
    if (wrapper->TorchSupported()) wrapper->SwitchTorch();
    PaintTorchIcon();
}

// Also when the camera starts or its torch changes: a camera without a torch shows grey from the
// start, not only once the button is pressed.
void RealColorPicker::PaintTorchIcon() {
    CamportWrapper* wrapper = m_CamportWrapper.Get();
    if (!wrapper || !m_Btn_Torch) return;
    // Index 0 is the button's own face and index 1 the lamp. With fewer than two images there is
    // no lamp to colour.
    const std::vector<engine::Image*> images = m_Btn_Torch->GetComponentsInChildren<engine::Image>(true);
    if (images.size() < 2) return;
    // Support is tested first, so grey wins even if the user's torch flag is still set.
    if (!wrapper->TorchSupported()) images[1]->color(kTorchMissing);
    else images[1]->color(wrapper->isTorchOnByUser ? kTorchOn : engine::Color::white());
}

void RealColorPicker::OpenWebPage() {
    const std::string url = DPlayerPref::LumoraColorPickerPageURL();
    // StartUp checked the address only once, to show or hide the icon. It is read afresh at each
    // press, so it is checked again.
    if (platform::UrlOpener::IsHttps(url)) platform::UrlOpener::Current()->Open(url);
}

// Lowers the panel to order 0 so that the gallery can cover it, and the callback given to
// ShowBrowser raises it to 10 again. Both ways of choosing a file end in _ConfirmToUseColorSample.
// The argument is not used.
void RealColorPicker::ShowColorSampleGallery(bool) {
    if (engine::Canvas* canvas = PanelCanvas()) canvas->sortingOrder(0);
    Drov::FileBrowserManager::SetupFileBrowser(kGalleryName, Common::CommonPathName::Instance().ColorSamplePath(),
                                               m_MainUICanvas.Get(), dynamic_cast<engine::RectTransform*>(transform()));
    if (FileBrowser_UI* ui = Drov::FileBrowserManager::m_UI()) ui->SetComponentOptions(false, true);
    engine::Ref<RealColorPicker> self(this);
    auto use = [self](FileBrowser_UI::ButtonType, const std::string& path) {
        if (self) self->_ConfirmToUseColorSample(path);
    };
    Drov::FileBrowserManager::ShowBrowser(
        kGalleryName, [](const std::string&) {},
        [self](const std::string&) {
            if (!self) return;
            if (engine::Canvas* canvas = self->PanelCanvas()) canvas->sortingOrder(kPanelSortingOrder);
        },
        use, [use](FileBrowser_UI::ButtonType type, const std::string& path, int) { use(type, path); },
        FileBrowser_UI::LenscoreContentType::ColorSample, -1);
}

// For a file name made of the prefix followed by "12_ff000080.jpg", the cuts leave "12_ff000080"
// and the result is "#ff000080". The caller treats the two failures differently: nothing means no
// sample and is passed over, while an empty text brings up a dialog.
std::optional<std::string> RealColorPicker::SampleHexOfPath(const std::string& filePath) {
    const std::string prefix = ColorSampleName::kPrefix;
    std::size_t at = filePath.find(prefix);
    if (at == std::string::npos) return std::nullopt;
    // The name starts after the first separator that the prefix follows.
    for (std::size_t slash = filePath.find('/'); slash != std::string::npos; slash = filePath.find('/', slash + 1)) {
        if (filePath.compare(slash + 1, prefix.size(), prefix) == 0) {
            at = slash + 1;
            break;
        }
    }
    std::string rest = filePath.substr(at);
    for (const std::string& cut : {std::string(".jpg"), prefix}) {
        // Searches from the start after each cut, because a cut can join a new match: ".j.jpgpg"
        // becomes ".jpg" and then nothing. The prefix must not be empty, since an empty text is
        // found every time and the loop would not end.
        for (std::size_t found = rest.find(cut); found != std::string::npos; found = rest.find(cut))
            rest.erase(found, cut.size());
    }
    // Only the first underscore divides, so "12_ff_00" would give "#ff_00".
    const std::size_t underscore = rest.find('_');
    if (underscore == std::string::npos) return std::string();
    return "#" + rest.substr(underscore + 1);
}

std::string RealColorPicker::SampleMessage(const std::string& hex) {
    // The channels are cut to whole numbers, not rounded. Alpha is left out of the brackets and
    // shows only in the hex text.
    const engine::Vector4 rgba = Common::HexToVector4(hex);
    return hex + " " + " (R" + std::to_string(static_cast<int>(rgba.x)) + " G" + std::to_string(static_cast<int>(rgba.y)) +
           " B" + std::to_string(static_cast<int>(rgba.z)) + ")";
}

void RealColorPicker::_ConfirmToUseColorSample(const std::string& filePath) {
    // One dialog at a time: a further choice while one is open is dropped before the sound plays.
    if (DDialogManager::HasDialogOfType<DDialog>()) return;
    AudioPlayer::Play("di");
    const std::optional<std::string> hex = SampleHexOfPath(filePath);
    if (!hex) return;
    DDialog* dialog = DDialog::Create(transform());
    if (!hex->empty()) {
        dialog->Setup(Locale::t("LABEL_40"), SampleMessage(*hex), engine::TextAnchor::UpperCenter);
        // The message is written in the sample's own colour, so the user sees it before accepting.
        if (dialog->labelMessage && dialog->labelMessage->title) dialog->labelMessage->title->color(Common::HexToColor(*hex));
        engine::Ref<RealColorPicker> self(this);
        // The path is copied into the listener, as the reference ends with this call and the
        // button is pressed later.
        dialog->AddButton(Locale::t("LABEL_Yes"), [self, filePath](DButton*) {
            if (self) self->_UseColorSample(filePath);
        });
        dialog->AddButton(Locale::t("LABEL_No"));
    } else {
        dialog->Setup("Invalid ColorSample!", "", engine::TextAnchor::UpperCenter);
        if (dialog->labelMessage && dialog->labelMessage->title) dialog->labelMessage->title->color(engine::Color::white());
        dialog->AddButton(Locale::t("LABEL_Ok"));
    }
    dialog->Show();
}

void RealColorPicker::_UseColorSample(const std::string& filePath) {
    engine::Ref<engine::Texture2D> texture = Common::GetImageByPath(filePath);
    TintPicker* picker = _CurrentColorPicker.Get();
    if (texture && picker) {
        // The panel keeps the sample it shows, as it keeps one it took itself.
        picker->_ClearPickedSampleTexture();
        // Set after the clear above, so that the clear meets the earlier sample and not the new
        // one.
        picker->readTex = texture;
        if (picker->displayReadPixel) {
            picker->displayReadPixel->texture(texture.Get());
            // Shows the whole image and not a part of it, with the pivot at its centre.
            picker->displayReadPixel->uvRect({0, 0, 1, 1});
            picker->displayReadPixel->rectTransform()->pivot({0.5f, 0.5f});
        }
        picker->SetColorWithTexture(texture.Get());
    }
    // Runs even when the image could not be loaded or there is no panel, so accepting a sample
    // closes the gallery either way.
    Drov::FileBrowserManager::HideBrowser();
}
