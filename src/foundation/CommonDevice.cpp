#include <mutex>

#include "foundation/Common.h"
#include "platform/Clipboard.h"
#include "platform/NetworkReachability.h"
#include "platform/UrlOpener.h"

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
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string escaped;
    for (unsigned char c : text) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '_' || c == '.' || c == '~';
        if (plain) {
            escaped += static_cast<char>(c);
        } else if (c == ' ') {
            escaped += '+';
        } else {
            escaped += '%';
            escaped += kHex[c >> 4];
            escaped += kHex[c & 15];
        }
    }
    return escaped;
}

void Common::SendEmailUsingOpenUrl(const std::string& toMailAddress, const std::string& subject) {
    std::string escaped = EscapeURL(subject);
    std::string spaced;
    for (char c : escaped) spaced += c == '+' ? std::string("%20") : std::string(1, c);
    platform::UrlOpener::Current()->Open("mailto:" + toMailAddress + "?subject=" + spaced);
}

void Common::ClipBoard::SetText(const std::string& text) {
    {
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
