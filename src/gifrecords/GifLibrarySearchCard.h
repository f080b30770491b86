#pragma once

#include <optional>
#include <string>

#include "gifrecords/GifLibraryApiType.h"

// The description of one GIF library request. The library keeps the card of the last request that
// produced a page: an equal card needs no request, and a card of another query (kind, sticker flag
// or keyword differ) starts paging again from the first result. Keywords compare as exact text;
// an absent keyword differs from the empty one.
struct GifLibrarySearchCard {
    GifLibraryApiType m_ApiType = GifLibraryApiType::Search;
    bool m_IsSticker = false;
    int m_ResultLimit = 0;
    int m_ResultOffset = 0;
    std::optional<std::string> m_Keyword;

    bool IsEqual(const GifLibrarySearchCard& cardCompare) const;
    bool CheckResetSearchOffset(const GifLibrarySearchCard& cardCompare) const;
};
