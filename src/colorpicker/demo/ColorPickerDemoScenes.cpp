/*
 * Builds three colour-picker demonstration scenes in code and registers their builders by scene
 * name. Each builder first loads the label table, since the captions are looked up in it, and then
 * creates its objects. The first scene wires switches and buttons to an AppManager_TKP, while the
 * other two create components that carry the example, with their settings written into public
 * fields where there are any.
 */
#include "colorpicker/demo/ColorPickerDemoScenes.h"

#include "colorpicker/TintPickerTemplates.h"
#include "colorpicker/demo/AppManager_TKP.h"
#include "colorpicker/demo/MultipleColorPickersTest.h"
#include "colorpicker/demo/VerySimpleExample.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/ToggleGroup.h"
#include "foundation/CSVManager.h"
#include "foundation/Locale.h"
#include "foundation/ResourcesManager/PrefabLoader.h"
#include "imaging/demo/DemoControls.h"
#include "ui/templates/TemplateParts.h"

namespace ColorPickerDemoScenes {
namespace {

// The demonstrations run on their own, so they load the label table as a screen does.
void LoadLabels() { CSVManager::Instance()->Initialize(); }

// Returns the image so that the caller can keep it for recolouring.
engine::Image* Swatch(engine::Transform* parent, const std::string& name, engine::Vector2 at) {
    engine::RectTransform* rt = TemplateParts::Child(parent, name, {200, 200});
    rt->anchoredPosition(at);
    return rt->gameObject()->AddComponent<engine::Image>();
}

// The demo object reads its switches only when a panel is opened, so the toggles need no listeners
// of their own here. The three option toggles start with alpha and dropper on and dragging off.
void BuildTintPickerDemo() {
    LoadLabels();
    engine::RectTransform* canvas = DemoControls::Canvas("Canvas");
    auto* demo = engine::New<engine::GameObject>("AppManager_TKP")->AddComponent<AppManager_TKP>();
    demo->m_MainCanvasScaler = canvas->gameObject()->GetComponent<engine::CanvasScaler>();
    demo->m_ComponentContainer = canvas;
    demo->text = DemoControls::Label(canvas, "Text", Locale::t("LABEL_TKP_DemoTitle"), {0, 820}, {1000, 120}, 64);
    demo->cubeRenderer1 = Swatch(canvas, "Cube1", {-200, 600});
    demo->cubeRenderer2 = Swatch(canvas, "Cube2", {200, 600});
    demo->tog_Alpha = DemoControls::Toggle(canvas, "Tog_Alpha", Locale::t("LABEL_TKP_DemoAlpha"), {-300, 380}, true);
    demo->tog_Dropper = DemoControls::Toggle(canvas, "Tog_Dropper", Locale::t("LABEL_TKP_DemoDropper"), {0, 380}, true);
    demo->tog_Draggable = DemoControls::Toggle(canvas, "Tog_Draggable", Locale::t("LABEL_TKP_DemoDraggable"), {300, 380}, false);
    // The group makes the palette toggles exclusive, so switching one on switches the others off.
    // The first starts on, which selects index 0.
    auto* group = canvas->gameObject()->AddComponent<engine::ToggleGroup>();
    const char* palettes[] = {"LABEL_TKP_DemoPalette1", "LABEL_TKP_DemoPalette2", "LABEL_TKP_DemoPalette3"};
    for (int i = 0; i < 3; ++i) {
        engine::Toggle* toggle = DemoControls::Toggle(canvas, "Tog_ColorSpace" + std::to_string(i), Locale::t(palettes[i]),
                                                      {-300.0f + 300.0f * static_cast<float>(i), 260}, i == 0);
        toggle->group(group);
        // The position in this list is the palette index that _CheckSettings reads, so the toggles
        // must be added in palette order. They stand at x = -300, 0 and 300.
        demo->tog_ColorSpaces.emplace_back(toggle);
    }
    struct Opener {
        const char* key;
        std::string templateName;
    };
    // The third name comes from the prefab catalogue, the same source the template registration
    // uses, so the two agree.
    const Opener openers[] = {
        {"LABEL_TKP_DemoStandard", TintPickerTemplates::kStandard},
        {"LABEL_TKP_DemoCompact", TintPickerTemplates::kCompact},
        {"LABEL_TKP_DemoFitted", std::string(ResourcesManager::PrefabLoader::NameOf(
                                     ResourcesManager::PrefabLoader::ID::TintPickerUGUI_Chroma_AutoFit_Prefab))},
    };
    engine::Ref<AppManager_TKP> self(demo);
    float y = 100;
    for (const Opener& opener : openers) {
        engine::Button* button = DemoControls::Button(canvas, std::string("Btn_") + opener.key, Locale::t(opener.key), {0, y});
        // A copy for the listener to capture, because the openers array is gone by the time the
        // button is pressed.
        const std::string name = opener.templateName;
        button->onClick().AddListener([self, name] {
            if (self) self->ShowColorPicker(name);
        });
        // Listed so that SetBasicUIVisible can hide the button while a panel is open and show it
        // again afterwards.
        demo->btn_Pickers.emplace_back(button);
        // The buttons go down the screen at y = 100, -20 and -140.
        y -= 120;
    }
    DemoControls::Label(canvas, "KeysHint", Locale::t("LABEL_TKP_DemoKeys"), {0, -820}, {1000, 80}, 32);
}

void BuildVerySimpleExample() {
    LoadLabels();
    auto camera = engine::New<engine::GameObject>("Main Camera");
    // The tag is how engine code finds the main camera, so it has to be spelt exactly like this.
    camera->tag("MainCamera");
    camera->AddComponent<engine::Camera>();
    engine::New<engine::GameObject>("VerySimpleExample")->AddComponent<VerySimpleExample>();
}

void BuildMultipleColorPickersTest() {
    LoadLabels();
    engine::RectTransform* canvas = DemoControls::Canvas("Canvas");
    DemoControls::Label(canvas, "KeysHint", Locale::t("LABEL_TKP_DemoKeys"), {0, 860}, {1000, 80}, 32);
    struct Setting {
        int index;
        TintPicker::GradientBarUsage usage;
        bool dropper;
        float scale;
    };
    // Two panels that differ in palette, bar use, dropper and scale, so that they can be tried
    // side by side. The index also ends the object's name, which keeps the names distinct.
    const Setting settings[] = {{0, TintPicker::GradientBarUsage::ColorGradient, false, 0.7f},
                                {1, TintPicker::GradientBarUsage::AlphaGradient, true, 0.6f}};
    for (const Setting& setting : settings) {
        auto object = engine::New<engine::GameObject>("MultipleColorPickersTest" + std::to_string(setting.index));
        auto* test = object->AddComponent<MultipleColorPickersTest>();
        test->colorSpaceTextureIndex = setting.index;
        test->gradientBarUsage = setting.usage;
        test->hasDropper = setting.dropper;
        test->scale = setting.scale;
    }
}

}  // namespace

// Passes the functions themselves, so no scene is built until it is asked for by name.
void Register() {
    engine::SceneManager::RegisterScene("TintPickerDemo", BuildTintPickerDemo);
    engine::SceneManager::RegisterScene("VerySimpleExample", BuildVerySimpleExample);
    engine::SceneManager::RegisterScene("MultipleColorPickersTest", BuildMultipleColorPickersTest);
}

}  // namespace ColorPickerDemoScenes
