/*
 * Checks the component that makes a picture or text pickable: a tap, typing or a font choice hands
 * its item to the gizmo registered under the component's handler name. The button or input field
 * it works through appears only after the component has been enabled for a frame, so tests that
 * need it run two frames first. The later tests cover the text controls, which change the text of
 * the item the gizmo currently holds.
 */
#include <gtest/gtest.h>

#include "design/DFreeTransformTarget.h"
#include "design/GizmoScene.h"
#include "engine/input/InputScript.h"
#include "foundation/TempDataFolder.h"

namespace {

using designtest::GizmoScene;
using engine::FontStyle;
using engine::InputScript;
using engine::Vector2;

class DFreeTransformTargetTest : public TempDataFolderTest {};

// Sets the flag before any frame has run, so the set-up that follows already knows whether to make
// a text field. Until then the item has neither button nor field.
DFreeTransformTarget* Editable(engine::RectTransform* item, bool text) {
    auto* target = item->gameObject()->AddComponent<DFreeTransformTarget>();
    target->m_TextEditable = text;
    return target;
}

TEST_F(DFreeTransformTargetTest, ATapPicksTheItemAndMovesTheGizmoFromTheOtherItem) {
    GizmoScene s;
    engine::RectTransform* a = s.Picture("Pic-a", {200, 200}, {-250, 0});
    engine::RectTransform* b = s.Picture("Pic-b", {200, 200}, {250, 0});
    DFreeTransformTarget* ta = Editable(a, false);
    Editable(b, false);
    int clicks = 0;
    // Counts a click only if the component passes itself, so a call with some other target would
    // leave the count short.
    ta->SetOnInputFieldClickCallback([&](DFreeTransformTarget* t) { clicks += t == ta; });
    s.host.RunFrames(2);
    EXPECT_TRUE(ta->isSetUp()) << "a button one frame after it is enabled";
    EXPECT_NE(a->gameObject()->GetComponent<engine::Button>(), nullptr);

    // The items stand 250 to either side of the centre at 540, so the taps at 290 and 790 each
    // reach just one of them.
    InputScript::Tap({540 - 250, 960});
    s.host.RunFrames(4);
    EXPECT_EQ(s.gizmo->m_TargetUIRectT.Get(), a);
    EXPECT_EQ(clicks, 1);
    InputScript::Tap({540 + 250, 960});
    s.host.RunFrames(4);
    EXPECT_EQ(s.gizmo->m_TargetUIRectT.Get(), b);
    EXPECT_EQ(a->parent(), s.layer) << "the other item went back to its layer first";

    // A second tap on the picked item keeps the gizmo where it is.
    int opened = 0;
    // Registered only now, so that it counts nothing from the two earlier picks; a reopening on
    // the same item would raise it.
    s.gizmo->SetOnSetFreeTransformCallback([&](bool, engine::RectTransform*) { ++opened; });
    InputScript::Tap({540 + 250, 960});
    s.host.RunFrames(4);
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(s.gizmo->m_TargetUIRectT.Get(), b);
}

TEST_F(DFreeTransformTargetTest, WithoutItsGizmoOrWhenDisabledATapOnlyReportsTheClick) {
    GizmoScene s;
    engine::RectTransform* a = s.Picture("Pic-a", {200, 200});
    DFreeTransformTarget* target = Editable(a, false);
    // No gizmo is registered under this name, so the tap finds nothing to open, yet the click
    // callback must still fire.
    target->m_FreeTransformHandlerName = "Missing";
    int clicks = 0;
    target->SetOnInputFieldClickCallback([&](DFreeTransformTarget*) { ++clicks; });
    s.host.RunFrames(2);
    InputScript::Tap({540, 960});
    s.host.RunFrames(4);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(s.gizmo->m_TargetUIRectT.Get(), nullptr);
    // With the right name restored, being disabled is the only reason left for the direct call to
    // do nothing.
    target->m_FreeTransformHandlerName = "DefaultHandler";
    target->enabled(false);
    target->SetFreeTransformTarget();
    EXPECT_EQ(s.gizmo->m_TargetUIRectT.Get(), nullptr);
}

TEST_F(DFreeTransformTargetTest, ATextBecomesAnEditableMultiLineFieldTrimmedToItsText) {
    GizmoScene s;
    engine::RectTransform* item = s.TextItem("Text-1", "Hello there", 20);
    DFreeTransformTarget* target = Editable(item, true);
    EXPECT_EQ(target->inputField(), nullptr);
    s.host.RunFrames(2);
    engine::InputField* field = target->inputField();
    ASSERT_NE(field, nullptr);
    auto* text = item->gameObject()->GetComponent<engine::Text>();
    EXPECT_EQ(field->text(), "Hello there");
    EXPECT_EQ(field->textComponent(), text);
    EXPECT_EQ(field->lineType(), engine::InputField::LineType::MultiLineNewline);
    EXPECT_TRUE(field->interactable());
    EXPECT_FALSE(text->supportRichText());
    // The width is the text's own width plus 10, with 50 as the least on either axis. The next
    // check makes sure that this text is wide enough for the sum, and not the minimum, to decide.
    EXPECT_NEAR(item->sizeDelta().x, text->preferredWidth() + 10, 1e-3f);
    EXPECT_GT(item->sizeDelta().x, 50);
    EXPECT_EQ(item->sizeDelta().y, 50) << "one short line is lifted to the least height";

    target->SetText("");
    target->TrimSizeDeltaForText();
    // An empty text leaves only the padding of 10, so both axes are lifted to 50.
    EXPECT_EQ(item->sizeDelta(), (Vector2{50, 50}));

    // Typing picks the item, and finishing the edit makes the field read-only.
    field->text("Typed");
    EXPECT_EQ(s.gizmo->m_TargetUIRectT.Get(), item);
    s.gizmo->m_ToggleTextEditing->SetToggle(true);
    s.gizmo->FinishEditing(false);
    EXPECT_FALSE(field->interactable());
}

TEST_F(DFreeTransformTargetTest, AFontChoiceOutsideTheListOrOnAnEmptySlotKeepsTheFont) {
    GizmoScene s;
    engine::RectTransform* item = s.TextItem("Text-1", "Hi", 30);
    DFreeTransformTarget* target = Editable(item, true);
    auto* text = item->gameObject()->GetComponent<engine::Text>();
    engine::Font* chosen = engine::Font::Get({"DejaVu Sans Mono"});
    if (!chosen) GTEST_SKIP() << "no second font on this machine";
    // Filled before the set-up frames run, because the set-up itself makes a font choice from this
    // list. The null entry is a slot inside the range that holds no font.
    target->m_Fonts = {engine::Font::Default(), chosen, nullptr};
    s.host.RunFrames(2);
    EXPECT_EQ(s.gizmo->m_TargetUIRectT.Get(), item) << "the set-up's font choice picks the item";
    // Lets go of the item that the set-up picked; otherwise the checks below could not tell
    // whether a refused index picks it again.
    s.gizmo->FinishEditing(false);
    engine::Font* before = text->font();
    // With three entries, -1 and 3 lie just outside the list and 2 is the empty slot. Each must
    // leave both the font and the gizmo alone.
    for (int index : {-1, 3, 2}) {
        target->SetFontByIndex(index);
        EXPECT_EQ(text->font(), before) << index;
        EXPECT_EQ(s.gizmo->m_TargetUIRectT.Get(), nullptr) << index;
    }
    target->SetFontByIndex(1);
    EXPECT_EQ(text->font(), chosen);
    EXPECT_EQ(s.gizmo->m_TargetUIRectT.Get(), item) << "a new font picks the item";
}

// Bold and italic are independent switches packed into one style value. Toggling one must keep the
// other: bold on BoldAndItalic leaves Italic, and italic on Bold gives BoldAndItalic.
TEST_F(DFreeTransformTargetTest, BoldAndItalicSwitchTheirHalfOfTheStyleAndAlignmentTakesThreeChoices) {
    GizmoScene s;
    engine::RectTransform* item = s.TextItem("Text-1", "Hi", 40);
    auto* text = item->gameObject()->GetComponent<engine::Text>();
    s.Open(item);
    struct Case {
        FontStyle from;
        bool bold;
        FontStyle to;
    };
    const Case cases[] = {
        {FontStyle::Normal, true, FontStyle::Bold},         {FontStyle::Bold, true, FontStyle::Normal},
        {FontStyle::Italic, true, FontStyle::BoldAndItalic}, {FontStyle::BoldAndItalic, true, FontStyle::Italic},
        {FontStyle::Normal, false, FontStyle::Italic},       {FontStyle::Bold, false, FontStyle::BoldAndItalic},
        {FontStyle::BoldAndItalic, false, FontStyle::Bold},
    };
    for (const Case& c : cases) {
        text->fontStyle(c.from);
        if (c.bold) s.gizmo->ToggleTextBold();
        else s.gizmo->ToggleTextItalic();
        EXPECT_EQ(text->fontStyle(), c.to) << static_cast<int>(c.from) << (c.bold ? " bold" : " italic");
    }
    s.gizmo->OnSelectTextAlignment(1);
    EXPECT_EQ(text->alignment(), engine::TextAnchor::MiddleLeft);
    // Index 3 is past the choices and is tried while the text is left-aligned: if it were clamped
    // to the last choice, the text would turn right-aligned here.
    s.gizmo->OnSelectTextAlignment(3);
    EXPECT_EQ(text->alignment(), engine::TextAnchor::MiddleLeft);
    s.gizmo->OnSelectTextAlignment(2);
    EXPECT_EQ(text->alignment(), engine::TextAnchor::MiddleRight);
}

// A rect with a centred pivot grows to both sides, so holding the left edge means shifting the
// centre by half the growth: 200 more width moves it 100 to the right.
TEST_F(DFreeTransformTargetTest, FittingALeftAlignedTextKeepsItsLeftEdgeOnScreen) {
    GizmoScene s;
    engine::RectTransform* item = s.TextItem("Text-1", "Hi", 40, {100, 300});
    DFreeTransformTarget* target = Editable(item, true);
    s.host.RunFrames(2);
    s.Open(item);
    s.gizmo->OnSelectTextAlignment(1);
    auto leftEdge = [&] {
        engine::Vector3 corners[4];
        item->GetWorldCorners(corners);
        // The item is not turned, so the x of this corner is the left edge in world coordinates.
        return corners[0].x;
    };
    const float before = leftEdge();
    target->SetText("Hi, a much longer line of text");
    s.gizmo->TrimEditRectByTextSize();
    EXPECT_GT(item->sizeDelta().x, 300);
    EXPECT_NEAR(leftEdge(), before, 0.5f);
    // The pivot has to be central again after the fit, since the frame turns and scales about it.
    EXPECT_EQ(s.Frame()->pivot(), (Vector2{0.5f, 0.5f}));
    EXPECT_NEAR(s.Frame()->sizeDelta().x, item->sizeDelta().x + 50, 1e-3f);
}

}  // namespace
