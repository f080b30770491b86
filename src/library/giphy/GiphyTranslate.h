#pragma once

#include <optional>
#include <vector>

#include "library/giphy/GiphyGif.h"
#include "library/giphy/GiphyRenditionKinds.h"

struct GiphyTranslate;

using GiphyTranslateImages = GiphyImages<GiphyRenditionKindsGifs, GiphyTranslate>;
LUMORA_JSON_RECORD(GiphyTranslateImages, LUMORA_GIPHY_IMAGE_KEYS)

using GiphyTranslateData = GiphyGif<GiphyTranslateImages, GiphyTranslate>;
LUMORA_JSON_RECORD(GiphyTranslateData, LUMORA_GIPHY_GIF_KEYS)

// The reply to a phrase turned into one GIF. The renditions' records are nested under the names of their keys.
struct GiphyTranslate : GiphyRenditionKindsGifs {
    using Images = GiphyTranslateImages;
    using Data = GiphyTranslateData;
    using Meta = GiphyMeta;
    struct Response {
        std::optional<Data> data;
        std::optional<GiphyMeta> meta;
    };
};
LUMORA_JSON_RECORD(GiphyTranslate::Response, data, meta)
