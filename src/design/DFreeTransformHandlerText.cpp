// The gizmo's controls of a text item: editing on or off, alignment, bold, italic and fitting.
#include "design/DFreeTransformHandler.h"

#include "design/DFreeTransformTarget.h"
#include "engine/core/GameObject.h"

namespace {

// Swaps the two given styles and returns any other style unchanged, so a caller has to pick the
// pair that contains the current style.
engine::FontStyle Toggled(engine::FontStyle style, engine::FontStyle off, engine::FontStyle on) {
    if (style == off) return on;
    if (style == on) return off;
    return style;
}

}  // namespace

// Passes the toggle's state on to the item's input field; an item without a DFreeTransformTarget
// is left alone.
void DFreeTransformHandler::ToggleTextEditing(DToggle* toggle) {
    if (!toggle || !m_TargetUIRectT) return;
    if (auto* target = m_TargetUIRectT->gameObject()->GetComponent<DFreeTransformTarget>())
        target->SetInputFieldEditable(toggle->IsOn());
}

void DFreeTransformHandler::OnSelectTextAlignment(int selectIndex) {
    if (!m_TargetUIRectT || !_text) return;
    static constexpr engine::TextAnchor kAlignments[] = {engine::TextAnchor::MiddleCenter, engine::TextAnchor::MiddleLeft,
                                                         engine::TextAnchor::MiddleRight};
    // Keeps the index within the three entries of the table; any other value leaves the alignment
    // as it is.
    if (selectIndex < 0 || selectIndex > 2) return;
    _text->alignment(kAlignments[selectIndex]);
}

// Switches bold without losing italic by choosing the pair to swap. Normal and Bold swap with each
// other; Italic falls to the second pair and becomes BoldAndItalic, and a second call brings it
// back to Italic.
void DFreeTransformHandler::ToggleTextBold() {
    if (!m_TargetUIRectT || !_text) return;
    using engine::FontStyle;
    const FontStyle style = _text->fontStyle();
    _text->fontStyle(style == FontStyle::Normal || style == FontStyle::Bold
                         ? Toggled(style, FontStyle::Normal, FontStyle::Bold)
                         : Toggled(style, FontStyle::Italic, FontStyle::BoldAndItalic));
}

// The mirror of ToggleTextBold: Bold becomes BoldAndItalic and back, so the bold part survives.
void DFreeTransformHandler::ToggleTextItalic() {
    if (!m_TargetUIRectT || !_text) return;
    using engine::FontStyle;
    const FontStyle style = _text->fontStyle();
    _text->fontStyle(style == FontStyle::Normal || style == FontStyle::Italic
                         ? Toggled(style, FontStyle::Normal, FontStyle::Italic)
                         : Toggled(style, FontStyle::Bold, FontStyle::BoldAndItalic));
}

void DFreeTransformHandler::TrimEditRectByTextSize() {
    if (!m_TargetUIRectT) return;
    // An item without text has nothing to measure and goes back to its image's native size.
    if (!_text) {
        SetNativeImageSize();
        return;
    }
    auto* target = m_TargetUIRectT->gameObject()->GetComponent<DFreeTransformTarget>();
    engine::RectTransform* frame = FrameRT();
    if (!target || !frame) return;
    engine::Transform* text = _text->transform();
    // Moves the frame back by the text's shift, so that the text stays where it is on screen.
    auto keepTextInPlace = [&](engine::Vector3 before) { frame->position(frame->position() - (text->position() - before)); };

    // The pivot moves to the side the text is aligned to, so the resize below grows or shrinks the
    // frame away from that side. Left-aligned text, for example, keeps its left edge.
    engine::Vector3 p0 = text->position();
    switch (_text->alignment()) {
    case engine::TextAnchor::MiddleLeft: frame->pivot({0, 0.5f}); break;
    case engine::TextAnchor::MiddleRight: frame->pivot({1, 0.5f}); break;
    case engine::TextAnchor::MiddleCenter: frame->pivot({0.5f, 0.5f}); break;
    default: break;
    }
    keepTextInPlace(p0);
    target->TrimSizeDeltaForText();
    // Reads the size that TrimSizeDeltaForText has just set, so the two lines cannot trade places.
    frame->sizeDelta(m_TargetUIRectT->sizeDelta() + engine::Vector2{kFramePadding, kFramePadding});
    // Measured again because the resize may have moved the text; the earlier value would undo that
    // move as well.
    p0 = text->position();
    frame->pivot({0.5f, 0.5f});
    keepTextInPlace(p0);
    KeepEditingTargetInEditArea();
}
