#pragma once

#include <string>

// One result of a GIF library request: the service's id, the small animated preview, the
// full-size GIF (or the address the user typed) and the short link, empty when none is known.
struct GifItemData {
    std::string m_GifId;
    std::string m_PreviewPath;
    std::string m_FullsizePath;
    std::string m_BitlyUrl;
};
