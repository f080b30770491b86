/*
 * Binds the shared image and GIF templates to the trending stickers reply, whose entries carry a
 * user, unlike those of the sticker search.
 */
#pragma once

#include <optional>
#include <vector>

#include "library/giphy/GiphyGif.h"
#include "library/giphy/GiphyRenditionKinds.h"

// The aliases need this name before the struct is complete, and the struct in turn needs the
// aliases.
struct GiphyStickerTrending;

using GiphyStickerTrendingImages = GiphyImages<GiphyRenditionKindsStickers, GiphyStickerTrending>;
LUMORA_JSON_RECORD(GiphyStickerTrendingImages, LUMORA_GIPHY_IMAGE_KEYS)

using GiphyStickerTrendingDatum = GiphyGifWithUser<GiphyStickerTrendingImages, GiphyUserWithTwitter, GiphyStickerTrending>;
// The shared key list also serves records without a user, so user has to be named separately here.
LUMORA_JSON_RECORD(GiphyStickerTrendingDatum, LUMORA_GIPHY_GIF_KEYS, user)

// The reply to the trending stickers. The renditions' records are nested under the names of their keys.
struct GiphyStickerTrending : GiphyRenditionKindsStickers {
    using Images = GiphyStickerTrendingImages;
    using Datum = GiphyStickerTrendingDatum;
    using Meta = GiphyMeta;
    using Pagination = GiphyPagination;
    using User = GiphyUserWithTwitter;
    struct Response {
        std::vector<Datum> data;
        std::optional<GiphyPagination> pagination;
        std::optional<GiphyMeta> meta;
    };
};
LUMORA_JSON_RECORD(GiphyStickerTrending::Response, data, pagination, meta)
