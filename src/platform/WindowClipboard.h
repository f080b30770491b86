#pragma once

#include <string>

#include "platform/Clipboard.h"

namespace platform {

// The desktop's clipboard, through the window system; use it while a window is open, so copied
// text reaches other programs and theirs reaches Lumora.
class WindowClipboard : public Clipboard {
public:
    void SetText(const std::string& text) override;
    std::string GetText() override;
};

}  // namespace platform
