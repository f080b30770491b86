// The quick-record dialog's templates: a dimmed screen with a centred body holding the title, the
// length and rate sliders with their lines, the message, the recall option and the record button.
// The camera screen's form (23) and the plain form (21) share the layout.
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "foundation/ResourcesManager/PrefabLoader.h"
#include "gifcapture/GifCaptureParts.h"
#include "gifcapture/LumoraLoopkitControlPanel.h"

using ResourcesManager::PrefabLoader;
namespace P = GifCaptureParts;

namespace {

namespace Style {
constexpr engine::Color kDim{0, 0, 0, 0.55f};
constexpr engine::Color kBody{0.12f, 0.13f, 0.16f, 0.97f};
constexpr engine::Color kRecord{0.86f, 0.18f, 0.22f, 1};
constexpr engine::Color kRecall{0.26f, 0.28f, 0.34f, 1};
constexpr engine::Vector2 kBodySize{900, 820};
constexpr engine::Vector2 kLineSize{800, 60};
constexpr engine::Vector2 kMessageSize{800, 110};
constexpr engine::Vector2 kRecordSize{420, 110};
constexpr engine::Vector2 kRecallSize{60, 60};
// Offsets of the parts in the body, from the title down to the record button. Two neighbours need
// a distance of at least half the sum of their heights: the recall option (60 high) and the record
// button (110 high) need 85 and have 100.
constexpr float kTitleY = 340, kDurationTextY = 230, kDurationY = 160, kFpsTextY = 70, kFpsY = 0, kMessageY = -120,
                kRecallY = -220, kRecordY = -320;
constexpr GifCaptureParts::TextStyle kTitle{44, {1, 1, 1, 1}, engine::TextAnchor::MiddleCenter};
constexpr GifCaptureParts::TextStyle kLine{32, {0.85f, 0.88f, 0.95f, 1}, engine::TextAnchor::MiddleLeft};
constexpr GifCaptureParts::TextStyle kMessage{26, {0.7f, 0.74f, 0.82f, 1}, engine::TextAnchor::MiddleCenter};
constexpr GifCaptureParts::TextStyle kButton{36, {1, 1, 1, 1}, engine::TextAnchor::MiddleCenter};
// The slider's own text has size 1 and zero alpha, so it can't be seen; the separate lines above
// the sliders show the values instead.
constexpr GifCaptureParts::SliderStyle kSlider{{760, 30}, {0.25f, 0.27f, 0.32f, 1}, {0.86f, 0.18f, 0.22f, 1},
                                               {1, 1, 1, 1}, 46, {1, {1, 1, 1, 0}, engine::TextAnchor::MiddleLeft}};
// Slider ranges: the length's maximum follows the rate.
constexpr float kDurationMin = 1, kDurationMax = 10, kFpsMin = 5, kFpsMax = 30;
}  // namespace Style

// Adds a text that starts empty. LumoraLoopkitControlPanel::Setup fills the title, message, length
// and rate lines made with it, so the wording stays out of the template.
engine::Text* Line(engine::RectTransform* body, const std::string& name, engine::Vector2 size, float y,
                   const P::TextStyle& style) {
    engine::RectTransform* rect = P::UIChild(body, name, size);
    rect->anchoredPosition({0, y});
    return P::AddText(rect, "", style);
}

// The range given here is the one Setup clamps the stored preference to, so a stored rate of 60
// opens as 30.
engine::Slider* Slider(engine::RectTransform* body, const std::string& name, float y, float min, float max) {
    engine::Slider* slider = P::AddSliderControl(body, name, Style::kSlider, min, max, true, min);
    slider->transform()->localPosition({0, y, 0});
    return slider;
}

// Builds the whole dialog and fills the panel's references as each part is made; the name is all
// that differs between the two templates. A part added here must also be assigned to its panel
// field, since Setup skips the controls whose field is empty.
engine::Ref<engine::GameObject> Build(const char* name) {
    // The object is given a RectTransform explicitly, which is what makes the static_cast below
    // valid.
    auto root = engine::New<engine::GameObject>(name, std::make_unique<engine::RectTransform>());
    root->layer(P::kUILayer);
    auto* rootRect = static_cast<engine::RectTransform*>(root->transform());
    P::Stretch(rootRect);
    P::Fill(rootRect, Style::kDim);
    auto* panel = root->AddComponent<LumoraLoopkitControlPanel>();

    engine::RectTransform* body = P::UIChild(rootRect, "Container", Style::kBodySize);
    P::Fill(body, Style::kBody);
    // The container is what Setup and Close scale. The dimmed root stays outside it, so the
    // dimming keeps its full size while the body grows and shrinks.
    panel->containerGO = body->gameObject();
    panel->text_Title = Line(body, "Text_Title", Style::kLineSize, Style::kTitleY, Style::kTitle);
    panel->text_Duration = Line(body, "Text_Duration", Style::kLineSize, Style::kDurationTextY, Style::kLine);
    // The maximum of 10 seconds holds only until Setup runs and replaces it with maxFrames divided
    // by the rate: 3 at 30 frames per second, 20 at 5.
    panel->slider_Duration = Slider(body, "Slider_Duration", Style::kDurationY, Style::kDurationMin, Style::kDurationMax);
    panel->text_FPS = Line(body, "Text_FPS", Style::kLineSize, Style::kFpsTextY, Style::kLine);
    panel->slider_FPS = Slider(body, "Slider_FPS", Style::kFpsY, Style::kFpsMin, Style::kFpsMax);
    panel->text_Message = Line(body, "Text_Message", Style::kMessageSize, Style::kMessageY, Style::kMessage);

    DToggle* recall = P::AddToggle(body, "Toggle_Recall", Style::kRecallSize, Style::kRecall, Style::kRecord);
    recall->transform()->localPosition({-360, Style::kRecallY, 0});
    // The panel's field holds the engine toggle, so the one inside the DToggle wrapper is stored,
    // not the wrapper.
    panel->toggle_Recall = recall->m_Toggle();
    panel->dbtn_Record = P::AddButton(body, "DBtn_Record", Style::kRecordSize, Style::kRecord, Style::kButton);
    panel->dbtn_Record->rectTransform->anchoredPosition({0, Style::kRecordY});
    // Setup gives the record button no caption, so its wording is left to this label and its
    // locale key. The title is used without a test, so AddButton has to supply one.
    auto* recordLabel = panel->dbtn_Record->title->gameObject()->AddComponent<DLabel>();
    recordLabel->title = panel->dbtn_Record->title.Get();
    recordLabel->m_EnaleLocale = true;
    recordLabel->m_LocaleLabelKey = "LABEL_54";
    return root;
}

}  // namespace

// Has to run before Create, which loads the plain form under the same id and returns null when
// that fails. Both forms need their own path even though Build gives them the same content.
void LumoraLoopkitControlPanel::RegisterTemplates() {
    engine::Resources::Register(PrefabLoader::PathOf(PrefabLoader::ID::LumoraGif_Panel_Prefab),
                                [] { return Build("LumoraGif_Panel_Prefab"); });
    engine::Resources::Register(PrefabLoader::PathOf(PrefabLoader::ID::Loopkit_Panel_Prefab),
                                [] { return Build("Loopkit_Panel_Prefab"); });
}
