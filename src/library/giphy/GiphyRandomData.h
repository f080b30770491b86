/*
 * Gives the random GIF and random sticker replies one shared record, with the sizes and addresses
 * of its renditions side by side instead of nested.
 */
#pragma once

#include <string>

#include "library/giphy/GiphyJson.h"

// The flat record of one random GIF or sticker.
struct GiphyRandomData {
    // Numbers such as image_width and image_frames are kept as text too, so a caller must convert
    // them and allow for an empty string.
    std::string type, id, url, image_original_url, image_url, image_mp4_url, image_frames, image_width, image_height, fixed_height_downsampled_url, fixed_height_downsampled_width, fixed_height_downsampled_height, fixed_width_downsampled_url, fixed_width_downsampled_width, fixed_width_downsampled_height, fixed_height_small_url, fixed_height_small_still_url, fixed_height_small_width, fixed_height_small_height, fixed_width_small_url, fixed_width_small_still_url, fixed_width_small_width, fixed_width_small_height, username, caption;
};
// A new field must be named here as well as declared above, since the macro sees only the names it
// is given.
LUMORA_JSON_RECORD(GiphyRandomData, type, id, url, image_original_url, image_url, image_mp4_url, image_frames, image_width, image_height, fixed_height_downsampled_url, fixed_height_downsampled_width, fixed_height_downsampled_height, fixed_width_downsampled_url, fixed_width_downsampled_width, fixed_width_downsampled_height, fixed_height_small_url, fixed_height_small_still_url, fixed_height_small_width, fixed_height_small_height, fixed_width_small_url, fixed_width_small_still_url, fixed_width_small_width, fixed_width_small_height, username, caption)
