/*
 * Binds the shared image and GIF templates to the trending GIFs reply, a list of entries with a
 * user each, plus optional pagination and meta.
 */
#pragma once

#include <optional>
#include <vector>

#include "library/giphy/GiphyGif.h"
#include "library/giphy/GiphyRenditionKinds.h"

// Passed as a template argument below, so these types differ from GiphySearch's although both use
// the same rendition kinds and user record.
struct GiphyTrending;

using GiphyTrendingImages = GiphyImages<GiphyRenditionKindsGifs, GiphyTrending>;
LUMORA_JSON_RECORD(GiphyTrendingImages, LUMORA_GIPHY_IMAGE_KEYS)

using GiphyTrendingDatum = GiphyGifWithUser<GiphyTrendingImages, GiphyUserWithTwitter, GiphyTrending>;
LUMORA_JSON_RECORD(GiphyTrendingDatum, LUMORA_GIPHY_GIF_KEYS, user)

// The reply to the trending GIFs. The renditions' records are nested under the names of their keys.
struct GiphyTrending : GiphyRenditionKindsGifs {
    using Images = GiphyTrendingImages;
    using Datum = GiphyTrendingDatum;
    using Meta = GiphyMeta;
    using Pagination = GiphyPagination;
    using User = GiphyUserWithTwitter;
    struct Response {
        // An empty list still counts as a successful reply.
        std::vector<Datum> data;
        std::optional<GiphyPagination> pagination;
        std::optional<GiphyMeta> meta;
    };
};
LUMORA_JSON_RECORD(GiphyTrending::Response, data, pagination, meta)
