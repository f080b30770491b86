#pragma once

#include <optional>
#include <vector>

#include "library/giphy/GiphyGif.h"
#include "library/giphy/GiphyRenditionKinds.h"

struct GiphyGetByIds;

using GiphyGetByIdsImages = GiphyImages<GiphyRenditionKindsStickers, GiphyGetByIds>;
LUMORA_JSON_RECORD(GiphyGetByIdsImages, LUMORA_GIPHY_IMAGE_KEYS)

using GiphyGetByIdsDatum = GiphyGifWithUser<GiphyGetByIdsImages, GiphyUser, GiphyGetByIds>;
LUMORA_JSON_RECORD(GiphyGetByIdsDatum, LUMORA_GIPHY_GIF_KEYS, user)

// The reply to a lookup of several GIFs by id. The renditions' records are nested under the names of their keys.
struct GiphyGetByIds : GiphyRenditionKindsStickers {
    using Images = GiphyGetByIdsImages;
    using Datum = GiphyGetByIdsDatum;
    using Meta = GiphyMeta;
    using Pagination = GiphyPagination;
    using User = GiphyUser;
    struct Response {
        std::vector<Datum> data;
        std::optional<GiphyPagination> pagination;
        std::optional<GiphyMeta> meta;
    };
};
LUMORA_JSON_RECORD(GiphyGetByIds::Response, data, pagination, meta)
