/*
 * Passes the button's selected state on to SetRunScale, which ToolContent uses too.
 */
#include "design/drawing/Tool.h"

#include "design/drawing/Selection.h"

namespace Nimbo::Vellic::Logic {

void Tool::EnableSelection() { SetRunScale(this, true); }

void Tool::DisableSelection() { SetRunScale(this, false); }

}  // namespace Nimbo::Vellic::Logic
