/*
 * Holds the process-wide clipboard in a slot and keeps the engine's in step: Use installs what
 * Current() returns, so an empty pointer installs the in-process one rather than null.
 */
#include "platform/Clipboard.h"

#include "platform/InProcessClipboard.h"
#include "platform/ServiceSlot.h"

namespace platform {
namespace {

ServiceSlot<Clipboard, InProcessClipboard>& Slot() {
    static ServiceSlot<Clipboard, InProcessClipboard> slot;
    return slot;
}

}  // namespace

std::shared_ptr<Clipboard> Clipboard::Current() { return Slot().Get(); }
void Clipboard::Use(std::shared_ptr<Clipboard> clipboard) {
    Slot().Use(std::move(clipboard));
    engine::TextClipboard::Install(Current());
}

}  // namespace platform
