#pragma once

#include <mutex>
#include <string>

#include "platform/Clipboard.h"

namespace platform {

// The clipboard while no window is open: the text lives in this process only.
class InProcessClipboard : public Clipboard {
public:
    void SetText(const std::string& text) override;
    std::string GetText() override;

private:
    std::mutex m_Mutex;
    std::string m_Text;
};

}  // namespace platform
