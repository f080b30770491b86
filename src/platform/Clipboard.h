#pragma once

#include <memory>
#include <string>

namespace platform {

// The system clipboard's text.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void SetText(const std::string& text) = 0;
    virtual std::string GetText() = 0;

    static std::shared_ptr<Clipboard> Current();
    // A window can put its own clipboard here, tests a recording one; empty restores the in-process one.
    static void Use(std::shared_ptr<Clipboard> clipboard);
};

}  // namespace platform
