/*
 * Hands selection to SetRunScale and reduces the gradient to one colour: its first key, or white
 * when it has none.
 */
#include "design/drawing/ToolContent.h"

#include "design/drawing/Selection.h"

namespace Nimbo::Vellic::Logic {

engine::Color ToolContent::FirstColor() const {
    const auto& keys = gradientColor.colorKeys();
    return keys.empty() ? engine::Color::white() : keys.front().color;
}

void ToolContent::EnableSelection() { SetRunScale(this, true); }

void ToolContent::DisableSelection() { SetRunScale(this, false); }

}  // namespace Nimbo::Vellic::Logic
