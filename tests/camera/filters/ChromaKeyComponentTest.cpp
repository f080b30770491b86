// The chroma-key add-on of the colour-picker panel, and the "Materials/ChromaKey" material.
#include <gtest/gtest.h>

#include "FilterFrames.h"
#include "camera/filters/ChromaKeyComponent.h"
#include "camera/filters/FilterShaders.h"
#include "camera/filters/TintSource.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/MaterialResources.h"
#include "engine/host/TestHost.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace {

// Stands for the colour picker: a colour and the callbacks registered with it.
struct PickerStandIn : TintSource {
    // The starting magenta is what the swatch must show before any pick, so a test can tell an
    // initial read of the picker from a later callback.
    engine::Color colour{1, 0, 1, 1};
    std::vector<std::function<void(engine::Color)>> callbacks;
    engine::Color CurrentColor() const override { return colour; }
    void AddOnColorChangeCallback(std::function<void(engine::Color)> callback) override { callbacks.push_back(std::move(callback)); }
    // The colour is stored before the callbacks run, so a callback that asks CurrentColor() gets
    // the same value as its argument.
    void Pick(engine::Color c) {
        colour = c;
        for (auto& callback : callbacks) callback(c);
    }
};

// The component holds only a raw pointer to the picker. Members are destroyed in reverse order, so
// root gives up its reference while picker and host still exist; keep this order when adding
// members.
struct Panel {
    engine::TestHost host;
    PickerStandIn picker;
    engine::Ref<engine::GameObject> root = engine::New<engine::GameObject>("ChromaPanel", std::make_unique<engine::RectTransform>());
    ChromaKeyComponent* chroma = nullptr;

    // Builds a named object under root and returns its new component as a non-owning pointer. Use
    // it only while the panel lives.
    template <class T>
    T* Child(const char* name) {
        auto object = engine::New<engine::GameObject>(name, std::make_unique<engine::RectTransform>());
        object->transform()->SetParent(root->transform(), false);
        return object->AddComponent<T>();
    }

    // All controls and the picker are assigned before the first frame, because Start runs in that
    // frame and works with what it finds in these fields. The slider's top of 100 lets the tests
    // set percents directly, such as 25 or 12.5.
    Panel() {
        auto* slider = Child<engine::Slider>("Slider");
        slider->maxValue(100);
        chroma = root->AddComponent<ChromaKeyComponent>();
        chroma->m_ColorPicker = &picker;
        chroma->slider_Strength = slider;
        chroma->btn_ChromaOnOff = Child<engine::Button>("OnOff");
        chroma->btn_EditBackground = Child<engine::Button>("EditBackground");
        chroma->txt_StrengthValue = Child<engine::Text>("StrengthValue");
        chroma->txt_ChromaState = Child<engine::Text>("State");
        chroma->img_CurrentColor = Child<engine::Image>("Swatch");
        host.RunFrames(1);  // Start
    }
};

TEST(ChromaKeyComponentTest, TheSliderRunsTheOwnersCallbackAndShowsItsPercent) {
    Panel panel;
    std::vector<float> seen;
    // The callback is set after Start has run, so the component has to look it up when the slider
    // moves, not copy it at the start.
    panel.chroma->m_OnSliderStregthValueChanged = [&](engine::Slider* slider) { seen.push_back(slider->value()); };
    panel.chroma->slider_Strength->value(25);
    EXPECT_EQ(seen, std::vector<float>{25});
    EXPECT_EQ(panel.chroma->txt_StrengthValue->text(), "25%");
    panel.chroma->slider_Strength->value(12.5f);
    EXPECT_EQ(panel.chroma->txt_StrengthValue->text(), "12.5%");
}

TEST(ChromaKeyComponentTest, ButtonsDoNothingUntilTheOwnerSetsTheirCallbacks) {
    Panel panel;
    // Calling an empty std::function throws std::bad_function_call, so these two clicks fail the
    // test if the component calls its callbacks without checking them.
    panel.chroma->btn_ChromaOnOff->onClick().Invoke();
    panel.chroma->btn_EditBackground->onClick().Invoke();
    panel.chroma->slider_Strength->value(40);
    EXPECT_EQ(panel.chroma->txt_StrengthValue->text(), "40%") << "the text still follows";

    int onOff = 0, edit = 0;
    panel.chroma->m_OnChromaOnOffClicked = [&] { ++onOff; };
    panel.chroma->m_OnEditBackgroundClicked = [&] { ++edit; };
    panel.chroma->btn_ChromaOnOff->onClick().Invoke();
    panel.chroma->btn_EditBackground->onClick().Invoke();
    // The public method goes the same way as the button: one click and one direct call make 2. The
    // earlier clicks, made with no callback set, are not caught up later.
    panel.chroma->EditBackgroundClicked();
    EXPECT_EQ(onOff, 1);
    EXPECT_EQ(edit, 2);
}

TEST(ChromaKeyComponentTest, TheSwatchShowsThePickersColourAndFollowsIt) {
    Panel panel;
    EXPECT_EQ(panel.chroma->img_CurrentColor->color(), (engine::Color{1, 0, 1, 1}));
    // Exactly one registration: with none the pick below would prove nothing, and a second would
    // colour the swatch twice.
    ASSERT_EQ(panel.picker.callbacks.size(), 1u);
    panel.picker.Pick({0, 1, 0, 1});
    EXPECT_EQ(panel.chroma->img_CurrentColor->color(), (engine::Color{0, 1, 0, 1}));
    // Once the add-on is gone the picker's callback finds nothing to colour.
    engine::Object::DestroyImmediate(panel.chroma);
    panel.picker.Pick({0, 0, 1, 1});
}

TEST(ChromaKeyComponentTest, TheChromaKeyMaterialKeysItsColourWithinItsRanges) {
    FilterShaders::Register();
    engine::Ref<engine::Material> material = engine::MaterialResources::Load(FilterShaders::kChromaKeyMaterial);
    ASSERT_TRUE(material);
    EXPECT_EQ(engine::MaterialResources::Load(FilterShaders::kChromaKeyMaterial), material) << "one material";
    EXPECT_FALSE(engine::MaterialResources::Load("Materials/NoSuchMaterial"));
    // Moves the key from its default green to blue, so the result also shows that the material's
    // colour reaches the shader.
    material->SetColor("_TransColor", {0, 0, 1, 1});
    for (const char* range : {"_RangeRed", "_RangeGreen", "_RangeBlue"}) material->SetFloat(range, 0.25f);
    // Against the key {0, 0, 255} this is off by 30, 20 and 25 levels, or about 0.12, 0.08 and
    // 0.10, each inside 0.25. The skin colour below is off by 230/255, about 0.9, on red alone and
    // so stays.
    engine::Ref<engine::Texture2D> blue = filterframes::Flat(2, 2, {30, 20, 230, 255});
    engine::Ref<engine::Texture2D> skin = filterframes::Flat(2, 2, {230, 180, 150, 255});
    engine::Ref<engine::RenderTexture> target = engine::New<engine::RenderTexture>(2, 2, 0);
    engine::Graphics::Blit(blue.Get(), target.Get(), material.Get());
    EXPECT_EQ(target->Pixels()[0].a, 0);
    // The target is used again, so this blit must also replace the zero alpha left by the first
    // one.
    engine::Graphics::Blit(skin.Get(), target.Get(), material.Get());
    EXPECT_EQ(target->Pixels()[0].a, 255);
}

}  // namespace
