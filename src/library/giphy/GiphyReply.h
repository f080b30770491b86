#pragma once

#include <optional>
#include <string_view>

#include "library/giphy/GiphyGetById.h"
#include "library/giphy/GiphyGetByIds.h"
#include "library/giphy/GiphyRandom.h"
#include "library/giphy/GiphySearch.h"
#include "library/giphy/GiphyStickerRandom.h"
#include "library/giphy/GiphyStickerSearch.h"
#include "library/giphy/GiphyStickerTranslate.h"
#include "library/giphy/GiphyStickerTrending.h"
#include "library/giphy/GiphyTranslate.h"
#include "library/giphy/GiphyTrending.h"
#include "library/giphy/GiphyUpload.h"

// Turns a reply text of the GIF service into its record. A text that is no JSON object (an error
// page served with 200, a cut-off answer) or that lacks what the app reads of that family gives
// nothing, so the request fails instead of handing on an empty record:
//   lists (search, trending, lookup by ids)  a "data" array
//   translate                                a "data" object
//   lookup of one GIF                        "data.url"
//   random                                   "data.image_url"
//   upload                                   "data.id"
class GiphyReply {
public:
    GiphyReply() = delete;

    template <class Response>
    static std::optional<Response> Decode(std::string_view text) {
        std::optional<platform::Json::Value> document = platform::Json::Parse(text);
        if (!document || !document->is_object()) return std::nullopt;
        Response response = document->template get<Response>();
        if (!Answers(*document, response)) return std::nullopt;
        return response;
    }

private:
    static bool HasDataArray(const platform::Json::Value& document);
    static bool HasDataObject(const platform::Json::Value& document);

    static bool Answers(const platform::Json::Value& d, const GiphySearch::Response&) { return HasDataArray(d); }
    static bool Answers(const platform::Json::Value& d, const GiphyStickerSearch::Response&) { return HasDataArray(d); }
    static bool Answers(const platform::Json::Value& d, const GiphyTrending::Response&) { return HasDataArray(d); }
    static bool Answers(const platform::Json::Value& d, const GiphyStickerTrending::Response&) { return HasDataArray(d); }
    static bool Answers(const platform::Json::Value& d, const GiphyGetByIds::Response&) { return HasDataArray(d); }
    static bool Answers(const platform::Json::Value& d, const GiphyTranslate::Response&) { return HasDataObject(d); }
    static bool Answers(const platform::Json::Value& d, const GiphyStickerTranslate::Response&) {
        return HasDataObject(d);
    }
    static bool Answers(const platform::Json::Value&, const GiphyGetById::Response& r) {
        return r.data && !r.data->url.empty();
    }
    static bool Answers(const platform::Json::Value&, const GiphyRandom::Response& r) {
        return r.data && !r.data->image_url.empty();
    }
    static bool Answers(const platform::Json::Value&, const GiphyStickerRandom::Response& r) {
        return r.data && !r.data->image_url.empty();
    }
    static bool Answers(const platform::Json::Value&, const GiphyUpload::Response& r) {
        return r.data && !r.data->id.empty();
    }
};
