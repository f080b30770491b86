#pragma once

#include <optional>
#include <vector>

#include "library/giphy/GiphyGif.h"
#include "library/giphy/GiphyRenditionKinds.h"

struct GiphyGetById;

using GiphyGetByIdImages = GiphyImagesOfOne<GiphyRenditionKindsOne, GiphyGetById>;
LUMORA_JSON_RECORD(GiphyGetByIdImages, LUMORA_GIPHY_IMAGE_OF_ONE_KEYS)

using GiphyGetByIdData = GiphyGifWithUser<GiphyGetByIdImages, GiphyUser, GiphyGetById>;
LUMORA_JSON_RECORD(GiphyGetByIdData, LUMORA_GIPHY_GIF_KEYS, user)

// The reply to a lookup of one GIF by id. The renditions' records are nested under the names of their keys.
struct GiphyGetById : GiphyRenditionKindsOne {
    using Images = GiphyGetByIdImages;
    using Data = GiphyGetByIdData;
    using Meta = GiphyMeta;
    using User = GiphyUser;
    struct Response {
        std::optional<Data> data;
        std::optional<GiphyMeta> meta;
    };
};
LUMORA_JSON_RECORD(GiphyGetById::Response, data, meta)
