/*
 * Binds the shared image and GIF templates to the sticker search reply, a list of stickers with
 * optional pagination and meta.
 */
#pragma once

#include <optional>
#include <vector>

#include "library/giphy/GiphyGif.h"
#include "library/giphy/GiphyRenditionKinds.h"

// Declared early because the aliases below use it as a template argument, which keeps their types
// apart from those of other families with the same renditions.
struct GiphyStickerSearch;

using GiphyStickerSearchImages = GiphyImages<GiphyRenditionKindsStickers, GiphyStickerSearch>;
LUMORA_JSON_RECORD(GiphyStickerSearchImages, LUMORA_GIPHY_IMAGE_KEYS)

using GiphyStickerSearchDatum = GiphyGif<GiphyStickerSearchImages, GiphyStickerSearch>;
LUMORA_JSON_RECORD(GiphyStickerSearchDatum, LUMORA_GIPHY_GIF_KEYS)

// The reply to keyword search of stickers. The renditions' records are nested under the names of their keys.
struct GiphyStickerSearch : GiphyRenditionKindsStickers {
    using Images = GiphyStickerSearchImages;
    using Datum = GiphyStickerSearchDatum;
    using Meta = GiphyMeta;
    using Pagination = GiphyPagination;
    struct Response {
        // May be empty on success, since GiphyReply asks only that "data" be an array.
        std::vector<Datum> data;
        std::optional<GiphyPagination> pagination;
        std::optional<GiphyMeta> meta;
    };
};
LUMORA_JSON_RECORD(GiphyStickerSearch::Response, data, pagination, meta)
