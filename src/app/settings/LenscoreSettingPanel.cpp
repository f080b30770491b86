/*
 * Runs the settings panel from its creation to its destruction and writes the user's choices to
 * the stored preferences. Create loads the prefab, and Setup must follow: it computes the slide
 * positions, selects the stored choices and calls Show. Hide slides the panel out, and its end
 * calls the close callback and destroys the object. Control handlers save at once, so closing has
 * nothing left to store. Frame-rate choices also go to DDialogManager, whose static state is
 * shared with all dialogs.
 */
#include "app/settings/LenscoreSettingPanel.h"

#include <algorithm>

#include "app/about/AboutDrovane.h"
#include "app/settings/SystemInfoText.h"
#include "app/shell/SafeLink.h"
#include "app/themes/LenscoreUIThemes.h"
#include "engine/core/GameObject.h"
#include "foundation/CSVManager.h"
#include "foundation/Common.h"
#include "foundation/Config.h"
#include "foundation/DPlayerPref.h"
#include "foundation/Locale.h"
#include "foundation/ResourcesManager/PrefabLoader.h"
#include "foundation/UM_Wrapper.h"
#include "ui/DBubbleMessage.h"
#include "ui/DDialog.h"
#include "ui/DDialogManager.h"
#include "ui/LanguagePanel.h"
#include "ui/Tween.h"

using ResourcesManager::PrefabLoader;

namespace {

// Frame rates of every quality level: without dialogs and while one is open.
constexpr int kQualityFrameRate = 60;
constexpr int kQualityLowerFrameRate = 30;
// The quality toast beside the panel.
constexpr float kQualityToastTime = 3;
constexpr int kQualityToastWidth = 500;

std::string YesNo(bool on) { return Locale::t(on ? "LABEL_Yes" : "LABEL_No"); }

}  // namespace

LenscoreSettingPanel* LenscoreSettingPanel::Create(engine::Transform* parent) {
    auto* panel = PrefabLoader::Load<LenscoreSettingPanel>(PrefabLoader::ID::Lenscore_SettingPanel_Prefab);
    if (!panel) return nullptr;
    engine::Transform* t = panel->transform();
    // The new parent may bring its own scale and rotation, so the transform is reset after
    // parenting and not before.
    t->SetParent(parent, true);
    t->rotation(parent ? parent->rotation() : engine::Quaternion::identity());
    t->localScale(engine::Vector3::one());
    t->localPosition(engine::Vector3::zero());
    PrefabLoader::SetRectTransform(panel->gameObject());
    return panel;
}

void LenscoreSettingPanel::Setup(engine::Vector2 referenceCanvasSize, int minGifDisplayColumn,
                                 std::function<void()> onClose) {
    _onClose = std::move(onClose);
    _referenceCanvasSize = referenceCanvasSize;
    const float canvasWidth = referenceCanvasSize.x;
    if (m_Panel) {
        auto* rect = static_cast<engine::RectTransform*>(m_Panel->transform());
        rect->anchorMin({0, 0});
        rect->anchorMax({1, 1});
        // Anchored to the whole parent, the panel gets its width from this left offset: a canvas
        // of 1080 and a panel of 800 give 280, which leaves 800.
        rect->offsetMin({canvasWidth - static_cast<float>(m_PanelWidth), 0});
        rect->offsetMax({0, 0});
    }
    _animStartPos = {-canvasWidth, 0};
    // With the same numbers the panel stops at x = -(1080 - 800) / 2 = -140. Around a centred
    // pivot its left edge is then at -540, the left edge of the canvas. The start, a full canvas
    // width to the left, is out of view.
    _animEndPos = {-(canvasWidth - static_cast<float>(m_PanelWidth)) / 2, 0};
    // Resizing keeps addresses that SetButtonAds stored before Setup.
    _btnAdUrls.resize(m_BtnAds.size());

    _minGifDisplayColumn = minGifDisplayColumn;
    if (m_DSlideBtnSetColumn) {
        const int segments = static_cast<int>(m_DSlideBtnSetColumn->buttons.size());
        // The segment is the stored column count less the minimum. With a minimum of 3 and three
        // segments, 5 selects segment 2, while 7 is clamped to 2 and 0 to 0. The inner max keeps
        // the upper bound from dropping below 0 when there are no buttons, which std::clamp does
        // not allow.
        m_DSlideBtnSetColumn->selectedIndex =
            std::clamp(DPlayerPref::LumoraGifDisplayColumn() - minGifDisplayColumn, 0, std::max(segments - 1, 0));
    }
    // Captions count up from the same minimum, so the number shown matches what
    // SetGifDisplayColumn stores.
    for (std::size_t i = 0; i < m_Texts_DSlideBtn.size(); ++i)
        if (m_Texts_DSlideBtn[i]) m_Texts_DSlideBtn[i]->text(std::to_string(minGifDisplayColumn + static_cast<int>(i)));
    if (m_DSlideBtnSetTheme) m_DSlideBtnSetTheme->selectedIndex = DPlayerPref::LumoraUIThemeIndex();
    if (m_DSlideBtnSetQuality) m_DSlideBtnSetQuality->selectedIndex = DPlayerPref::LumoraQualitySetting();
    _SetUI();
    Show();
}

// Runs from Setup and again when _OnShown receives new login data, so the captions pick up changed
// texts.
void LenscoreSettingPanel::_SetUI() {
    if (m_LabelLanguage) m_LabelLanguage->SetText(Locale::t("LABEL_99"));
    if (m_LabelGifsPerRow) m_LabelGifsPerRow->SetText(Locale::t("LABEL_100"));
    if (m_LabelUITheme) m_LabelUITheme->SetText(Locale::t("LABEL_109"));
    if (m_LabelAbout) m_LabelAbout->SetText(Locale::t("LABEL_10"));
    if (m_LabelStaticPicFormat)
        m_LabelStaticPicFormat->SetText(Locale::t("LABEL_108") +
                                        (DPlayerPref::LumoraSaveImageFormat() != 0 ? " : JPG" : " : PNG"));
    if (m_LabelLowerFramerate)
        m_LabelLowerFramerate->SetText(Locale::t("LABEL_117") + " : " + YesNo(DDialogManager::EnableFramerateHandling));
    if (m_UIThemeContainer) m_UIThemeContainer->SetActive(HasUITheme);
    if (m_BtnLowerFramerate) m_BtnLowerFramerate->gameObject()->SetActive(HasSaveEnergyOption);
    DDialogManager::AddDialog(gameObject(), false, -1);
}

void LenscoreSettingPanel::SetButtonAds(int buttonIndex, const std::string& title, const std::string& url) {
    if (buttonIndex < 0 || buttonIndex >= static_cast<int>(m_BtnAds.size()) || !m_BtnAds[buttonIndex]) return;
    // Makes room when this is called before Setup has sized the list.
    if (_btnAdUrls.size() < m_BtnAds.size()) _btnAdUrls.resize(m_BtnAds.size());
    m_BtnAds[buttonIndex]->SetTitle(title);
    _btnAdUrls[buttonIndex] = SafeLink::HttpsOr(url, Config_Lumora::MakerHomePageUrl);
}

void LenscoreSettingPanel::OnLinkButton(int buttonIndex) {
    // An empty entry means the button has not been given an address yet, and the click does
    // nothing.
    if (buttonIndex < 0 || buttonIndex >= static_cast<int>(_btnAdUrls.size()) || _btnAdUrls[buttonIndex].empty())
        return;
    SafeLink::Open(_btnAdUrls[buttonIndex]);
}

void LenscoreSettingPanel::Show() {
    engine::Ref<LenscoreSettingPanel> self(this);
    _AnimationInOut(_animStartPos, _animEndPos, [self] {
        if (self) self->_OnShown();
    });
}

void LenscoreSettingPanel::Hide() {
    engine::Ref<LenscoreSettingPanel> self(this);
    _AnimationInOut(_animEndPos, _animStartPos, [self] {
        if (self) self->_OnHidden();
    });
}

// Only one slide runs at a time. A request made during a slide, or without m_Panel, is dropped
// together with its onComplete, so a Hide while the panel is still sliding in has no effect.
void LenscoreSettingPanel::_AnimationInOut(engine::Vector2 from, engine::Vector2 to, std::function<void()> onComplete) {
    if (_isAnimating || !m_Panel) return;
    _isAnimating = true;
    auto* rect = static_cast<engine::RectTransform*>(m_Panel->transform());
    rect->anchoredPosition(from);
    engine::Ref<engine::RectTransform> panel(rect);
    engine::Ref<LenscoreSettingPanel> self(this);
    Tween::ValueTo(
        m_Panel->gameObject(), from, to, kSlideTime,
        [panel](engine::Vector2 position) {
            if (panel) panel->anchoredPosition(position);
        },
        [self, panel, to, onComplete] {
            if (!self) return;
            // Sets the exact target, whatever value the last tween step had. The flag is cleared
            // before onComplete, so that callback may start another slide.
            if (panel) panel->anchoredPosition(to);
            self->_isAnimating = false;
            if (onComplete) onComplete();
        },
        0, engine::Ease::InOutSine);
}

// The preference holds the time from which the next refresh is allowed, not the time of the last
// one. It is moved forward before the request, so reopening the panel while an answer is pending
// does not send a second request; a failed one also waits for the interval.
void LenscoreSettingPanel::_OnShown() {
    const int now = Common::TimeStampNow();
    if (now < DPlayerPref::CheckLoginFlagsTimeStamp()) return;
    DPlayerPref::CheckLoginFlagsTimeStamp(now + kRefreshInterval);
    engine::Ref<LenscoreSettingPanel> self(this);
    CSVManager::Instance()->UpdateLoginData(
        [self] {
            if (self) self->_SetUI();
        },
        {}, true);
}

// The close callback runs first, while the panel still exists and is still registered as a dialog.
void LenscoreSettingPanel::_OnHidden() {
    if (_onClose) _onClose();
    DDialogManager::RemoveDialog(gameObject(), false);
    Destroy(gameObject());
}

void LenscoreSettingPanel::ChangeLanguage() {
    if (LanguagePanel* panel = LanguagePanel::Create(transform())) panel->Setup();
}

void LenscoreSettingPanel::SetGifDisplayColumn(int segmentIndex) {
    // The reverse of the selection in Setup: with a minimum of 3, segment 2 stores 5 columns.
    DPlayerPref::LumoraGifDisplayColumn(_minGifDisplayColumn + segmentIndex);
}

// 0 stands for PNG and any other value for JPG, so switching back from JPG always stores 0. The
// caption shows the new format, which is why its test on the old value looks reversed.
void LenscoreSettingPanel::ChangeStaticPicFormat() {
    const int old = DPlayerPref::LumoraSaveImageFormat();
    DPlayerPref::LumoraSaveImageFormat(old != 0 ? 0 : 1);
    if (m_LabelStaticPicFormat) m_LabelStaticPicFormat->SetText(Locale::t("LABEL_108") + (old != 0 ? " : PNG" : " : JPG"));
}

void LenscoreSettingPanel::ChangeUITheme(int segmentIndex) {
    // Without a theme object on this screen the choice is still kept for the next one.
    if (LenscoreUIThemes* themes = LenscoreUIThemes::Instance()) themes->SetTheme(segmentIndex);
    else DPlayerPref::LumoraUIThemeIndex(segmentIndex);
    // Raised in both cases, after the choice has been passed on or stored.
    if (OnThemeChanged) OnThemeChanged();
}

// Flips the stored preference, copies it to the dialog manager, and only then has the frame rate
// set anew, so the new rate follows the new switch.
void LenscoreSettingPanel::LowerFramerate() {
    const bool on = !DPlayerPref::LumoraEnableFramerateHandling();
    DPlayerPref::LumoraEnableFramerateHandling(on);
    DDialogManager::EnableFramerateHandling = on;
    DDialogManager::DefaultFrameRate();
    if (m_LabelLowerFramerate) m_LabelLowerFramerate->SetText(Locale::t("LABEL_117") + " : " + YesNo(on));
}

// Level 0 gives 2 samples, level 1 gives 4, and every other value, even one out of range, gives 8.
int LenscoreSettingPanel::AntiAliasingFor(int quality) { return quality == 0 ? 2 : quality == 1 ? 4 : 8; }

// Choosing a quality also switches frame-rate handling on. A level outside 0 to 2 is still stored,
// but it leaves the two rates as they were and the message empty.
void LenscoreSettingPanel::SetQualitySetting(int quality, std::string& message) {
    DPlayerPref::LumoraQualitySetting(quality);
    DPlayerPref::LumoraEnableFramerateHandling(true);
    DDialogManager::EnableFramerateHandling = true;
    message.clear();
    if (quality >= 0 && quality <= 2) {
        DDialogManager::Default_FrameRate = kQualityFrameRate;
        DDialogManager::Lower_FrameRate = kQualityLowerFrameRate;
        static const char* const kLevelLabels[] = {"LABEL_137", "LABEL_138", "LABEL_139"};
        message = Locale::t("LABEL_136") + " : " + Locale::t(kLevelLabels[quality]);
    }
    // Must come after the rates are assigned, since it works from them.
    DDialogManager::DefaultFrameRate();
    if (applyCaptureAntiAliasing) applyCaptureAntiAliasing(AntiAliasingFor(DPlayerPref::LumoraQualitySetting()));
}

void LenscoreSettingPanel::SwitchQualitySetting(int quality) {
    std::string message;
    SetQualitySetting(quality, message);
    // The setting has been applied by now in any case; only the notification is held back until
    // one call has gone through.
    if (skippedFirstSwitchQuality && OnQualitySettingChanged) OnQualitySettingChanged(quality);
    skippedFirstSwitchQuality = true;
    // A caller can clear showQualityMessage to suppress one toast; the line after it turns toasts
    // on again for the next change.
    if (showQualityMessage && m_Panel)
        DBubbleMessage::ShowBubble(message, m_Panel->transform(), kQualityToastTime, kQualityToastWidth, 0, true);
    showQualityMessage = true;
    // Always shows yes, because SetQualitySetting has just switched the handling on.
    if (m_LabelLowerFramerate) m_LabelLowerFramerate->SetText(Locale::t("LABEL_117") + " : " + YesNo(true));
}

void LenscoreSettingPanel::ShowSystemInfo() {
    DDialog* dialog = DDialog::Create(transform());
    if (!dialog) return;
    // Both overrides are set before Setup and Show, so they are in place when the dialog is laid
    // out.
    dialog->dialogScaleOverride = 0.8f;
    dialog->checkUIOrientation = false;
    dialog->Setup("", SystemInfoText::Build(platform::SystemInformationSource::Current()->Read()),
                  engine::TextAnchor::UpperLeft);
    dialog->SetOnCloseAction([] { UM_Wrapper::iShowInterstitialAd(); });
    dialog->Show();
}

void LenscoreSettingPanel::ShowAbout() {
    // The dialog belongs to a component on the panel's own object; a panel without it ignores the
    // button.
    if (auto* about = GetComponent<AboutDrovane>()) about->ShowOfficialWebsiteDialog(true);
}
