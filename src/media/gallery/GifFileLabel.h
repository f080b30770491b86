#pragma once

#include <string>

// How the in-app GIF galleries name a GIF file in their dialogs, and which files they refuse.
namespace GifFileLabel {

// The part of the path from the first "/GIF_" on (found ignoring ASCII case), less its slash; the
// whole path when it holds none.
std::string Shown(const std::string& path);
// A GIF whose shown name still carries "_Temp" is being written and is never opened.
bool IsUnfinished(const std::string& path);

}  // namespace GifFileLabel
