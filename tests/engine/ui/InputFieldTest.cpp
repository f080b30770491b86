/*
 * Drives an InputField as a user would, with taps, typed text and keys, and checks the text, the
 * caret, the notifications and the drawn pixels. Input is queued first and takes effect when the
 * host runs frames, so the helpers of FieldScene always pair the two. FieldScene serves the
 * editing tests and records what the listeners were told; CaretScene is a bare field filling a
 * tiny screen, made for comparing pixels. Input state and the clipboard are shared by the whole
 * process, so they are reset around their use.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/input/TextClipboard.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;
using uitest::MakeRect;

// A field of 120 x 30 in the middle of a 200 x 100 screen, so a tap at (100, 50) lands on its
// centre. The label and the hint lie over it as children.
struct FieldScene : uitest::UiScene {
    FieldScene() : UiScene(200, 100) {
        // Input state is static and outlives a scene; without this, a key still held or a script
        // still pending would reach the new field.
        InputSystem::Reset();
        InputScript::Clear();
        canvas->gameObject()->AddComponent<GraphicRaycaster>();
        system = New<GameObject>("EventSystem")->AddComponent<EventSystem>();
        RectTransform* rt = MakeRect("Field", root, {120, 30});
        rt->gameObject()->AddComponent<Image>();
        field = rt->gameObject()->AddComponent<InputField>();
        label = MakeRect("Label", rt, {120, 30})->gameObject()->AddComponent<Text>();
        // The label covers the field completely. Were it a raycast target, the tap could hit it in
        // place of the field's own Image; the same goes for the hint.
        label->raycastTarget(false);
        hint = MakeRect("Hint", rt, {120, 30})->gameObject()->AddComponent<Text>();
        hint->text("Type here");
        hint->raycastTarget(false);
        field->textComponent(label);
        field->placeholder(hint);
        // Both listeners capture this, so the scene must stay where it was built and not be
        // copied.
        field->onValueChanged().AddListener([this](const std::string& t) { changes.push_back(t); });
        field->onEndEdit().AddListener([this](const std::string& t) { ends.push_back(t); });
        // Lets the new components go through a first frame before a test sends input.
        host.RunFrames(1);
    }
    ~FieldScene() {
        InputScript::Clear();
        InputSystem::Reset();
    }
    // Hands over the whole string at once, so a single frame is enough for several characters.
    void Type(const std::string& text) {
        InputSystem::Text(text);
        host.RunFrames(1);
    }
    // Goes through InputScript and not straight to InputSystem as Type does, and runs two frames
    // to let the scripted press play out.
    void Key(KeyCode key) {
        InputScript::KeyPress(key);
        host.RunFrames(2);
    }
    // Control goes down before the key and stays down through both frames of Key. The last frame
    // lets the release arrive, so that text typed next is not taken for a shortcut.
    void ControlKey(KeyCode key) {
        InputSystem::Key(KeyCode::LeftControl, true);
        Key(key);
        InputSystem::Key(KeyCode::LeftControl, false);
        host.RunFrames(1);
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
    // The letter and the point are dropped by the integer type, which leaves "-123": four
    // characters, exactly the limit, the sign included.
    s.Type("-1a2.3");
    EXPECT_EQ(s.field->text(), "-123");
    s.Type("9");
    EXPECT_EQ(s.field->text(), "-123") << "the limit is reached";
    EXPECT_EQ(s.label->text(), "-123");
    EXPECT_FALSE(s.hint->enabled());
    // The caret steps from 4 to 3, between the 2 and the 3, so Backspace removes the 2 and leaves
    // the caret at 2.
    s.Key(KeyCode::LeftArrow);
    s.Key(KeyCode::Backspace);
    EXPECT_EQ(s.field->text(), "-13");
    EXPECT_EQ(s.field->caretPosition(), 2);
    s.Key(KeyCode::Return);
    EXPECT_FALSE(s.field->isFocused());
    // Return reports the end of the edit once, with the final text.
    EXPECT_EQ(s.ends, (std::vector<std::string>{"-13"}));
    EXPECT_EQ(s.changes.back(), "-13");
}

// The keys a desktop user reaches for, through the clipboard the platform installs.
TEST(InputFieldTest, SelectAllCopyCutPasteHomeAndEndWorkThroughTheClipboard) {
    // Keeps the text in memory, so the test can both read what was copied and plant what will be
    // pasted.
    struct Recording : TextClipboard {
        void SetText(const std::string& value) override { text = value; }
        std::string GetText() override { return text; }
        std::string text;
    };
    // Shared with the installed clipboard, which lets the test keep looking into it after handing
    // it over.
    auto clipboard = std::make_shared<Recording>();
    TextClipboard::Install(clipboard);
    FieldScene s;
    s.field->text("héllo");
    InputScript::Tap({100, 50});
    s.host.RunFrames(3);
    ASSERT_TRUE(s.field->isFocused());

    s.Key(KeyCode::Home);
    s.Type(">");
    s.Key(KeyCode::End);
    s.Type("!");
    EXPECT_EQ(s.field->text(), ">héllo!");

    s.ControlKey(KeyCode::A);
    EXPECT_EQ(s.field->selectionAnchorPosition(), 0);
    // Positions count characters, not bytes: ">héllo!" has 7 characters but takes 8 bytes in
    // UTF-8, since é needs two.
    EXPECT_EQ(s.field->caretPosition(), 7);
    s.ControlKey(KeyCode::C);
    EXPECT_EQ(clipboard->text, ">héllo!");
    EXPECT_EQ(s.field->text(), ">héllo!") << "copying leaves the text";

    s.ControlKey(KeyCode::X);
    EXPECT_EQ(s.field->text(), "");
    EXPECT_EQ(clipboard->text, ">héllo!");
    clipboard->text = "pasted";
    s.ControlKey(KeyCode::V);
    // The first paste leaves the caret behind what it inserted, so the second one appends.
    s.ControlKey(KeyCode::V);
    EXPECT_EQ(s.field->text(), "pastedpasted");
    s.ControlKey(KeyCode::A);
    s.Type("typed over");
    EXPECT_EQ(s.field->text(), "typed over") << "typing replaces the selection";
    s.ControlKey(KeyCode::A);
    s.Key(KeyCode::Backspace);
    EXPECT_EQ(s.field->text(), "");
    EXPECT_EQ(s.changes.back(), "");

    // A masked field never gives its text away; a plain A still types.
    s.field->contentType(InputField::ContentType::Password);
    s.field->text("secret");
    clipboard->text = "kept";
    s.ControlKey(KeyCode::A);
    s.ControlKey(KeyCode::C);
    // Cut has to do nothing at all here: if it only skipped the clipboard but still deleted, the
    // text would be lost.
    s.ControlKey(KeyCode::X);
    EXPECT_EQ(clipboard->text, "kept");
    EXPECT_EQ(s.field->text(), "secret");
    // Takes the test's clipboard out again, as the installed one would otherwise carry over into
    // later tests.
    TextClipboard::Install(nullptr);
}

// The selection is tinted over the characters it covers, and the tint goes with it.
TEST(InputFieldTest, ASelectionIsTintedOverItsCharacters) {
    FieldScene s;
    s.field->text("wide text");
    InputScript::Tap({100, 50});
    s.host.RunFrames(3);
    // Searches afresh on each call, since tints may come and go between frames. A disabled Image
    // does not count, so a tint may be hidden instead of destroyed.
    auto tints = [&] {
        std::vector<Image*> shown;
        for (int index = 0; index < s.label->transform()->childCount(); ++index) {
            Transform* child = s.label->transform()->GetChild(index);
            auto* image = child->gameObject()->GetComponent<Image>();
            if (image && image->enabled() && child->Name() == "Selection") shown.push_back(image);
        }
        return shown;
    };
    EXPECT_TRUE(tints().empty());
    s.ControlKey(KeyCode::A);
    // One line of text needs one tint. The ASSERT also guards the index 0 used next.
    ASSERT_EQ(tints().size(), 1u);
    const float width = tints()[0]->rectTransform()->sizeDelta().x;
    EXPECT_GT(width, 20.0f);
    // No wider than the label, which is 120.
    EXPECT_LE(width, 120.0f);
    // Moving the caret without a modifier drops the selection, and the tint with it.
    s.Key(KeyCode::Home);
    EXPECT_TRUE(tints().empty());
}

TEST(InputFieldTest, CodeSetsNotifyAtOnceEscapeRestoresAndPasswordsAreMasked) {
    FieldScene s;
    s.field->text("héllo wörld");
    EXPECT_EQ(s.changes, (std::vector<std::string>{"héllo wörld"})) << "synchronously";
    s.field->SetTextWithoutNotify("quiet");
    EXPECT_EQ(s.changes.size(), 1u);
    s.field->characterLimit(3);
    // A lowered limit cuts text that is already there, at once and without a frame: "quiet"
    // becomes its first three characters.
    EXPECT_EQ(s.field->text(), "qui");

    // Focuses without a tap. The text at this moment, "qui", is what Escape brings back further
    // down.
    s.field->ActivateInputField();
    s.Type("zz");
    EXPECT_EQ(s.field->text(), "qui");
    // Zero means no limit, so the same field that refused "zz" now takes more. The emoji lies
    // outside the 16-bit range and takes four bytes in UTF-8, yet must arrive whole.
    s.field->characterLimit(0);
    s.Type("😀!");
    EXPECT_EQ(s.field->text(), "qui😀!");
    s.Key(KeyCode::Escape);
    EXPECT_EQ(s.field->text(), "qui") << "back to the text at focus";
    EXPECT_FALSE(s.field->isFocused());

    s.field->contentType(InputField::ContentType::Password);
    // The label changes along with the content type, with no frame in between: one star for each
    // of the three characters.
    EXPECT_EQ(s.label->text(), "***");
    s.field->text("");
    EXPECT_TRUE(s.hint->enabled());
}

// A 60 x 30 field filling the screen: white background, black label, no placeholder.
struct CaretScene : uitest::UiScene {
    CaretScene(TextAnchor alignment, const std::string& text) : UiScene(60, 30) {
        RectTransform* rt = MakeRect("Field", root, {60, 30});
        rt->gameObject()->AddComponent<Image>();
        field = rt->gameObject()->AddComponent<InputField>();
        // Stretched over the field, so the label's edges are the screen's edges and the expected
        // columns can be given as plain screen x values.
        label = uitest::Stretch(MakeRect("Label", rt, {0, 0}))->gameObject()->AddComponent<Text>();
        label->color(Color::black());
        label->alignment(alignment);
        label->supportRichText(false);
        field->textComponent(label);
        field->text(text);
        host.RunFrames(1);
    }
    // Stored row by row, so pixel (x, y) is at y * 60 + x.
    std::vector<Color32> Screen() const {
        std::vector<Color32> pixels;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 60; ++x) pixels.push_back(Pixel(x, y));
        return pixels;
    }
    // Tells the black caret from the white background; 64 leaves room for a caret that is not
    // fully black.
    bool Dark(int x, int y) const { return Pixel(x, y).r < 64; }
    InputField* field;
    Text* label;
};

TEST(InputFieldTest, TheCaretIsAThinColumnAtTheLayoutsCaretPosition) {
    struct Case {
        TextAnchor alignment;
        std::string text;
        int caret;  // -1: where the layout puts the end of the text
        int column;
        const char* what;
    };
    // A column of -1 is worked out from the layout below. An empty centred line has its caret at
    // 60 / 2 = 30; a right-aligned one would have it at 60, one past the last column, so 59 is
    // expected.
    const Case cases[] = {
        {TextAnchor::MiddleLeft, "", 0, 0, "empty, left"},
        {TextAnchor::MiddleCenter, "", 0, 30, "empty, centred"},
        {TextAnchor::MiddleRight, "", 0, 59, "empty, right: kept inside the rectangle"},
        {TextAnchor::MiddleLeft, "ab", -1, -1, "after the text"},
        {TextAnchor::MiddleLeft, "ab", 1, -1, "between the characters"},
    };
    for (const Case& c : cases) {
        CaretScene s(c.alignment, c.text);
        // Taken before the focus, with the text already drawn. What differs later is therefore the
        // caret alone, and the glyphs need no special care.
        const std::vector<Color32> unfocused = s.Screen();
        s.field->ActivateInputField();
        if (c.caret >= 0) s.field->caretPosition(c.caret);
        s.host.RunFrames(1);
        int column = c.column;
        const TextLayout& layout = s.label->Layout();
        if (column < 0) {
            const int at = s.field->caretPosition();
            // In front of a character the caret stands at that character's pen; behind the last
            // one there is no pen to read, so the last pen plus its advance is used. The cast cuts
            // the fraction off, giving the pixel column that contains the position.
            column = at < static_cast<int>(layout.characters.size())
                         ? static_cast<int>(layout.characters[at].pen.x)
                         : static_cast<int>(layout.characters.back().pen.x + layout.characters.back().advance);
        }
        const std::vector<Color32> focused = s.Screen();
        int changed = 0, rows = 0;
        for (int y = 0; y < 30; ++y) {
            bool inRow = false;
            for (int x = 0; x < 60; ++x) {
                if (focused[y * 60 + x] == unfocused[y * 60 + x]) continue;
                ++changed;
                EXPECT_EQ(x, column) << c.what << ": a pixel changed off the caret's column at y " << y;
                inRow = true;
            }
            // Adds 0 or 1, so a row counts once however many of its pixels changed.
            rows += inRow;
        }
        EXPECT_GT(changed, 0) << c.what;
        // Two rows of slack, as the line's height need not be a whole number of pixels.
        EXPECT_NEAR(rows, layout.lines[0].height, 2) << c.what << ": as tall as the line";
    }
}

TEST(InputFieldTest, TheCaretBlinksRestartsWhenTheTextChangesAndGoesWithTheFocus) {
    CaretScene s(TextAnchor::MiddleRight, "");
    EXPECT_FALSE(s.Dark(59, 15)) << "no caret before the focus";
    s.field->ActivateInputField();
    s.host.RunFrames(1);
    EXPECT_TRUE(s.Dark(59, 15)) << "lit at once";
    // The blink has to be dark 0.6 s after it starts and lit again at 1.2 s. A period of one
    // second fits: dark from 0.5 to 1, lit from 1 to 1.5.
    s.host.RunFor(0.6f);
    EXPECT_FALSE(s.Dark(59, 15)) << "off for the second half of a blink";
    s.field->text(" ");  // a space draws nothing and leaves the caret at the right edge
    s.host.RunFrames(1);
    // The restart matters here: without it, the caret would still be in the dark half one frame
    // later.
    EXPECT_TRUE(s.Dark(59, 15)) << "a change lights it again";
    s.host.RunFor(0.6f);
    EXPECT_FALSE(s.Dark(59, 15));
    s.host.RunFor(0.6f);
    EXPECT_TRUE(s.Dark(59, 15)) << "and on again in the next blink";
    s.field->DeactivateInputField();
    s.host.RunFrames(1);
    EXPECT_FALSE(s.Dark(59, 15)) << "gone with the focus";
}

}  // namespace
