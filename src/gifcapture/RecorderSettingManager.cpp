/*
 * Publishes the first manager started, works out which save ratio stands for the screen, and steps
 * through the list while two bands show what a ratio keeps. Start draws the mask for the screen's
 * own shape at once, but the list lookup waits in a routine. A change of option goes through
 * CurrentSaveRatioOption, which updates the option and the ratio together before SetSaveRatio
 * redraws the bands and shows the toast.
 */
#include "gifcapture/RecorderSettingManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Waits.h"
#include "engine/input/Screen.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Common.h"
#include "foundation/NumberText.h"
#include "ui/DBubbleMessage.h"
#include "ui/DTopCanvas.h"

namespace {

// Two ratios closer than this (as height ÷ width) are the same screen shape.
constexpr float kRatioMatch = 0.012f;
// Screen shapes whose reduced fraction reads badly are named by their usual ratio instead.
constexpr float kKnownShape = 0.001f;
constexpr float kToastTime = 1;
constexpr int kToastWidth = 2000;

// A number as it reads by default: no trailing zeros, no point for a whole number.
std::string Plain(float value) { return NumberText::Format(value, {1, false, 0, 7}); }

// Null when the band is missing or its transform is not a rectangle; _SetDisplayMaskRegion then
// leaves the mask as it was.
engine::RectTransform* RectOf(engine::GameObject* band) {
    return band ? dynamic_cast<engine::RectTransform*>(band->transform()) : nullptr;
}

}  // namespace

void RecorderSettingManager::Start() {
    if (!s_Instance) s_Instance = this;
    SetSaveRatio(static_cast<float>(engine::Screen::height()), static_cast<float>(engine::Screen::width()), false);
    StartRoutine(_SetupScreenRatio());
}

void RecorderSettingManager::OnDestroy() {
    // Only the published manager clears the pointer, so destroying a second one leaves the first
    // reachable.
    if (s_Instance.Get() == this) s_Instance = nullptr;
}

engine::Routine RecorderSettingManager::_SetupScreenRatio() {
    co_await engine::WaitForSeconds{kScreenRatioDelay};
    // A width of 0 counts as 1, which keeps the denominator from being zero.
    const engine::Vector2 fraction =
        Common::MixedNumber(0, engine::Screen::height(), std::max(engine::Screen::width(), 1)).GetImproperFraction();
    engine::Vector2 ratio = fraction;
    _currentSaveResolutionRatio = ratio;
    const float shape = ratio.x / ratio.y;
    bool matched = false;
    // A screen 1366 high and 768 wide gives 1.7786, which matches 16 : 9 (1.7778) at entry 1, so
    // the option becomes 0. The current ratio keeps the screen's own fraction, not the entry. A
    // match at entry 0 leaves the option at -1.
    for (std::size_t i = 0; i < SaveResolutionRatios.size(); ++i) {
        const engine::Vector2 entry = SaveResolutionRatios[i];
        if (std::abs(shape - entry.x / entry.y) < kRatioMatch) {
            // The option names the entry before the screen's, so one step forward selects it.
            _currentSaveRatioOption = static_cast<int>(i) - 1;
            matched = true;
            break;
        }
    }
    if (!matched) {
        // A 1920 by 1200 portrait screen gives 1.6, which is 8 : 5 in lowest terms, and is listed
        // as 16 : 10.
        if (std::abs(shape - 1.6f) < kKnownShape) ratio = {16, 10};
        else if (std::abs(shape - 0.625f) < kKnownShape) ratio = {10, 16};
        else if (std::abs(shape - 2.3333333f) < kKnownShape) ratio = {21, 9};
        else if (std::abs(shape - 0.42857143f) < kKnownShape) ratio = {9, 21};
        _currentSaveResolutionRatio = ratio;
        SaveResolutionRatios.push_back(ratio);
        // The new entry sits at size - 1 and the option one before it: with five entries grown to
        // six, the option is 4 and the next step reaches 5.
        _currentSaveRatioOption = static_cast<int>(SaveResolutionRatios.size()) - 2;
    }
    DefaultScreenRatio = _currentSaveResolutionRatio;
}

void RecorderSettingManager::CurrentSaveRatioOption(int option) {
    // An empty list would give clamp an upper bound of -1, below its lower bound.
    if (SaveResolutionRatios.empty()) return;
    _currentSaveRatioOption = std::clamp(option, 0, static_cast<int>(SaveResolutionRatios.size()) - 1);
    _currentSaveResolutionRatio = SaveResolutionRatios[static_cast<std::size_t>(_currentSaveRatioOption)];
    SetSaveRatio(_currentSaveResolutionRatio.x, _currentSaveResolutionRatio.y, true);
}

engine::Vector2 RecorderSettingManager::SetNextSaveRatio_Loop() {
    const int next = _currentSaveRatioOption + 1;
    CurrentSaveRatioOption(next >= static_cast<int>(SaveResolutionRatios.size()) ? 0 : next);
    return _currentSaveResolutionRatio;
}

// Changes only the mask and the toast; the current option and ratio stay as they are.
void RecorderSettingManager::SetSaveRatio(float x, float y, bool showMessage) {
    _SetDisplayMaskRegion(x, y);
    if (showMessage && m_MessageLayerT)
        DBubbleMessage::ShowBubble(Plain(x) + " : " + Plain(y), m_MessageLayerT.Get(), kToastTime, kToastWidth, 0, true);
}

void RecorderSettingManager::SetMaskVisible(bool visible) {
    if (displayRegionMaskA) displayRegionMaskA->SetActive(visible);
    if (displayRegionMaskB) displayRegionMaskB->SetActive(visible);
}

void RecorderSettingManager::_SetDisplayMaskRegion(float x, float y) {
    engine::RectTransform* bandA = RectOf(displayRegionMaskA.Get());
    engine::RectTransform* bandB = RectOf(displayRegionMaskB.Get());
    DTopCanvas* top = DTopCanvas::Instance();
    if (!bandA || !bandB || !top || y == 0) return;
    const float width = top->SizeDeltaX();
    const float height = top->SizeDeltaY();
    // With the anchors on the parent's corners, the offsets below are insets from its edges, which
    // is why the parent is given the canvas size.
    for (engine::RectTransform* band : {bandA, bandB}) {
        band->anchorMin({0, 0});
        band->anchorMax({1, 1});
        band->pivot({0.5f, 0.5f});
    }
    if (auto* parent = dynamic_cast<engine::RectTransform*>(bandA->parent())) parent->sizeDelta({width, height});
    const float screenShape = height / width;
    const float ratio = x / y;
    if (screenShape == ratio) {
        SetMaskVisible(false);
        return;
    }
    SetMaskVisible(true);
    bandA->offsetMin({0, 0});
    bandB->offsetMax({0, 0});
    if (ratio < screenShape) {
        // The kept window is wider in proportion than the screen: bands at the bottom and top.
        const float window = ratio * width;
        // On a 1080 x 1920 canvas, 4 : 3 keeps 1440 of the height, so each band is 240 thick: A
        // ends 1680 below the top edge and B starts 1680 above the bottom.
        const float band = (height - window) / 2;
        bandA->offsetMax({0, -(window + band)});
        bandB->offsetMin({0, window + band});
    } else {
        const float window = height / ratio;
        // On the same canvas 21 : 9 keeps about 823 of the width, leaving a band of about 129 at
        // the left and right.
        const float band = (width - window) / 2;
        bandA->offsetMax({-(window + band), 0});
        bandB->offsetMin({window + band, 0});
    }
}
