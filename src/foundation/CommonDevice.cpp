/*
 * Small helpers over the platform layer for network kind, URL text, mail, clipboard and photo
 * gallery. The clipboard pair shares a text held in this process: SetText records it under the
 * mutex and then passes it to the platform, while GetText returns the recorded text alone, so it
 * does not report what other programs copied.
 */
#include <mutex>

#include "foundation/Common.h"
#include "platform/Clipboard.h"
#include "platform/NetworkReachability.h"
#include "platform/UrlOpener.h"
#include "platform/http/Url.h"

namespace {

std::mutex g_ClipBoardMutex;
std::string g_ClipBoardText;

}  // namespace

std::string Common::NetworkType() {
    switch (platform::NetworkReachability::Current()->Read()) {
        case platform::Reachability::ViaCarrierDataNetwork: return "MOBILE";
        case platform::Reachability::ViaLocalAreaNetwork: return "WIFI";
        default: return "NONE";
    }
}

std::string Common::EscapeURL(const std::string& text) {
    // Form encoding: as a query value, with blanks as '+'.
    const std::string escaped = platform::Url::EscapeQueryValue(text);
    std::string formEncoded;
    for (std::size_t i = 0; i < escaped.size(); ++i) {
        // Near the end of the text compare takes the shorter rest, which simply fails to match.
        // Adding 2 here plus the loop's own step skips the three characters: "a%20b" gives "a+b".
        if (escaped.compare(i, 3, "%20") == 0) {
            formEncoded += '+';
            i += 2;
        } else {
            formEncoded += escaped[i];
        }
    }
    return formEncoded;
}

void Common::SendEmailUsingOpenUrl(const std::string& toMailAddress, const std::string& subject) {
    // Mail programs read '+' literally, so the subject keeps its blanks as %20.
    platform::UrlOpener::Current()->Open("mailto:" + toMailAddress + "?subject=" + platform::Url::EscapeQueryValue(subject));
}

void Common::ClipBoard::SetText(const std::string& text) {
    {
        // The inner block frees the mutex before the platform call, so GetText never waits for the
        // system clipboard.
        std::lock_guard lock(g_ClipBoardMutex);
        g_ClipBoardText = text;
    }
    platform::Clipboard::Current()->SetText(text);
}

std::string Common::ClipBoard::GetText() {
    std::lock_guard lock(g_ClipBoardMutex);
    return g_ClipBoardText;
}

void Common::IOSCommon::OpenIOSGallery() { platform::UrlOpener::Current()->Open("photos-redirect://"); }
