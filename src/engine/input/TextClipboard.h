#pragma once

#include <memory>
#include <string>

namespace engine {

// The clipboard text fields copy to and paste from. The engine keeps the text in the process until
// the platform installs the system's clipboard at start-up.
class TextClipboard {
public:
    virtual ~TextClipboard() = default;
    virtual void SetText(const std::string& text) = 0;
    virtual std::string GetText() = 0;

    static std::shared_ptr<TextClipboard> Current();
    // Empty puts the in-process clipboard back.
    static void Install(std::shared_ptr<TextClipboard> clipboard);
};

}  // namespace engine
