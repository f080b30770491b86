/*
 * Drives sliders, a button selector, a scrollbar, an update hook and a dropdown through small
 * hand-built layouts, and checks values, positions, callbacks and sound cues. The scene structs
 * assemble the objects and wire the wrapper's fields, the host's frames let start-up and delayed
 * work happen, and the tests then act through code or simulated taps. Cues are observed through
 * one static hook on the audio player, so a log must be alive before the action it is meant to
 * record.
 */
#include <gtest/gtest.h>

#include "engine/core/Lifecycle.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture2D.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/ScrollRect.h"
#include "ui/AudioPlayer.h"
#include "ui/DDropdown.h"
#include "ui/DOnUpdate.h"
#include "ui/DScrollbarWrapper.h"
#include "ui/DSlideButton.h"
#include "ui/DSlider.h"
#include "ui/UiToolkitScene.h"

namespace {

// Records cue ids for as long as it lives. The hook is static and captures this object, so the
// destructor clears it; otherwise a later cue would write into a dead log. Only one log can be in
// use at a time: a second would take over the hook, and its destruction would leave the first
// recording nothing.
struct CueLog {
    CueLog() {
        AudioPlayer::onCuePlayed = [this](const std::string& id) { played.push_back(id); };
    }
    ~CueLog() { AudioPlayer::onCuePlayed = {}; }
    std::vector<std::string> played;
};

engine::Text* TextOfLabel(const engine::Ref<DLabel>& label) { return label->GetComponent<engine::Text>(); }

struct SliderScene : uitest::ToolkitScene {
    // The label and its text sit on an object beside the slider, not under it. One frame runs
    // before the wrapper is returned, so callers get it after that frame and with its fields
    // already filled.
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
    // With two decimals 4.6 is kept and shown with both digits, between prefix and suffix; with
    // none, the same input became 5 above.
    slider->SetValue(4.6f);
    EXPECT_EQ(slider->m_LabelValue->GetText(), "x4.60 s");
}

TEST(DSliderTest, AnUnchangedValuePlaysNoCue) {
    SliderScene s;
    DSlider* slider = s.Make(1);
    // Set before the log exists, so the cue of this change is not counted. At one decimal 2.46 is
    // stored as 2.5, which makes the next call with 2.5 no change.
    slider->SetValue(2.46f);
    CueLog cues;
    int writes = 0;
    slider->m_LabelValue->m_OnSetText = [&](DLabel*) { ++writes; };
    slider->SetValue(2.5f);
    EXPECT_TRUE(cues.played.empty());
    slider->SetValue(7);
    EXPECT_EQ(cues.played, std::vector<std::string>{"di"});
    // The unchanged 2.5 still writes the label once, and the change to 7 writes it twice: 1 + 2 =
    // 3.
    EXPECT_EQ(writes, 3) << "written by the change handling, then by SetValue";
}

TEST(DSliderTest, WithoutASliderItRemovesItself) {
    uitest::ToolkitScene s;
    // Held by a reference rather than a pointer, because the component is expected to be gone two
    // frames later and only the reference can tell.
    engine::Ref<DSlider> lonely(engine::New<engine::GameObject>("Lonely")->AddComponent<DSlider>());
    s.host.RunFrames(2);
    EXPECT_FALSE(lonely);
}

struct SelectorScene : uitest::ToolkitScene {
    // Returns before any frame has run, so a test can still add click and completion handlers that
    // the first selection will reach. The flag decides whether that selection runs the click
    // handlers.
    DSlideButton* Make(bool triggerOnStart) {
        engine::RectTransform* row = uitest::MakeRect("Row", root, {300, 50});
        engine::BuildScope build;
        auto* selector = row->gameObject()->AddComponent<DSlideButton>();
        for (int i = 0; i < 3; ++i) {
            // The three buttons are centred at x -100, 0 and 100, which the marker's expected
            // positions are built on.
            engine::RectTransform* b = Panel("B" + std::to_string(i), row, {80, 40}, {-100.0f + 100.0f * i, 0});
            selector->buttons.emplace_back(b->gameObject()->AddComponent<engine::Button>());
        }
        // Two entries for three buttons on purpose: index 0 puts the marker at -100 + 0 and height
        // 10, while index 2 has no entry and gets the bare button position.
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
    // The first selection has already placed the marker after one frame, yet its completion is
    // only checked here, after more than the animation time of 0.2 s.
    s.host.RunFor(0.3f);
    EXPECT_EQ(completed, std::vector<int>{0});

    selector->SetSelection(2);
    s.host.RunFor(0.3f);
    EXPECT_EQ(selector->selected->transform()->localPosition(), engine::Vector3(100, 0, 0)) << "no offset entry";
    EXPECT_EQ(cues.played.size(), 2u) << "the selection step runs twice";
    EXPECT_EQ(completed.back(), 2);
    // Indices on either side of the valid 0 to 2 are ignored, so the selection stays at 2.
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
    // The first selection asked for by the test completes without a report; the next one, to index
    // 2, reports normally. Code that waits for a completion after start must allow for this.
    selector->SetSelection_WithoutOnClickEvent(1);
    s.host.RunFor(0.3f);
    EXPECT_EQ(completions, 0);
    selector->SetSelection_WithoutOnClickEvent(2);
    s.host.RunFor(0.3f);
    EXPECT_EQ(completions, 1);

    CueLog cues;
    auto stranger = engine::New<engine::GameObject>("Stranger")->AddComponent<engine::Button>();
    // A button that is not in the selector's list neither plays a cue nor moves the selection away
    // from index 2.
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
    // Two frames are needed before the position can be read; 1.7 has by then been cut to 1.
    s.host.RunFrames(2);
    EXPECT_EQ(wrapper->GetPosition(), 1);
    // The value passes through an intermediate 1 for one frame and reaches the clamped 0 on the
    // second, so reading it after a single frame gives the wrong answer.
    wrapper->SetPosition(-0.2f);
    s.host.RunFrames(1);
    EXPECT_EQ(wrapper->GetPosition(), 1) << "1 for one frame in between";
    s.host.RunFrames(1);
    EXPECT_EQ(wrapper->GetPosition(), 0);
    bool ran = false;
    bar->value(0.4f);
    // The position in force before the action, 0.4, is put back afterwards, although the action
    // itself moves the bar to 0.9. As with a plain set, two frames are run before the check.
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
    // A lower bound rather than exactly three, so the test does not depend on whether the first
    // frame already updates a new component. The callable and the event must still agree in
    // number.
    EXPECT_GE(calls, 2);
    EXPECT_EQ(calls, events);
    update->m_IsPaused = true;
    const int before = calls;
    s.host.RunFrames(3);
    EXPECT_EQ(calls, before);
}

// A dropdown as a layout holds it: caption and arrow on the closed dropdown, and an inactive
// list template with a scroll view, its content and an item with a label and a check mark.
struct DropdownScene : uitest::ToolkitScene {
    // Sizes are deliberately small and unlike the wrapper's presets, such as 100 x 30 against 300
    // x 60, so a value that Setup fails to apply shows up in the checks.
    DropdownScene() {
        engine::RectTransform* rt = Panel("Dropdown", root, {100, 30});
        dropdown = rt->gameObject()->AddComponent<engine::Dropdown>();
        engine::RectTransform* caption = uitest::MakeRect("Label", rt, {100, 30});
        caption->gameObject()->AddComponent<engine::Text>()->raycastTarget(false);
        arrowPicture = engine::New<engine::Texture2D>(16, 8);
        engine::RectTransform* arrow = uitest::MakeRect("Arrow", rt, {5, 5});
        // Anchored to the middle of the right edge, so an arrow of width 16 has to be placed at x
        // -8 to lie inside; the check mark below is anchored left and mirrors this.
        arrow->anchorMin({1, 0.5f});
        arrow->anchorMax({1, 0.5f});
        arrow->gameObject()->AddComponent<engine::Image>()->raycastTarget(false);

        engine::RectTransform* list = uitest::MakeRect("Template", rt, {0, 100});
        // Switched off before its children and the scroll view are added, so the template stays
        // inactive through the whole assembly.
        list->gameObject()->SetActive(false);
        engine::RectTransform* content = uitest::MakeRect("Content", list, {0, 10}, {5, 5});
        engine::RectTransform* item = uitest::MakeRect("Item", content, {0, 10});
        engine::RectTransform* itemLabel = uitest::MakeRect("Item Label", item, {0, 10});
        itemLabel->gameObject()->AddComponent<engine::Text>();
        engine::RectTransform* check = uitest::MakeRect("Item Checkmark", item, {5, 5});
        check->anchorMin({0, 0.5f});
        check->anchorMax({0, 0.5f});

        wrapper = rt->gameObject()->AddComponent<DDropdown>();
        wrapper->m_Dropdown = dropdown;
        wrapper->m_Label = caption->gameObject()->AddComponent<DLabel>();
        wrapper->m_ParentBG = rt->gameObject()->GetComponent<engine::Image>();
        wrapper->m_Arrow = arrow->gameObject()->GetComponent<engine::Image>();
        wrapper->m_CheckMark = check->gameObject()->AddComponent<engine::Image>();
        wrapper->m_ItemTemplateRectT = item;
        wrapper->m_ItemTemplateLabel = itemLabel->gameObject()->AddComponent<DLabel>();
        wrapper->m_ContentRectT = content;
        wrapper->m_ScrollRect = list->gameObject()->AddComponent<engine::ScrollRect>();
        dropdown->captionText(caption->gameObject()->GetComponent<engine::Text>());
        // The layout's binding of the change event.
        dropdown->onValueChanged().AddListener([w = engine::Ref<DDropdown>(wrapper), d = engine::Ref<engine::Dropdown>(dropdown)](int) {
            if (w) w->OnOptionSelected(d.Get());
        });
        host.RunFrames(1);
    }
    // Creates a new sprite on each call and keeps a reference only to the latest. The returned
    // pointer does not own it, so a second call drops the scene's hold on the earlier sprite.
    engine::Sprite* ArrowSprite() {
        sprite = engine::Sprite::Create(arrowPicture.Get(), {0, 0, 16, 8}, {0.5f, 0.5f});
        return sprite.Get();
    }
    engine::Dropdown* dropdown;
    DDropdown* wrapper;
    engine::Ref<engine::Texture2D> arrowPicture;
    engine::Ref<engine::Sprite> sprite;
};

TEST(DDropdownTest, PresetValuesShapeTheDropdownAndItsListTemplate) {
    DropdownScene s;
    DDropdown* w = s.wrapper;
    w->m_CheckMarkSize = {20, 20};
    w->SetArrowImage(s.ArrowSprite(), {0, 0});
    // Empty options and no callable: only the sizes and fonts are applied here.
    w->Setup({}, {}, true);

    auto* rt = static_cast<engine::RectTransform*>(s.dropdown->transform());
    EXPECT_EQ(rt->sizeDelta(), engine::Vector2(300, 60));
    EXPECT_EQ(TextOfLabel(w->m_Label)->fontSize(), 24);
    EXPECT_EQ(static_cast<engine::RectTransform*>(w->m_ScrollRect->transform())->sizeDelta(), engine::Vector2(0, 300));
    EXPECT_EQ(w->m_ContentRectT->sizeDelta(), engine::Vector2(0, 60));
    EXPECT_EQ(w->m_ContentRectT->anchoredPosition(), engine::Vector2(0, 0));
    EXPECT_EQ(w->m_ItemTemplateRectT->sizeDelta(), engine::Vector2(0, 60));
    EXPECT_EQ(TextOfLabel(w->m_ItemTemplateLabel)->fontSize(), 24);
    EXPECT_EQ(s.dropdown->itemHeight(), 60) << "the open list's rows follow the template";
    EXPECT_EQ(w->m_CheckMark->rectTransform()->sizeDelta(), engine::Vector2(20, 20));
    // Half of the width 20, measured from the left edge.
    EXPECT_EQ(w->m_CheckMark->rectTransform()->anchoredPosition(), engine::Vector2(10, 0));
    EXPECT_EQ(w->m_Arrow->rectTransform()->sizeDelta(), engine::Vector2(16, 8)) << "a zero size takes the sprite's own";
    EXPECT_EQ(w->m_Arrow->rectTransform()->anchoredPosition(), engine::Vector2(-8, 0));

    struct Case { float asked, kept; };
    // Zero and negative heights fall back to 300; a positive one is kept as asked.
    for (Case c : {Case{0, 300}, Case{-5, 300}, Case{120, 120}}) {
        w->SetScrollRect(c.asked);
        EXPECT_EQ(w->m_MaxHeight, c.kept) << c.asked;
        EXPECT_EQ(static_cast<engine::RectTransform*>(w->m_ScrollRect->transform())->sizeDelta().y, c.kept) << c.asked;
    }
    // A single zero side is enough to discard the asked size: 0 x 5 becomes the sprite's 16 x 8,
    // and the mark's x moves to half of 16.
    w->SetItemTemplate(40, s.ArrowSprite(), {0, 5}, 18);
    EXPECT_EQ(w->m_ItemHeight, 40);
    EXPECT_EQ(w->m_ItemFontSize, 18);
    EXPECT_EQ(w->m_CheckMark->rectTransform()->sizeDelta(), engine::Vector2(16, 8)) << "one side of zero";
    EXPECT_EQ(w->m_CheckMark->rectTransform()->anchoredPosition(), engine::Vector2(8, 0));
}

TEST(DDropdownTest, OptionsReplaceAndEveryChoiceIsReportedWithACue) {
    DropdownScene s;
    s.dropdown->AddOptions(std::vector<std::string>{"old"});
    std::vector<int> chosen;
    // The option added beforehand must disappear, leaving three entries and not four.
    s.wrapper->Setup({{"GIF", {}}, {"JPG", {}}, {"PNG", {}}}, [&](int i) { chosen.push_back(i); }, true);
    ASSERT_EQ(s.dropdown->options().size(), 3u);
    EXPECT_EQ(s.dropdown->captionText()->text(), "GIF");
    // This also replaces the callable. Were it added to the first one, the single change below
    // would put 2 into the list twice.
    s.wrapper->Setup({}, [&](int i) { chosen.push_back(i); });
    EXPECT_EQ(s.dropdown->options().size(), 3u) << "an empty list keeps the options";

    CueLog cues;
    s.dropdown->value(2);
    EXPECT_EQ(chosen, std::vector<int>{2});
    s.dropdown->value(2);
    EXPECT_EQ(chosen.size(), 1u) << "the same option again is no change";

    // 300 x 60 in the middle of 400 x 300: y 120..180; rows of 60 below it.
    s.host.RunFrames(1);
    // Opens the list by tapping the centre of the closed dropdown. The rows then cover y 60 to 120
    // and 0 to 60, so the tap at y 30 picks index 1.
    engine::InputScript::Tap({200, 150});
    s.host.RunFrames(3);
    ASSERT_TRUE(s.dropdown->IsExpanded());
    engine::InputScript::Tap({200, 30});  // the second row
    s.host.RunFrames(3);
    EXPECT_EQ(chosen, (std::vector<int>{2, 1}));
    // One cue for the value set by code and one for the tapped row; repeating the same value and
    // opening the list add none.
    EXPECT_EQ(cues.played, (std::vector<std::string>{"di", "di"}));

    s.wrapper->_onOptionSelect = {};
    // The tap left the value at 1, so going to 0 is a real change and brings the third cue.
    s.dropdown->value(0);
    EXPECT_EQ(cues.played.size(), 3u) << "the cue plays without a callable too";
}

}  // namespace
