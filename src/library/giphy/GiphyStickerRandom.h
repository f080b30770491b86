/*
 * Keeps the random sticker reply a type distinct from GiphyRandom's, though both carry the same
 * flat record and need its image_url.
 */
#pragma once

#include <optional>

#include "library/giphy/GiphyCommon.h"
#include "library/giphy/GiphyRandomData.h"

// The reply to a random sticker.
struct GiphyStickerRandom {
    using Data = GiphyRandomData;
    using Meta = GiphyMeta;
    struct Response {
        std::optional<Data> data;
        std::optional<GiphyMeta> meta;
    };
};
LUMORA_JSON_RECORD(GiphyStickerRandom::Response, data, meta)
