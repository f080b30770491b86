#pragma once

#include <optional>

#include "library/giphy/GiphyCommon.h"

// The renditions of one GIF, by the service's keys. Reply families differ in which renditions they
// describe and in the fields of some of them; `Kinds` names the record of each rendition (see
// GiphyRenditionKinds.h), so every family gets its own nested types under the keys' names;
// `Family` keeps the records of two families apart even where they look alike.
template <class Kinds, class Family>
struct GiphyImages {
    std::optional<typename Kinds::FixedHeightStill> fixed_height_still;
    std::optional<typename Kinds::OriginalStill> original_still;
    std::optional<typename Kinds::FixedWidth> fixed_width;
    std::optional<typename Kinds::FixedHeightSmallStill> fixed_height_small_still;
    std::optional<typename Kinds::FixedHeightDownsampled> fixed_height_downsampled;
    std::optional<typename Kinds::Preview> preview;
    std::optional<typename Kinds::FixedHeightSmall> fixed_height_small;
    std::optional<typename Kinds::DownsizedStill> downsized_still;
    std::optional<typename Kinds::Downsized> downsized;
    std::optional<typename Kinds::DownsizedLarge> downsized_large;
    std::optional<typename Kinds::FixedWidthSmallStill> fixed_width_small_still;
    std::optional<typename Kinds::PreviewWebp> preview_webp;
    std::optional<typename Kinds::FixedWidthStill> fixed_width_still;
    std::optional<typename Kinds::FixedWidthSmall> fixed_width_small;
    std::optional<typename Kinds::DownsizedSmall> downsized_small;
    std::optional<typename Kinds::FixedWidthDownsampled> fixed_width_downsampled;
    std::optional<typename Kinds::DownsizedMedium> downsized_medium;
    std::optional<typename Kinds::Original> original;
    std::optional<typename Kinds::FixedHeight> fixed_height;
    std::optional<typename Kinds::Looping> looping;
    std::optional<typename Kinds::OriginalMp4> original_mp4;
    std::optional<typename Kinds::PreviewGif> preview_gif;
};

// The 17 renditions a lookup of one GIF by id describes: no mp4 original, no previews, no small
// downsized copy.
template <class Kinds, class Family>
struct GiphyImagesOfOne {
    std::optional<typename Kinds::FixedHeight> fixed_height;
    std::optional<typename Kinds::FixedHeightStill> fixed_height_still;
    std::optional<typename Kinds::FixedHeightDownsampled> fixed_height_downsampled;
    std::optional<typename Kinds::FixedWidth> fixed_width;
    std::optional<typename Kinds::FixedWidthStill> fixed_width_still;
    std::optional<typename Kinds::FixedWidthDownsampled> fixed_width_downsampled;
    std::optional<typename Kinds::FixedHeightSmall> fixed_height_small;
    std::optional<typename Kinds::FixedHeightSmallStill> fixed_height_small_still;
    std::optional<typename Kinds::FixedWidthSmall> fixed_width_small;
    std::optional<typename Kinds::FixedWidthSmallStill> fixed_width_small_still;
    std::optional<typename Kinds::Downsized> downsized;
    std::optional<typename Kinds::DownsizedStill> downsized_still;
    std::optional<typename Kinds::DownsizedLarge> downsized_large;
    std::optional<typename Kinds::DownsizedMedium> downsized_medium;
    std::optional<typename Kinds::Original> original;
    std::optional<typename Kinds::OriginalStill> original_still;
    std::optional<typename Kinds::Looping> looping;
};

#define LUMORA_GIPHY_IMAGE_KEYS                                                                                     \
    fixed_height_still, original_still, fixed_width, fixed_height_small_still, fixed_height_downsampled, preview,  \
        fixed_height_small, downsized_still, downsized, downsized_large, fixed_width_small_still, preview_webp,      \
        fixed_width_still, fixed_width_small, downsized_small, fixed_width_downsampled, downsized_medium, original,   \
        fixed_height, looping, original_mp4, preview_gif

#define LUMORA_GIPHY_IMAGE_OF_ONE_KEYS                                                                              \
    fixed_height, fixed_height_still, fixed_height_downsampled, fixed_width, fixed_width_still,                    \
        fixed_width_downsampled, fixed_height_small, fixed_height_small_still, fixed_width_small,                    \
        fixed_width_small_still, downsized, downsized_still, downsized_large, downsized_medium, original,             \
        original_still, looping
