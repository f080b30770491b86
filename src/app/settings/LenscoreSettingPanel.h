#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/DButton.h"
#include "ui/DLabel.h"
#include "ui/DSlideButton.h"

// The settings panel: slides in from the left over the screen that opened it and writes each
// choice to the settings store at once (language, GIFs per row, photo format, colour theme,
// frame-rate saving, quality), with an about entry, a system-information view and three link
// buttons. It counts as an open dialog while it exists and destroys itself when slid out. Made
// from template 17 (Create, then Setup); the segment handlers take the segment index.
class LenscoreSettingPanel : public engine::Behaviour {
public:
    // Set by the hosting screen before the panel opens.
    static inline bool HasUITheme = false;
    static inline bool HasSaveEnergyOption = false;
    // Where the capture anti-aliasing of a quality level goes; the capture layer installs it.
    static inline std::function<void(int samples)> applyCaptureAntiAliasing;

    engine::Ref<engine::Image> m_Panel;
    int m_PanelWidth = 650;
    engine::Ref<engine::GameObject> m_UIThemeContainer;
    engine::Ref<DLabel> m_LabelLanguage, m_LabelGifsPerRow, m_LabelStaticPicFormat, m_LabelUITheme,
        m_LabelLowerFramerate;
    engine::Ref<DButton> m_BtnLowerFramerate;
    engine::Ref<DLabel> m_LabelAbout;
    engine::Ref<DSlideButton> m_DSlideBtnSetColumn, m_DSlideBtnSetTheme, m_DSlideBtnSetQuality;
    int _minGifDisplayColumn = 0;
    std::vector<engine::Ref<engine::Text>> m_Texts_DSlideBtn;
    std::vector<engine::Ref<DButton>> m_BtnAds;
    std::vector<std::string> _btnAdUrls;
    engine::Vector2 _animStartPos, _animEndPos;
    std::function<void()> _onClose;
    engine::Vector2 _referenceCanvasSize;
    std::function<void(int)> OnQualitySettingChanged;
    std::function<void()> OnThemeChanged;
    bool skippedFirstSwitchQuality = false;
    bool showQualityMessage = false;
    bool _isAnimating = false;

    static constexpr float kSlideTime = 0.2f;
    // The configuration refresh from the panel runs at most once in this many seconds.
    static constexpr int kRefreshInterval = 3600;

    // The panel from template 17 stretched over parent; null when the template cannot be made.
    static LenscoreSettingPanel* Create(engine::Transform* parent);
    void Setup(engine::Vector2 referenceCanvasSize, int minGifDisplayColumn, std::function<void()> onClose);
    // A link the remote configuration may have set: opened only when it is https, else the app's
    // own page.
    void SetButtonAds(int buttonIndex, const std::string& title, const std::string& url);

    void ChangeLanguage();
    void SetGifDisplayColumn(int segmentIndex);
    void ChangeStaticPicFormat();
    void ChangeUITheme(int segmentIndex);
    void LowerFramerate();
    void SwitchQualitySetting(int quality);
    void ShowSystemInfo();
    void ShowAbout();
    void OnLinkButton(int buttonIndex);
    void Show();
    void Hide();

    // Applies a quality level without a panel; message gets the toast text (empty for a level
    // outside 0..2).
    static void SetQualitySetting(int quality, std::string& message);
    // Capture anti-aliasing samples of a stored quality level.
    static int AntiAliasingFor(int quality);

    static void RegisterTemplate();

private:
    void _SetUI();
    void _AnimationInOut(engine::Vector2 from, engine::Vector2 to, std::function<void()> onComplete);
    void _OnShown();
    void _OnHidden();
};
