/*
 * Checks the type of a reply's "data" member: an empty array or object still passes, a missing one
 * does not.
 */
#include "library/giphy/GiphyReply.h"

bool GiphyReply::HasDataArray(const platform::Json::Value& document) {
    auto it = document.find("data");
    return it != document.end() && it->is_array();
}

bool GiphyReply::HasDataObject(const platform::Json::Value& document) {
    auto it = document.find("data");
    return it != document.end() && it->is_object();
}
