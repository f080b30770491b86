// The image editor's template, "Prefabs/SimpleImageEditor_Prefab".
#include "design/SimpleImageEdit.h"

#include "design/DesignTemplateParts.h"
#include "design/SimpleImageEditStyle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "foundation/ResourcesManager/PrefabLoader.h"
#include "ui/DTransformRectStretch.h"
#include "ui/templates/TemplateParts.h"

using ResourcesManager::PrefabLoader;
namespace S = SimpleImageEditStyle;
namespace P = DesignTemplateParts;

// Registers a builder under the template's path, not a finished object. Each run of the lambda
// makes a new hierarchy, stores the captions and sliders in the editor's fields and connects the
// controls to its methods.
void SimpleImageEdit::RegisterTemplate() {
    engine::Resources::Register(PrefabLoader::PathOf(PrefabLoader::ID::SimpleImageEditor_Prefab), [] {
        // The RectTransform is supplied at creation, which is what makes the static_cast of the
        // root's transform below valid.
        auto root = engine::New<engine::GameObject>("SimpleImageEditor_Prefab",
                                                    std::make_unique<engine::RectTransform>());
        auto* editor = root->AddComponent<SimpleImageEdit>();
        auto* rootRT = static_cast<engine::RectTransform*>(root->transform());
        DTransformRectStretch::SetStretch(rootRT);

        engine::RectTransform* panel = P::Block(rootRT, "Panel", S::kPanelSize, {0, 0}, S::kPanelColor)->rectTransform();
        // With anchors and pivot at the bottom centre, the y position is the distance from the
        // parent's lower edge to the panel's: 320 here, so the 560 high panel reaches up to 880.
        panel->anchorMin({0.5f, 0});
        panel->anchorMax({0.5f, 0});
        panel->pivot({0.5f, 0});
        panel->anchoredPosition({0, S::kPanelBottom});

        // Shared by all handlers below; each tests it first, so an event after the editor's end is
        // ignored.
        engine::Ref<SimpleImageEdit> self(editor);
        editor->text_Rotate = P::Caption(panel, "Text_Rotate", S::kCaptionSize, {S::kCaptionX, S::kRotateRowY},
                                         S::kCaptionFontSize, S::kCaptionColor);
        // The last argument allows fractions, so the picture turns smoothly although its caption
        // shows whole degrees.
        editor->slider_Rotate = P::HorizontalSlider(panel, "Slider_Rotate", {S::kSliderX, S::kRotateRowY}, S::kSlider,
                                                    S::kRotateMin, S::kRotateMax, false);
        // The passed value is ignored because the handler reads the slider itself, as it does for
        // set-up and reset.
        editor->slider_Rotate->onValueChanged().AddListener([self](float) {
            if (self) self->SetRotate(self->slider_Rotate.Get());
        });
        editor->text_Scale = P::Caption(panel, "Text_Scale", S::kCaptionSize, {S::kCaptionX, S::kScaleRowY},
                                        S::kCaptionFontSize, S::kCaptionColor);
        // Whole numbers only, from 10 to 400, which the handler turns into factors from 0.1 to 4.
        editor->slider_Scale = P::HorizontalSlider(panel, "Slider_Scale", {S::kSliderX, S::kScaleRowY}, S::kSlider,
                                                   S::kScaleMin, S::kScaleMax, true);
        editor->slider_Scale->onValueChanged().AddListener([self](float) {
            if (self) self->SetScale(self->slider_Scale.Get());
        });

        struct ButtonSpec {
            const char* name;
            const char* labelKey;
            engine::Color color;
            std::function<void()> onClick;
        };
        // Listed from left to right as they appear in the row. The two background buttons share
        // one handler and differ only in the text they pass on.
        const ButtonSpec buttons[] = {
            {"Button_BgInApp", "LABEL_ImageEdit_BgInApp", S::kButtonColor,
             [self] { if (self) self->OnButtonSetBg(S::kBackgroundInApp); }},
            {"Button_BgDevice", "LABEL_ImageEdit_BgDevice", S::kButtonColor,
             [self] { if (self) self->OnButtonSetBg(S::kBackgroundDevice); }},
            {"Button_Reset", "LABEL_ImageEdit_Reset", S::kButtonColor, [self] { if (self) self->OnButtonReset(); }},
            {"Button_OK", "LABEL_Ok", S::kOkButtonColor, [self] { if (self) self->OnButtonOK(); }},
        };
        // Centres four buttons: their middles lie at -382.5, -127.5, 127.5 and 382.5. The factor
        // 1.5 is half of the three steps between them, so it must change with the number of
        // entries. A step of 255 leaves 25 between buttons 230 wide.
        float x = -1.5f * S::kButtonStep;
        for (const ButtonSpec& spec : buttons) {
            P::LabelButton(panel, spec.name, S::kButtonSize, {x, S::kButtonRowY}, spec.color, spec.labelKey,
                           S::kButtonFontSize, S::kButtonTextColor, spec.onClick);
            x += S::kButtonStep;
        }
        root->SetActive(false);  // closed until its owner sets it up
        return root;
    });
}
