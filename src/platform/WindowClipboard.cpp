/*
 * Passes clipboard text to and from SDL, logging a refused write and turning a failed read into an
 * empty string.
 */
#include "platform/WindowClipboard.h"

#include <SDL.h>

#include "engine/Debug.h"

namespace platform {

void WindowClipboard::SetText(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) != 0)
        engine::Debug::LogWarning(std::string("[Clipboard] The desktop refused the text: ") + SDL_GetError());
}

std::string WindowClipboard::GetText() {
    char* text = SDL_GetClipboardText();
    if (!text) return {};
    std::string result = text;
    // The text is SDL's allocation, so it is copied first and then released with SDL's own free.
    SDL_free(text);
    return result;
}

}  // namespace platform
