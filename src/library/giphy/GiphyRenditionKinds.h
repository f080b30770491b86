#pragma once

#include "library/giphy/GiphyCommon.h"

// Which record describes each rendition, per group of reply families. The GIF searches, trending
// and translate leave out the byte size of the stills and the hash of the original; the sticker
// families and the lookups by id send both; a lookup of one GIF again drops some still sizes and
// describes its loop by its mp4 alone.
struct GiphyRenditionKindsCommon {
    using FixedHeight = GiphyRenditionMotion;
    using FixedWidth = GiphyRenditionMotion;
    using FixedHeightSmall = GiphyRenditionMotion;
    using FixedWidthSmall = GiphyRenditionMotion;
    using FixedHeightDownsampled = GiphyRenditionDownsampled;
    using FixedWidthDownsampled = GiphyRenditionDownsampled;
    using Downsized = GiphyRenditionSized;
    using DownsizedLarge = GiphyRenditionSized;
    using DownsizedMedium = GiphyRenditionSized;
    using PreviewGif = GiphyRenditionSized;
    using PreviewWebp = GiphyRenditionSized;
    using Preview = GiphyRenditionMp4;
    using DownsizedSmall = GiphyRenditionMp4;
    using OriginalMp4 = GiphyRenditionMp4;
};

struct GiphyRenditionKindsGifs : GiphyRenditionKindsCommon {
    using DownsizedStill = GiphyRenditionSized;
    using FixedHeightStill = GiphyRenditionStill;
    using FixedWidthStill = GiphyRenditionStill;
    using OriginalStill = GiphyRenditionStill;
    using FixedHeightSmallStill = GiphyRenditionStill;
    using FixedWidthSmallStill = GiphyRenditionStill;
    using Original = GiphyRenditionOriginal;
    using Looping = GiphyRenditionLooping;
};

struct GiphyRenditionKindsStickers : GiphyRenditionKindsCommon {
    using DownsizedStill = GiphyRenditionSized;
    using FixedHeightStill = GiphyRenditionSized;
    using FixedWidthStill = GiphyRenditionSized;
    using OriginalStill = GiphyRenditionSized;
    using FixedHeightSmallStill = GiphyRenditionSized;
    using FixedWidthSmallStill = GiphyRenditionSized;
    using Original = GiphyRenditionOriginalHashed;
    using Looping = GiphyRenditionLooping;
};

struct GiphyRenditionKindsOne : GiphyRenditionKindsStickers {
    using DownsizedStill = GiphyRenditionStill;
    using FixedHeightSmallStill = GiphyRenditionStill;
    using FixedWidthSmallStill = GiphyRenditionStill;
    using Looping = GiphyRenditionLoopingMp4;
};
