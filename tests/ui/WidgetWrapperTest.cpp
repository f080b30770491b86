/*
 * Checks the button, state button, label and toggle wrappers by building them in a live scene,
 * driving them through code or scripted taps, and reading back titles, colours and call counts. A
 * tap is only queued when scripted, so the host must run a few frames before its effect can be
 * read. Most widgets are assembled inside a BuildScope, which puts off their first enabling until
 * the fields set after AddComponent are in place. The cue hook and the label table are shared by
 * the whole process, so guard structs set them and clear them at the end of a test.
 */
#include <gtest/gtest.h>

#include "engine/Debug.h"
#include "engine/core/Lifecycle.h"
#include "engine/input/InputScript.h"
#include "foundation/Locale.h"
#include "ui/AudioPlayer.h"
#include "ui/DButton.h"
#include "ui/DLabel.h"
#include "ui/DStateButton.h"
#include "ui/DToggle.h"
#include "ui/UiToolkitScene.h"

namespace {

using engine::GameObject;

// Records the ids of the cues played while it lives. The hook captures this object, so it must be
// taken out before the object dies.
struct Cues {
    Cues() {
        AudioPlayer::onCuePlayed = [this](const std::string& id) { played.push_back(id); };
    }
    ~Cues() { AudioPlayer::onCuePlayed = {}; }
    std::vector<std::string> played;
};

// Builds a 100 x 40 button with its title on a child object. The default position is the middle of
// the 400 x 300 scene, which is why the tests tap at {200, 150}.
template <class Wrapper>
Wrapper* MakeButton(uitest::ToolkitScene& s, const std::string& name, engine::Vector2 at = {0, 0}) {
    engine::RectTransform* rt = s.Panel(name, s.root, {100, 40}, at);
    // Holds back the first enabling until the wrapper has its background and title.
    engine::BuildScope build;
    rt->gameObject()->AddComponent<engine::Button>()->targetGraphic(rt->gameObject()->GetComponent<engine::Image>());
    auto* wrapper = rt->gameObject()->AddComponent<Wrapper>();
    wrapper->background = rt->gameObject()->GetComponent<engine::Image>();
    engine::RectTransform* label = uitest::MakeRect("Title", rt, {100, 40});
    wrapper->title = label->gameObject()->AddComponent<engine::Text>();
    return wrapper;
}

TEST(DButtonTest, ClickRunsTheActionsInOrderThenTheCue) {
    uitest::ToolkitScene s;
    Cues cues;
    auto* button = MakeButton<DButton>(s, "Btn");
    std::vector<std::string> calls;
    DButton::Action first([&](DButton* b) { calls.push_back("first:" + b->Name()); });
    // Writing a marker into the cue list puts the actions and the cue in one sequence, so
    // {"<action>", "di"} proves that the cue comes last.
    DButton::Action second([&](DButton*) { calls.push_back("second"); cues.played.push_back("<action>"); });
    // The three adds make first, second, first. The removal takes the last entry and leaves first,
    // second, the order expected in calls.
    button->AddOnClickAction(first);
    button->AddOnClickAction(second);
    button->AddOnClickAction(first);
    button->RemoveOnClickAction(first);  // the most recent one goes
    engine::InputScript::Tap({200, 150});
    s.host.RunFrames(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"first:Btn", "second"}));
    EXPECT_EQ(cues.played, (std::vector<std::string>{"<action>", "di"}));

    button->AddOnClickAction({});  // no action: one that does nothing
    // The list goes from two entries to one: adding an empty action replaces first and second, so
    // the next tap records no calls.
    EXPECT_EQ(button->_onClickAction.size(), 1u);
    calls.clear();
    engine::InputScript::Tap({200, 150});
    s.host.RunFrames(3);
    EXPECT_TRUE(calls.empty());
}

TEST(DButtonTest, WithoutAButtonElementItWarnsEachTime) {
    uitest::ToolkitScene s;
    // Capturing starts before the wrapper is added, so that a warning raised while adding it is
    // counted too.
    engine::LogCapture log;
    auto* lonely = engine::New<GameObject>("Lonely")->AddComponent<DButton>();
    lonely->SetButtonState(DButton::ButtonState::Disabled);
    int warnings = 0;
    for (const auto& line : log.Lines())
        warnings += line.text == "(DynamicUI) The required component 'Button' is missing for Lonely";
    // The same message must come twice from adding the wrapper and setting its state, so the
    // wrapper may not suppress a warning it has already given.
    EXPECT_EQ(warnings, 2);
}

TEST(DButtonTest, StatesTitlesAlphaAndBadge) {
    uitest::ToolkitScene s;
    auto* button = MakeButton<DButton>(s, "Btn");
    button->SetButtonState(DButton::ButtonState::Disabled);
    EXPECT_FALSE(button->m_Button()->interactable());
    EXPECT_EQ(button->background->color(), button->backgroundStateColors.DisabledColor);
    button->SetButtonState(DButton::ButtonState::Normal);
    EXPECT_TRUE(button->m_Button()->interactable());
    EXPECT_EQ(button->background->color(), engine::Color::white());

    button->SetTitle("Save");
    // An empty title is ignored, so the text set before it stays.
    button->SetTitle("");
    EXPECT_EQ(button->title->text(), "Save");

    button->icon = uitest::MakeRect("Icon", button->transform(), {10, 10})->gameObject()->AddComponent<engine::Image>();
    button->icon->color({1, 0, 0, 0.8f});
    // SetAlpha scales the icon's original alpha instead of overwriting it: 0.8 * 0.5 = 0.4, with
    // red left at 1. The icon is attached after the button was built, so the test stores the
    // original value itself.
    button->_iconOriginAlpha = 0.8f;
    button->SetAlpha(0.5f);
    EXPECT_NEAR(button->icon->color().a, 0.4f, 1e-6);
    EXPECT_EQ(button->icon->color().r, 1);

    auto badge = engine::New<GameObject>("Badge");
    badge->SetActive(false);
    button->badgeGo = badge;
    button->SetBadgeInOut(true, false);
    EXPECT_FALSE(badge->activeSelf()) << "a badge that is not enabled stays hidden";
    button->SetBadgeEnable(true, true);
    EXPECT_TRUE(badge->activeSelf());
    // Long enough for the badge's scale animation to reach its end value, here and in the hide
    // below.
    s.host.RunFor(0.6f);
    EXPECT_EQ(badge->transform()->localScale(), engine::Vector3::one());
    button->SetBadgeInOut(false, true);
    s.host.RunFor(0.6f);
    EXPECT_TRUE(badge->activeSelf()) << "an animated hide shrinks the badge and leaves it active";
    EXPECT_EQ(badge->transform()->localScale(), engine::Vector3::zero());
    EXPECT_EQ(button->buttonSize(), engine::Vector2(100, 40));
}

// Built in one scope, so the button initialises its states when it is first enabled.
DStateButton* MakeStateButton(uitest::ToolkitScene& s, const std::vector<std::string>& titles, bool active = true) {
    // This scope encloses the one in MakeButton, so enabling waits until the states are added and
    // the active flag is set. With active false, the first enabling happens when the test
    // activates the object.
    engine::BuildScope build;
    auto* button = MakeButton<DStateButton>(s, "State");
    for (const std::string& title : titles) button->AddState(title, nullptr);
    button->gameObject()->SetActive(active);
    return button;
}

TEST(DStateButtonTest, ClicksCycleThroughTheStates) {
    uitest::ToolkitScene s;
    DStateButton* button = MakeStateButton(s, {"A", "B", "C"});
    EXPECT_EQ(button->title->text(), "A");
    std::vector<std::string> shown;
    for (int i = 0; i < 4; ++i) {
        engine::InputScript::Tap({200, 150});
        s.host.RunFrames(3);
        shown.push_back(button->title->text());
    }
    // Each tap moves on by one state and wraps after the last: from A, four taps show B, C, A, B.
    EXPECT_EQ(shown, (std::vector<std::string>{"B", "C", "A", "B"}));
    // The button stands at B, index 1, and 7 is out of range for three states. The expected 0
    // means a fall back to the first state: ignoring the call, or wrapping with 7 % 3, would both
    // give 1.
    button->SetState(7);
    EXPECT_EQ(button->currentStateIndex(), 0);
    // The state advance is an entry in the same click list as the actions, so changing that list
    // decides whether a tap still moves the state.
    button->AddOnClickAction(DButton::Action([](DButton*) {}));  // takes the advance out
    engine::InputScript::Tap({200, 150});
    s.host.RunFrames(3);
    EXPECT_EQ(button->currentStateIndex(), 0);
    button->SetOnClickAction({});  // puts it back at the end
    engine::InputScript::Tap({200, 150});
    s.host.RunFrames(3);
    EXPECT_EQ(button->currentStateIndex(), 1);
    button->AddState("X", nullptr);
    button->AddState("X", nullptr);
    // Both X states must go, leaving A, B and C; stopping at the first match would leave four.
    button->RemoveStatesByTitle("X");
    EXPECT_EQ(button->m_ButtonStates.size(), 3u);
}

TEST(DStateButtonTest, ActionsSetBeforeTheFirstEnablingAreKept) {
    uitest::ToolkitScene s;
    // Built inactive, so that SetOnClickAction below runs before the button has ever been enabled.
    DStateButton* button = MakeStateButton(s, {"A", "B"}, false);
    int clicks = 0;
    button->SetOnClickAction(DButton::Action([&](DButton*) { ++clicks; }));
    button->gameObject()->SetActive(true);
    EXPECT_EQ(button->title->text(), "A");
    engine::InputScript::Tap({200, 150});
    s.host.RunFrames(3);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->title->text(), "B");
    // Setting an action and the first enabling both touch the click list. Together they must leave
    // exactly one advance, or a single tap would skip a state.
    EXPECT_EQ(button->_onClickAction.size(), 2u) << "the action, then one state advance";
}

TEST(DStateButtonTest, OneStateNeverChangesTheTitle) {
    uitest::ToolkitScene s;
    DStateButton* button;
    {
        engine::BuildScope build;
        button = MakeButton<DStateButton>(s, "State");
        button->AddState("Only", nullptr);
        // Set inside the scope, so the first enabling comes after it and would overwrite this text
        // if it applied the only state's title. The tap then checks the same for a click.
        button->title->text("Kept");
    }
    engine::InputScript::Tap({200, 150});
    s.host.RunFrames(3);
    EXPECT_EQ(button->title->text(), "Kept");
}

struct ClampCase {
    const char* in;
    const char* shown;
};

// With a range of 1 to 60, numbers are clamped (75 to 60, 0 to 1) and rewritten in plain form
// (12.50 to 12.5, 007 to 7). Text that is not a number as a whole, such as abc or 12abc, becomes
// 0, and the lower bound of 1 does not raise that.
TEST(DLabelTest, ValueLimitClampsAndNormalisesNumbers) {
    uitest::ToolkitScene s;
    auto* label = uitest::MakeRect("L", s.root, {200, 40})->gameObject()->AddComponent<DLabel>();
    label->title = label->gameObject()->AddComponent<engine::Text>();
    label->m_EnableValueLimit = true;
    label->m_MinValue = 1;
    label->m_MaxValue = 60;
    for (const ClampCase& c : {ClampCase{"75", "60"}, ClampCase{"0", "1"}, ClampCase{"abc", "0"}, ClampCase{"", "0"},
                               ClampCase{"12.50", "12.5"}, ClampCase{"007", "7"}, ClampCase{"12abc", "0"}}) {
        label->SetText(c.in);
        EXPECT_EQ(label->GetText(), c.shown) << c.in;
    }
}

TEST(DLabelTest, CachedTextParsesAndAnnouncements) {
    uitest::ToolkitScene s;
    auto* label = uitest::MakeRect("L", s.root, {200, 40})->gameObject()->AddComponent<DLabel>();
    label->title = label->gameObject()->AddComponent<engine::Text>();
    int events = 0, calls = 0;
    label->m_OnSetTextEvent.AddListener([&] { ++events; });
    // Counts a call only when it hands over this very label.
    label->m_OnSetText = [&](DLabel* l) { calls += l == label; };
    label->SetText("3.5");
    EXPECT_EQ(label->GetText(true), "3.5");
    // The integer reading takes whole numbers only: 3.5 gives 0, not a truncated 3.
    EXPECT_EQ(label->GetInt(true), 0);
    EXPECT_FLOAT_EQ(label->GetFloat(true), 3.5f);
    // One SetText raises the event and the callback once each, and the getters above raise
    // neither.
    EXPECT_EQ(events, 1);
    EXPECT_EQ(calls, 1);
    label->SetText("Hello");
    // Loose bounds, as the measured size depends on the font.
    EXPECT_GT(label->LabelWidth(), 10);
    EXPECT_GT(label->LabelHeight(), 5);
    // The argument is added to the measured text width, so the rect ends up 4 wider than its text.
    label->UpdateRectSizeDeltaW(4);
    EXPECT_NEAR(label->title->rectTransform()->sizeDelta().x, label->LabelWidth() + 4, 1e-3);
}

// Fills the shared label table with three texts for each key, in the order ENG, ZH, CN, and
// selects ENG so that a test starts from a known language.
struct LocaleTable {
    LocaleTable() {
        Locale::labelDict = {{"LABEL_1", {"Hello", "Nihao", "Ni hao"}}, {"LABEL_ON", {"On", "Kai", "Kai!"}},
                             {"LABEL_OFF", {"Off", "Guan", "Guan!"}}, {"LABEL_EMPTY", {"", "", ""}}};
        Locale::Language(DPlayerPref::Language::ENG);
    }
    ~LocaleTable() { Locale::labelDict.clear(); }
};

TEST(DLabelTest, LanguageChangeRelabelsActiveLabelsAndLaterEnabledOnes) {
    uitest::ToolkitScene s;
    LocaleTable table;
    auto make = [&](const std::string& name) {
        engine::RectTransform* rt = uitest::MakeRect(name, s.root, {200, 40});
        // The label is added before its Text and gets its key last. The scope lets it find all of
        // them when first enabled, and as title is not set here, it has to pick up the Text on its
        // own object.
        engine::BuildScope build;
        auto* label = rt->gameObject()->AddComponent<DLabel>();
        rt->gameObject()->AddComponent<engine::Text>();
        label->m_EnaleLocale = true;
        label->m_LocaleLabelKey = "LABEL_1";
        return label;
    };
    DLabel* shown = make("Shown");
    DLabel* hidden = make("Hidden");
    EXPECT_EQ(shown->GetText(), "Hello");
    hidden->gameObject()->SetActive(false);
    Locale::Language(DPlayerPref::Language::ZH);
    // Reaches active labels only. The hidden one keeps Hello until it is enabled again and then
    // reads the current language by itself.
    DLabel::SetAllLocaleText();
    EXPECT_EQ(shown->GetText(), "Nihao");
    EXPECT_EQ(hidden->GetText(), "Hello");
    hidden->gameObject()->SetActive(true);
    EXPECT_EQ(hidden->GetText(), "Nihao");
    shown->m_LocaleLabelKey = "LABEL_EMPTY";
    shown->SetLocaleText();
    EXPECT_EQ(shown->GetText(), "Nihao") << "an empty text leaves the label";
}

struct ToggleScene : uitest::ToolkitScene {
    // The flag decides whether m_Toggle is already filled at the first enabling. Left empty, the
    // wrapper finds the element and listens to its changes; filled beforehand, it does not listen.
    // The call counts in the tests below follow from this.
    DToggle* Make(bool elementInTemplate) {
        engine::RectTransform* rt = Panel("Toggle", root, {100, 40});
        engine::RectTransform* caption = uitest::MakeRect("Caption", rt, {100, 40});
        engine::BuildScope build;
        auto* element = rt->gameObject()->AddComponent<engine::Toggle>();
        element->targetGraphic(rt->gameObject()->GetComponent<engine::Image>());
        element->isOn(false);
        auto* toggle = rt->gameObject()->AddComponent<DToggle>();
        if (elementInTemplate) toggle->m_Toggle(element);
        toggle->m_LabelTitle = caption->gameObject()->AddComponent<DLabel>();
        caption->gameObject()->AddComponent<engine::Text>();
        return toggle;
    }
};

// A change made in code is handled once by SetToggle itself and once through the element's change
// event, hence two actions and two cues. A tap changes only the element and so gives one call.
// Setting the value the toggle already has does nothing.
TEST(DToggleTest, CodeChangesRunTheHandlingTwiceAndTapsOnce) {
    ToggleScene s;
    Cues cues;
    DToggle* toggle = s.Make(false);
    EXPECT_EQ(toggle->m_LabelTitle->GetText(), "OFF");
    std::vector<bool> seen;
    toggle->AddOnValueChangedAction(DToggle::Action([&](DToggle* t) { seen.push_back(t->IsOn()); }));
    toggle->SetToggle(false);
    EXPECT_TRUE(seen.empty()) << "already off";
    EXPECT_TRUE(cues.played.empty());
    toggle->SetToggle(true);
    EXPECT_EQ(seen, (std::vector<bool>{true, true}));
    EXPECT_EQ(cues.played.size(), 2u);
    EXPECT_EQ(toggle->m_LabelTitle->GetText(), "ON");
    seen.clear();
    engine::InputScript::Tap({200, 150});
    s.host.RunFrames(3);
    EXPECT_EQ(seen, std::vector<bool>{false});
}

TEST(DToggleTest, WithTheElementSetInTheTemplateCodeRunsTheHandlingOnce) {
    ToggleScene s;
    DToggle* toggle = s.Make(true);
    int calls = 0;
    // With no listener on the element, only the wrapper's own handling is left: SwitchToggle gives
    // one call and a tap on the element adds none.
    toggle->SetOnValueChangedAction(DToggle::Action([&](DToggle*) { ++calls; }));
    toggle->SwitchToggle();
    EXPECT_EQ(calls, 1);
    engine::InputScript::Tap({200, 150});
    s.host.RunFrames(3);
    EXPECT_EQ(calls, 1) << "nothing of the wrapper listens to the element";
}

TEST(DToggleTest, UndoingActionIsCalledTwiceWithTheUndoneState) {
    ToggleScene s;
    DToggle* toggle = s.Make(false);
    int membership = 0;
    // The action turns the toggle off again whenever it sees it on, which enters the handling anew
    // from inside the action. Each run flips membership, so only an even number of runs brings it
    // back to 0.
    toggle->AddOnValueChangedAction(DToggle::Action([&](DToggle* t) {
        membership ^= 1;  // flips a stored membership on each call
        if (t->IsOn()) t->SetToggle(false);
    }));
    toggle->SetToggle(true);
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_EQ(membership % 2, 0) << "the pair of calls leaves the membership where it was";
}

TEST(DToggleTest, LocaleCaptionsColoursAndIcons) {
    ToggleScene s;
    LocaleTable table;
    DToggle* toggle = s.Make(false);
    // These settings come after the toggle was built, so they first show when SetToggle runs.
    toggle->m_EnaleLocale = true;
    toggle->m_UseOnOffStateColor = true;
    toggle->m_LabelOnOffStateColors.OnColor = {0, 1, 0, 1};
    toggle->m_LocaleLabelKey_On = "LABEL_ON";
    toggle->m_LocaleLabelKey_Off = "LABEL_OFF";
    auto* onIcon = uitest::MakeRect("OnIcon", toggle->transform(), {10, 10})->gameObject()->AddComponent<engine::Image>();
    // The icon starts out as the element's own graphic. The wrapper must detach it and switch its
    // object on and off with the state instead, or both would control its visibility.
    toggle->m_Toggle()->graphic(onIcon);
    toggle->m_OnStateIcon = onIcon;
    toggle->SetToggle(true);
    EXPECT_EQ(toggle->m_LabelTitle->GetText(), "On");
    EXPECT_EQ(toggle->m_LabelTitle->title->color(), engine::Color(0, 1, 0, 1));
    EXPECT_EQ(toggle->m_Toggle()->graphic(), nullptr) << "detached from the element";
    EXPECT_TRUE(onIcon->gameObject()->activeSelf());
    toggle->SetToggle(false);
    EXPECT_FALSE(onIcon->gameObject()->activeSelf());
    Locale::Language(DPlayerPref::Language::CN);
    // Relabels by the present state: the toggle is off, so the caption is the CN text of
    // LABEL_OFF.
    DToggle::SetAllLocaleText();
    EXPECT_EQ(toggle->m_LabelTitle->GetText(), "Guan!");

    toggle->m_LocaleLabelKey_Off = "";
    toggle->m_LabelTitle->SetText("Mine");
    toggle->SetLocaleText();
    EXPECT_EQ(toggle->m_LabelTitle->GetText(), "Mine") << "an empty key keeps the caption";
}

}  // namespace

namespace {

TEST(DLabelTest, InputFieldTypingOutsideTheRangeIsReplacedByTheBound) {
    uitest::ToolkitScene s;
    engine::RectTransform* rt = s.Panel("Field", s.root, {200, 40});
    DLabel* label;
    {
        // Nothing here adds an input field. The label sets one up from these settings when it is
        // enabled, so they must all be made before the scope ends.
        engine::BuildScope build;
        label = rt->gameObject()->AddComponent<DLabel>();
        label->title = uitest::MakeRect("Text", rt, {200, 40})->gameObject()->AddComponent<engine::Text>();
        label->m_IsInputField = true;
        label->m_CharacterLimit = 3;
        label->m_EnableValueLimit = true;
        label->m_MinValue = 1;
        label->m_MaxValue = 60;
    }
    ASSERT_TRUE(label->m_InputField);
    EXPECT_EQ(label->m_InputField->characterLimit(), 3);
    EXPECT_EQ(label->m_InputField->textComponent(), label->title.Get());
    // The clamp runs on the field's own change: 75 is above 60, so the field's text is rewritten
    // and the label reads the same. SetText goes the other way and writes its value into the
    // field.
    label->m_InputField->text("75");  // as typing would
    EXPECT_EQ(label->m_InputField->text(), "60");
    EXPECT_EQ(label->GetText(true), "60");
    label->SetText("5");
    EXPECT_EQ(label->m_InputField->text(), "5");
}

}  // namespace
