#pragma once

// What the camera fuzz targets do with one input; the corpus test replays the same calls.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "camera/qr/QRLink.h"
#include "engine/AsciiCase.h"
#include "platform/UrlOpener.h"

namespace fuzzinput {

// The QR screens test every text they scan or are given; the longest is 64 KB.
inline constexpr std::size_t kMaxLinkText = 64 * 1024;

// A scanned or typed text through the link test. A text taken for a link must open as an http or
// https address the opener accepts, and stay a link once its scheme is in front.
inline void LinkTest(std::span<const std::uint8_t> input) {
    if (input.size() > kMaxLinkText) input = input.first(kMaxLinkText);
    const std::string text(input.begin(), input.end());
    if (!QRLink::IsLink(text)) return;
    const std::string url = QRLink::WithScheme(text);
    const bool web = engine::AsciiCase::StartsWith(url, "http://") || engine::AsciiCase::StartsWith(url, "https://");
    if (!web || !QRLink::IsLink(url) || !platform::UrlOpener::IsAllowed(url)) std::abort();
}

}  // namespace fuzzinput
