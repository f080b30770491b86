#pragma once

#include <optional>
#include <string>
#include <vector>

#include "library/giphy/GiphyJson.h"

// Records every reply family of the GIF service shares. Sizes, widths, heights and frame counts are
// text, as the service sends them.
struct GiphyMeta {
    int status = 0;
    std::string msg;
    std::string response_id;
};
LUMORA_JSON_RECORD(GiphyMeta, status, msg, response_id)

struct GiphyPagination {
    int total_count = 0;
    int count = 0;
    int offset = 0;
};
LUMORA_JSON_RECORD(GiphyPagination, total_count, count, offset)

// The animated renditions with mp4 and webp copies (fixed height and width, and their small forms).
struct GiphyRenditionMotion {
    std::string url, width, height, size, mp4, mp4_size, webp, webp_size;
};
LUMORA_JSON_RECORD(GiphyRenditionMotion, url, width, height, size, mp4, mp4_size, webp, webp_size)

struct GiphyRenditionDownsampled {
    std::string url, width, height, size, webp, webp_size;
};
LUMORA_JSON_RECORD(GiphyRenditionDownsampled, url, width, height, size, webp, webp_size)

struct GiphyRenditionSized {
    std::string url, width, height, size;
};
LUMORA_JSON_RECORD(GiphyRenditionSized, url, width, height, size)

// A still picture the service describes without its byte size.
struct GiphyRenditionStill {
    std::string url, width, height;
};
LUMORA_JSON_RECORD(GiphyRenditionStill, url, width, height)

struct GiphyRenditionOriginal {
    std::string url, width, height, size, frames, mp4, mp4_size, webp, webp_size;
};
LUMORA_JSON_RECORD(GiphyRenditionOriginal, url, width, height, size, frames, mp4, mp4_size, webp, webp_size)

struct GiphyRenditionOriginalHashed {
    std::string url, width, height, size, frames, mp4, mp4_size, webp, webp_size, hash;
};
LUMORA_JSON_RECORD(GiphyRenditionOriginalHashed, url, width, height, size, frames, mp4, mp4_size, webp, webp_size,
                   hash)

struct GiphyRenditionMp4 {
    std::string width, height, mp4, mp4_size;
};
LUMORA_JSON_RECORD(GiphyRenditionMp4, width, height, mp4, mp4_size)

struct GiphyRenditionLooping {
    std::string mp4, mp4_size;
};
LUMORA_JSON_RECORD(GiphyRenditionLooping, mp4, mp4_size)

struct GiphyRenditionLoopingMp4 {
    std::string mp4;
};
LUMORA_JSON_RECORD(GiphyRenditionLoopingMp4, mp4)

struct GiphyUser {
    std::string avatar_url, banner_url, profile_url, username, display_name;
};
LUMORA_JSON_RECORD(GiphyUser, avatar_url, banner_url, profile_url, username, display_name)

struct GiphyUserWithTwitter {
    std::string avatar_url, banner_url, profile_url, username, display_name, twitter;
};
LUMORA_JSON_RECORD(GiphyUserWithTwitter, avatar_url, banner_url, profile_url, username, display_name, twitter)
