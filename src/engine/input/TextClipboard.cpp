/*
 * Provides the current clipboard through a replaceable shared slot, which starts with one that
 * keeps text in memory. One mutex guards the slot, another the text.
 */
#include "engine/input/TextClipboard.h"

#include <mutex>

namespace engine {
namespace {

class ProcessClipboard : public TextClipboard {
public:
    void SetText(const std::string& text) override {
        std::lock_guard lock(m_Mutex);
        m_Text = text;
    }
    std::string GetText() override {
        std::lock_guard lock(m_Mutex);
        return m_Text;
    }

private:
    std::mutex m_Mutex;
    std::string m_Text;
};

std::mutex& SlotMutex() {
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<TextClipboard>& Slot() {
    static std::shared_ptr<TextClipboard> slot = std::make_shared<ProcessClipboard>();
    return slot;
}

}  // namespace

// Returns a shared pointer, so a caller's clipboard stays alive even if Install replaces it
// meanwhile.
std::shared_ptr<TextClipboard> TextClipboard::Current() {
    std::lock_guard lock(SlotMutex());
    return Slot();
}

void TextClipboard::Install(std::shared_ptr<TextClipboard> clipboard) {
    std::lock_guard lock(SlotMutex());
    // The fallback is a new, empty clipboard.
    Slot() = clipboard ? std::move(clipboard) : std::make_shared<ProcessClipboard>();
}

}  // namespace engine
