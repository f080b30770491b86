#pragma once

#include <optional>
#include <string>

#include "library/giphy/GiphyImages.h"

// One GIF as the service describes it in searches, trending, translations and lookups.
template <class Images, class Family>
struct GiphyGif {
    std::string type, id, slug, url, bitly_gif_url, bitly_url, embed_url, username, source, rating, content_url,
        source_tld, source_post_url;
    int is_indexable = 0;
    std::string import_datetime, trending_datetime;
    std::optional<Images> images;
};

// The same with the account that posted it.
template <class Images, class User, class Family>
struct GiphyGifWithUser : GiphyGif<Images, Family> {
    std::optional<User> user;
};

#define LUMORA_GIPHY_GIF_KEYS                                                                                       \
    type, id, slug, url, bitly_gif_url, bitly_url, embed_url, username, source, rating, content_url, source_tld,    \
        source_post_url, is_indexable, import_datetime, trending_datetime, images
