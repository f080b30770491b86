/*
 * Edits the angle and scale of one picture through two sliders. The sliders hold the working
 * values: a handler reads its slider, writes the target's transform and refreshes the caption,
 * whether the user, a set-up or a reset caused the change. Both Setup overloads record their
 * target and continue in BeginEditing, which stores the defaults that RestoreDefaults later
 * applies. Without a target the handlers still update the captions.
 */
#include "design/SimpleImageEdit.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "foundation/Locale.h"
#include "ui/DDialog.h"
#include "ui/DDialogManager.h"

namespace {

// Cuts towards zero and does not round: 45.9 gives 45 and -0.5 gives 0.
int Truncated(float value) { return static_cast<int>(std::trunc(value)); }

}  // namespace

void SimpleImageEdit::Setup(engine::Image* image, float defaultScale, std::function<void()> onFinish) {
    // A null picture leaves the previous set-up untouched and does not open the editor.
    if (!image) return;
    m_TargetImage = image;
    // The editor is reused, so the other kind of target is cleared and at most one of the two is
    // set.
    m_TargetRawImage = nullptr;
    imageType = TargetImageType::Image;
    BeginEditing(image->rectTransform(), defaultScale, std::move(onFinish));
}

void SimpleImageEdit::Setup(engine::RawImage* rawImage, float defaultScale, std::function<void()> onFinish) {
    if (!rawImage) return;
    m_TargetRawImage = rawImage;
    m_TargetImage = nullptr;
    imageType = TargetImageType::RawImage;
    BeginEditing(rawImage->rectTransform(), defaultScale, std::move(onFinish));
}

void SimpleImageEdit::BeginEditing(engine::RectTransform* target, float defaultScale,
                                   std::function<void()> onFinish) {
    targetRectT = target;
    target->gameObject()->SetActive(true);
    _onFinish = std::move(onFinish);
    // Kept as whole percent: a default scale of 1.25 becomes 125.
    targetDefaultScale = Truncated(defaultScale * 100.0f);
    // Must be read before RestoreDefaults writes the angle. The default angle comes from the
    // picture itself, while the default scale comes from the caller and replaces the scale the
    // picture had.
    targetDefaultEulerAngle = target->localEulerAngles();
    RestoreDefaults();
    gameObject()->SetActive(true);
    DDialogManager::AddDialog(gameObject(), false, -1);
}

void SimpleImageEdit::RestoreDefaults() {
    // Applied through the handlers even when a slider already stands at the value, so that the
    // picture and both captions always match the sliders after a set-up or a reset.
    if (slider_Rotate) {
        // Set without notifying, so the slider's listener does not run the handler in addition to
        // the direct call below.
        slider_Rotate->SetValueWithoutNotify(targetDefaultEulerAngle.z);
        SetRotate(slider_Rotate.Get());
    }
    if (slider_Scale) {
        slider_Scale->SetValueWithoutNotify(static_cast<float>(targetDefaultScale));
        SetScale(slider_Scale.Get());
    }
}

// Takes a factor, not a percentage: 0.5 puts the slider at 50, and the slider overload then scales
// the picture. Without a scale slider nothing happens.
void SimpleImageEdit::SetScale(float scale) {
    if (!slider_Scale) return;
    slider_Scale->SetValueWithoutNotify(static_cast<float>(Truncated(scale * 100.0f)));
    SetScale(slider_Scale.Get());
}

void SimpleImageEdit::SetRotate(engine::Slider* slider) {
    if (!slider) return;
    const float value = slider->value();
    if (targetRectT) {
        engine::Vector3 angles = targetRectT->localEulerAngles();
        targetRectT->localEulerAngles({angles.x, angles.y, value});
    }
    if (text_Rotate) text_Rotate->text("Degree : " + std::to_string(Truncated(value)));
}

void SimpleImageEdit::SetScale(engine::Slider* slider) {
    if (!slider) return;
    // The scale is computed from the cut percentage, so picture and caption agree: 133 gives a
    // factor of 1.33 and the text "Scale : 133%". The depth scale is left as it was.
    const int percent = Truncated(slider->value());
    if (targetRectT) {
        const float scale = static_cast<float>(percent) / 100.0f;
        targetRectT->localScale({scale, scale, targetRectT->localScale().z});
    }
    if (text_Scale) text_Scale->text("Scale : " + std::to_string(percent) + "%");
}

void SimpleImageEdit::SetBackground(const std::string& text) {
    if (_onSetBackground) _onSetBackground(text);
}

void SimpleImageEdit::ResetBackground() {
    if (_onBackgroundReset) _onBackgroundReset();
}

void SimpleImageEdit::Reset() {
    DDialog* dialog = DDialog::Create(transform());
    if (!dialog) return;
    dialog->Setup("", Locale::t("LABEL_91"), engine::TextAnchor::UpperCenter);
    engine::Ref<SimpleImageEdit> self(this);
    dialog->AddButton(Locale::t("LABEL_Yes"), DButton::Action([self](DButton*) {
                          if (!self) return;
                          self->RestoreDefaults();
                          // Position is not part of the stored defaults: an Image goes to its
                          // anchor point, wherever it stood at set-up, and a RawImage stays where
                          // it is.
                          if (self->imageType == TargetImageType::Image && self->targetRectT)
                              self->targetRectT->anchoredPosition({0, 0});
                      }));
    dialog->AddButton(Locale::t("LABEL_No"));
    dialog->Show();
}

void SimpleImageEdit::Finish() {
    // Taken out of the field before it is called, so a callback that calls Finish again cannot run
    // itself twice.
    std::function<void()> onFinish = std::move(_onFinish);
    // A moved-from std::function has an unspecified state, so the field is emptied explicitly.
    _onFinish = {};
    engine::Ref<SimpleImageEdit> self(this);
    // Runs while the editor is still open, and it may destroy the editor, hence the Ref taken
    // before it.
    if (onFinish) onFinish();
    if (!self) return;  // the owner went with its screen
    DDialogManager::RemoveDialog(gameObject(), false);
    gameObject()->SetActive(false);
}
