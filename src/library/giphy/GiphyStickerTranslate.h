#pragma once

#include <optional>
#include <vector>

#include "library/giphy/GiphyGif.h"
#include "library/giphy/GiphyRenditionKinds.h"

struct GiphyStickerTranslate;

using GiphyStickerTranslateImages = GiphyImages<GiphyRenditionKindsStickers, GiphyStickerTranslate>;
LUMORA_JSON_RECORD(GiphyStickerTranslateImages, LUMORA_GIPHY_IMAGE_KEYS)

using GiphyStickerTranslateData = GiphyGif<GiphyStickerTranslateImages, GiphyStickerTranslate>;
LUMORA_JSON_RECORD(GiphyStickerTranslateData, LUMORA_GIPHY_GIF_KEYS)

// The reply to a phrase turned into one sticker. The renditions' records are nested under the names of their keys.
struct GiphyStickerTranslate : GiphyRenditionKindsStickers {
    using Images = GiphyStickerTranslateImages;
    using Data = GiphyStickerTranslateData;
    using Meta = GiphyMeta;
    struct Response {
        std::optional<Data> data;
        std::optional<GiphyMeta> meta;
    };
};
LUMORA_JSON_RECORD(GiphyStickerTranslate::Response, data, meta)
