#include <gtest/gtest.h>

#include "engine/core/Lifecycle.h"
#include "ui/AudioPlayer.h"
#include "ui/DOnUpdate.h"
#include "ui/DScrollbarWrapper.h"
#include "ui/DSlideButton.h"
#include "ui/DSlider.h"
#include "ui/UiToolkitScene.h"

namespace {

struct CueLog {
    CueLog() {
        AudioPlayer::onCuePlayed = [this](const std::string& id) { played.push_back(id); };
    }
    ~CueLog() { AudioPlayer::onCuePlayed = {}; }
    std::vector<std::string> played;
};

struct SliderScene : uitest::ToolkitScene {
    DSlider* Make(int decimals) {
        engine::RectTransform* rt = Panel("Slider", root, {200, 20});
        engine::RectTransform* value = uitest::MakeRect("Value", root, {100, 30});
        auto* slider = rt->gameObject()->AddComponent<engine::Slider>();
        slider->maxValue(100);
        auto* wrapper = rt->gameObject()->AddComponent<DSlider>();
        wrapper->m_FloatNum = decimals;
        wrapper->m_LabelValue = value->gameObject()->AddComponent<DLabel>();
        value->gameObject()->AddComponent<engine::Text>();
        host.RunFrames(1);
        return wrapper;
    }
};

TEST(DSliderTest, ValuesSetByCodeAreRoundedToTheDecimals) {
    SliderScene s;
    DSlider* slider = s.Make(0);
    slider->SetValue(4.6f);
    EXPECT_EQ(slider->GetValue(), 5);
    EXPECT_EQ(slider->m_LabelValue->GetText(), "5");
    slider->m_FloatNum = 2;
    slider->m_ValuePrefix = "x";
    slider->m_ValueSuffix = " s";
    slider->SetValue(4.6f);
    EXPECT_EQ(slider->m_LabelValue->GetText(), "x4.60 s");
}

TEST(DSliderTest, AnUnchangedValuePlaysNoCue) {
    SliderScene s;
    DSlider* slider = s.Make(1);
    slider->SetValue(2.46f);
    CueLog cues;
    int writes = 0;
    slider->m_LabelValue->m_OnSetText = [&](DLabel*) { ++writes; };
    slider->SetValue(2.5f);
    EXPECT_TRUE(cues.played.empty());
    slider->SetValue(7);
    EXPECT_EQ(cues.played, std::vector<std::string>{"di"});
    EXPECT_EQ(writes, 3) << "written by the change handling, then by SetValue";
}

TEST(DSliderTest, WithoutASliderItRemovesItself) {
    uitest::ToolkitScene s;
    engine::Ref<DSlider> lonely(engine::New<engine::GameObject>("Lonely")->AddComponent<DSlider>());
    s.host.RunFrames(2);
    EXPECT_FALSE(lonely);
}

struct SelectorScene : uitest::ToolkitScene {
    DSlideButton* Make(bool triggerOnStart) {
        engine::RectTransform* row = uitest::MakeRect("Row", root, {300, 50});
        engine::BuildScope build;
        auto* selector = row->gameObject()->AddComponent<DSlideButton>();
        for (int i = 0; i < 3; ++i) {
            engine::RectTransform* b = Panel("B" + std::to_string(i), row, {80, 40}, {-100.0f + 100.0f * i, 0});
            selector->buttons.emplace_back(b->gameObject()->AddComponent<engine::Button>());
        }
        selector->positionOffsets = {{0, 10, 0}, {0, 20, 0}};
        selector->selected = Panel("Marker", row, {80, 4})->gameObject()->GetComponent<engine::Image>();
        selector->animationTime = 0.2f;
        selector->triggerEventOnStart = triggerOnStart;
        return selector;
    }
};

TEST(DSlideButtonTest, StartSelectsSilentlyThenSlidesWithACompletion) {
    SelectorScene s;
    CueLog cues;
    DSlideButton* selector = s.Make(true);
    int clicks0 = 0;
    selector->AddButtonOnClick(0, [&] { ++clicks0; });
    std::vector<int> completed;
    selector->SetOnSelectComplete([&](int i) { completed.push_back(i); });
    s.host.RunFrames(1);
    EXPECT_EQ(clicks0, 1) << "the screen's handler of the first option runs at start";
    EXPECT_TRUE(cues.played.empty());
    EXPECT_EQ(selector->selected->transform()->localPosition(), engine::Vector3(-100, 10, 0));
    s.host.RunFor(0.3f);
    EXPECT_EQ(completed, std::vector<int>{0});

    selector->SetSelection(2);
    s.host.RunFor(0.3f);
    EXPECT_EQ(selector->selected->transform()->localPosition(), engine::Vector3(100, 0, 0)) << "no offset entry";
    EXPECT_EQ(cues.played.size(), 2u) << "the selection step runs twice";
    EXPECT_EQ(completed.back(), 2);
    selector->SetSelection(-1);
    selector->SetSelection(3);
    EXPECT_EQ(selector->selectedIndex, 2);
}

TEST(DSlideButtonTest, WithoutTheStartEventTheFirstCompletionIsSwallowed) {
    SelectorScene s;
    DSlideButton* selector = s.Make(false);
    int completions = 0;
    selector->SetOnSelectComplete([&](int) { ++completions; });
    s.host.RunFrames(1);
    selector->SetSelection_WithoutOnClickEvent(1);
    s.host.RunFor(0.3f);
    EXPECT_EQ(completions, 0);
    selector->SetSelection_WithoutOnClickEvent(2);
    s.host.RunFor(0.3f);
    EXPECT_EQ(completions, 1);

    CueLog cues;
    auto stranger = engine::New<engine::GameObject>("Stranger")->AddComponent<engine::Button>();
    selector->OnButtonClick(stranger);
    EXPECT_TRUE(cues.played.empty());
    EXPECT_TRUE(selector->IsSelectedButton(selector->buttons[2].Get()));
}

TEST(DScrollbarWrapperTest, PositionLandsAFrameLateAndClamped) {
    uitest::ToolkitScene s;
    engine::RectTransform* rt = s.Panel("Bar", s.root, {20, 200});
    auto* bar = rt->gameObject()->AddComponent<engine::Scrollbar>();
    auto* wrapper = rt->gameObject()->AddComponent<DScrollbarWrapper>();
    wrapper->m_Scrollbar = bar;
    wrapper->SetPosition(1.7f);
    s.host.RunFrames(2);
    EXPECT_EQ(wrapper->GetPosition(), 1);
    wrapper->SetPosition(-0.2f);
    s.host.RunFrames(1);
    EXPECT_EQ(wrapper->GetPosition(), 1) << "1 for one frame in between";
    s.host.RunFrames(1);
    EXPECT_EQ(wrapper->GetPosition(), 0);
    bool ran = false;
    bar->value(0.4f);
    wrapper->DoAndRestorePosition([&] {
        ran = true;
        bar->value(0.9f);
    });
    s.host.RunFrames(2);
    EXPECT_TRUE(ran);
    EXPECT_FLOAT_EQ(wrapper->GetPosition(), 0.4f);
}

TEST(DOnUpdateTest, PausedCallsNothing) {
    uitest::ToolkitScene s;
    auto* update = engine::New<engine::GameObject>("U")->AddComponent<DOnUpdate>();
    int calls = 0, events = 0;
    update->m_OnUpdate = [&] { ++calls; };
    update->m_OnUpdateEvent.AddListener([&] { ++events; });
    s.host.RunFrames(3);
    EXPECT_GE(calls, 2);
    EXPECT_EQ(calls, events);
    update->m_IsPaused = true;
    const int before = calls;
    s.host.RunFrames(3);
    EXPECT_EQ(calls, before);
}

}  // namespace
