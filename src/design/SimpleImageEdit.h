#pragma once

#include <functional>
#include <string>

#include "engine/Vector.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

// The one-picture editor of the camera screen: one slider turns the picture about the screen
// axis, another scales it uniformly in whole percent, a reset (behind a question) brings back the
// state of the set-up, and OK closes it with the finish callback. The owner makes it once from its
// template and sets it up for each use; the editor never makes or destroys objects of its own,
// only the reset question.
class SimpleImageEdit : public engine::Behaviour {
public:
    enum class TargetImageType { None = 0, Image = 1, RawImage = 2 };

    engine::Ref<engine::RectTransform> targetRectT;
    int targetDefaultScale = 100;
    engine::Vector3 targetDefaultEulerAngle;
    TargetImageType imageType = TargetImageType::None;
    engine::Ref<engine::Image> m_TargetImage;
    engine::Ref<engine::RawImage> m_TargetRawImage;
    engine::Ref<engine::Slider> slider_Rotate;
    engine::Ref<engine::Slider> slider_Scale;
    engine::Ref<engine::Text> text_Rotate;
    engine::Ref<engine::Text> text_Scale;

    // defaultScale 1 is 100 %. A finish callback still pending from an earlier set-up is dropped.
    void Setup(engine::Image* image, float defaultScale, std::function<void()> onFinish);
    void Setup(engine::RawImage* rawImage, float defaultScale, std::function<void()> onFinish);

    void SetScale(float scale);
    void SetRotate(engine::Slider* slider);
    void SetScale(engine::Slider* slider);

    void SetButtonBGAction(std::function<void(const std::string&)> onSetBackground) {
        _onSetBackground = std::move(onSetBackground);
    }
    void SetButtonResetBGAction(std::function<void()> onBackgroundReset) {
        _onBackgroundReset = std::move(onBackgroundReset);
    }
    void SetBackground(const std::string& text);
    void ResetBackground();

    void OnButtonSetBg(const std::string& text) { SetBackground(text); }
    void OnButtonReset() { Reset(); }
    void OnButtonOK() { Finish(); }

    // Asks before bringing back the angle and scale of the set-up.
    void Reset();
    // Runs the finish callback once, then closes; the picture keeps its turn and scale.
    void Finish();

    static void RegisterTemplate();

private:
    void BeginEditing(engine::RectTransform* target, float defaultScale, std::function<void()> onFinish);
    void RestoreDefaults();

    std::function<void(const std::string&)> _onSetBackground;
    std::function<void()> _onBackgroundReset;
    std::function<void()> _onFinish;
};
