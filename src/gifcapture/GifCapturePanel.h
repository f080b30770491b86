#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/core/Behaviour.h"
#include "engine/graphics/Texture2D.h"
#include "engine/tween/Easing.h"
#include "engine/ui/RectTransform.h"
#include "ui/DButton.h"
#include "ui/DSlider.h"

class GifPanel;

// What the hub's two capture panels share: a basic panel and a setting panel that slide up and
// down, cancel and finish buttons that slide out beside the main button, a progress bar, the count
// of GIFs in progress and the steps after a GIF is encoded (final name, thumbnail, preview, toast)
// or has failed. Main thread only.
class GifCapturePanel : public engine::Behaviour {
public:
    using Completion = std::function<void()>;

    engine::Ref<GifPanel> m_GifPanel;
    engine::Ref<engine::RectTransform> m_SettingPanelRT;
    engine::Ref<engine::RectTransform> m_BasicPanelRT;
    engine::Ref<DSlider> m_SliderProgress;

    bool IsBasicPanelShowing = false;
    bool IsSettingPanelShowing = false;
    bool IsSubButtonsShowing = false;

    // GIFs started and neither saved nor cancelled; the hub counts the panel busy above 0.
    int GifCount() const { return _gifCount; }

    // Basic panel, then setting panel; Hide the other way round.
    void Show(Completion onComplete = {});
    void Hide(Completion onComplete = {});
    void ShowBasicPanel(Completion onComplete = {});
    void HideBasicPanel(Completion onComplete = {});
    void ShowSettingPanel(Completion onComplete = {});
    // Stores the settings first.
    void HideSettingPanel(Completion onComplete = {});
    void ShowSubButtons(Completion onComplete = {});
    void HideSubButtons(Completion onComplete = {});
    void SetActive(bool active);

    virtual void SaveRecorderSettings() = 0;

    static constexpr float kSlideTime = 0.2f;
    static constexpr float kBasicPanelDrop = 200;
    static constexpr float kSettingPanelDrop = 600;
    static constexpr float kSavedToastTime = 3;
    static constexpr int kSavedToastWidth = 600;
    static constexpr float kValueToastTime = 2;
    static constexpr const char* kSaveFailedLabel = "LABEL_GifNotSaved";

protected:
    // The main button (record or shutter) and its two side buttons.
    virtual DButton* MainButton() const = 0;
    virtual DButton* CancelButton() const = 0;
    virtual DButton* FinishButton() const = 0;
    // The capture's own flags, put back after a failed encode.
    virtual void ClearBusyFlagsAfterFailure() = 0;

    // Reads the shown positions of both sub-panels.
    void TakePanelPositions();
    // Back saves the settings and closes, settings toggles the settings sub-panel; the main, cancel
    // and finish buttons run their actions, and cancel and finish start hidden.
    void WireButtons(DButton* back, DButton* settings, std::function<void()> onClose, std::function<void()> onMain,
                     std::function<void()> onCancel, std::function<void()> onFinish);
    // Keeps a thumbnail of the first encoded frame under the converter's name.
    void KeepThumbnail(const std::string& converterName, const std::vector<engine::Color32>& colors, int width,
                       int height);
    // The common steps after the "_Temp" file was written; the final path.
    std::string FinishSavedFile(const std::string& tempPath);
    // Undoes what the save started (count, main button, progress, kept thumbnail), says so and lets
    // a hidden hub go.
    void UndoFailedSave(const std::string& converterName);
    void ShowValueMessage(const std::string& text) const;

    engine::Ease m_SlideEase = engine::Ease::Linear;
    float _recSubButtonsShowOffsetX = 235;
    // The side buttons ignore taps while they are drawn back.
    bool m_DisableSubButtonsWhenHidden = true;
    engine::Vector3 _basicPanelShowPos, _basicPanelHidePos;
    engine::Vector3 _settingPanelShowPos, _settingPanelHidePos;
    int _gifCount = 0;
    std::map<std::string, engine::Ref<engine::Texture2D>> _thumbnailTextureDict;

    void OnDestroy() override;

private:
    void _Animation(engine::Transform* target, engine::Vector3 from, engine::Vector3 to, Completion onComplete);
    void DropThumbnail(const std::string& converterName);
};
