#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;
using uitest::MakeRect;

struct FieldScene : uitest::UiScene {
    FieldScene() : UiScene(200, 100) {
        InputSystem::Reset();
        InputScript::Clear();
        canvas->gameObject()->AddComponent<GraphicRaycaster>();
        system = New<GameObject>("EventSystem")->AddComponent<EventSystem>();
        RectTransform* rt = MakeRect("Field", root, {120, 30});
        rt->gameObject()->AddComponent<Image>();
        field = rt->gameObject()->AddComponent<InputField>();
        label = MakeRect("Label", rt, {120, 30})->gameObject()->AddComponent<Text>();
        label->raycastTarget(false);
        hint = MakeRect("Hint", rt, {120, 30})->gameObject()->AddComponent<Text>();
        hint->text("Type here");
        hint->raycastTarget(false);
        field->textComponent(label);
        field->placeholder(hint);
        field->onValueChanged().AddListener([this](const std::string& t) { changes.push_back(t); });
        field->onEndEdit().AddListener([this](const std::string& t) { ends.push_back(t); });
        host.RunFrames(1);
    }
    ~FieldScene() {
        InputScript::Clear();
        InputSystem::Reset();
    }
    void Type(const std::string& text) {
        InputSystem::Text(text);
        host.RunFrames(1);
    }
    void Key(KeyCode key) {
        InputScript::KeyPress(key);
        host.RunFrames(2);
    }
    EventSystem* system;
    InputField* field;
    Text* label;
    Text* hint;
    std::vector<std::string> changes, ends;
};

TEST(InputFieldTest, TypingFollowsTheContentTypeAndLimitAndReturnEndsTheEdit) {
    FieldScene s;
    s.field->contentType(InputField::ContentType::IntegerNumber);
    s.field->characterLimit(4);
    InputScript::Tap({100, 50});
    s.host.RunFrames(3);
    ASSERT_TRUE(s.field->isFocused());
    s.Type("-1a2.3");
    EXPECT_EQ(s.field->text(), "-123");
    s.Type("9");
    EXPECT_EQ(s.field->text(), "-123") << "the limit is reached";
    EXPECT_EQ(s.label->text(), "-123");
    EXPECT_FALSE(s.hint->enabled());
    s.Key(KeyCode::LeftArrow);
    s.Key(KeyCode::Backspace);
    EXPECT_EQ(s.field->text(), "-13");
    EXPECT_EQ(s.field->caretPosition(), 2);
    s.Key(KeyCode::Return);
    EXPECT_FALSE(s.field->isFocused());
    EXPECT_EQ(s.ends, (std::vector<std::string>{"-13"}));
    EXPECT_EQ(s.changes.back(), "-13");
}

TEST(InputFieldTest, CodeSetsNotifyAtOnceEscapeRestoresAndPasswordsAreMasked) {
    FieldScene s;
    s.field->text("héllo wörld");
    EXPECT_EQ(s.changes, (std::vector<std::string>{"héllo wörld"})) << "synchronously";
    s.field->SetTextWithoutNotify("quiet");
    EXPECT_EQ(s.changes.size(), 1u);
    s.field->characterLimit(3);
    EXPECT_EQ(s.field->text(), "qui");

    s.field->ActivateInputField();
    s.Type("zz");
    EXPECT_EQ(s.field->text(), "qui");
    s.field->characterLimit(0);
    s.Type("😀!");
    EXPECT_EQ(s.field->text(), "qui😀!");
    s.Key(KeyCode::Escape);
    EXPECT_EQ(s.field->text(), "qui") << "back to the text at focus";
    EXPECT_FALSE(s.field->isFocused());

    s.field->contentType(InputField::ContentType::Password);
    EXPECT_EQ(s.label->text(), "***");
    s.field->text("");
    EXPECT_TRUE(s.hint->enabled());
}

}  // namespace
