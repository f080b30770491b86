#pragma once

#include <memory>
#include <string>

#include "engine/input/TextClipboard.h"

namespace platform {

// The system clipboard's text. The one in use is also the engine's, which text fields copy to and
// paste from.
class Clipboard : public engine::TextClipboard {
public:
    static std::shared_ptr<Clipboard> Current();
    // A window can put its own clipboard here, tests a recording one; empty restores the in-process one.
    static void Use(std::shared_ptr<Clipboard> clipboard);
};

}  // namespace platform
