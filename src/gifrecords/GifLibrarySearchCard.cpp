/*
 * Compares request cards in two steps, query first and paging second: cards that differ only in
 * offset, say 0 and 25, are unequal yet need no paging reset.
 */
#include "gifrecords/GifLibrarySearchCard.h"

bool GifLibrarySearchCard::IsEqual(const GifLibrarySearchCard& cardCompare) const {
    return !CheckResetSearchOffset(cardCompare) && m_ResultLimit == cardCompare.m_ResultLimit &&
           m_ResultOffset == cardCompare.m_ResultOffset;
}

bool GifLibrarySearchCard::CheckResetSearchOffset(const GifLibrarySearchCard& cardCompare) const {
    return m_ApiType != cardCompare.m_ApiType || m_IsSticker != cardCompare.m_IsSticker ||
           m_Keyword != cardCompare.m_Keyword;
}
