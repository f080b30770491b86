/*
 * Holds the optional record and meta of a random GIF reply, which GiphyReply accepts only when
 * data has a non-empty image_url.
 */
#pragma once

#include <optional>

#include "library/giphy/GiphyCommon.h"
#include "library/giphy/GiphyRandomData.h"

// The reply to a random GIF.
struct GiphyRandom {
    using Data = GiphyRandomData;
    using Meta = GiphyMeta;
    struct Response {
        std::optional<Data> data;
        std::optional<GiphyMeta> meta;
    };
};
LUMORA_JSON_RECORD(GiphyRandom::Response, data, meta)
