#pragma once

#include <optional>
#include <string>

#include "library/giphy/GiphyCommon.h"

// The reply to an upload: the new GIF's id.
struct GiphyUpload {
    struct Data {
        std::string id;
    };
    using Meta = GiphyMeta;
    struct Response {
        std::optional<Data> data;
        std::optional<GiphyMeta> meta;
    };
};
LUMORA_JSON_RECORD(GiphyUpload::Data, id)
LUMORA_JSON_RECORD(GiphyUpload::Response, data, meta)
