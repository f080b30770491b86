#pragma once

#include <optional>
#include <vector>

#include "library/giphy/GiphyGif.h"
#include "library/giphy/GiphyRenditionKinds.h"

struct GiphySearch;

using GiphySearchImages = GiphyImages<GiphyRenditionKindsGifs, GiphySearch>;
LUMORA_JSON_RECORD(GiphySearchImages, LUMORA_GIPHY_IMAGE_KEYS)

using GiphySearchDatum = GiphyGifWithUser<GiphySearchImages, GiphyUserWithTwitter, GiphySearch>;
LUMORA_JSON_RECORD(GiphySearchDatum, LUMORA_GIPHY_GIF_KEYS, user)

// The reply to keyword search of GIFs. The renditions' records are nested under the names of their keys.
struct GiphySearch : GiphyRenditionKindsGifs {
    using Images = GiphySearchImages;
    using Datum = GiphySearchDatum;
    using Meta = GiphyMeta;
    using Pagination = GiphyPagination;
    using User = GiphyUserWithTwitter;
    struct Response {
        std::vector<Datum> data;
        std::optional<GiphyPagination> pagination;
        std::optional<GiphyMeta> meta;
    };
};
LUMORA_JSON_RECORD(GiphySearch::Response, data, pagination, meta)
