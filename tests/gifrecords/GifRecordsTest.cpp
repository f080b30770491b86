/*
 * Tests two small data holders of the GIF library: the search request, which decides whether
 * paging must start again, and the display item, which stores the texts and size of one result.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/host/TestHost.h"
#include "gifrecords/GifDisplayItem.h"
#include "gifrecords/GifLibrarySearchCard.h"

namespace {

GifLibrarySearchCard Card(GifLibraryApiType type, bool sticker, int limit, int offset,
                          std::optional<std::string> keyword) {
    GifLibrarySearchCard card;
    card.m_ApiType = type;
    card.m_IsSticker = sticker;
    card.m_ResultLimit = limit;
    card.m_ResultOffset = offset;
    card.m_Keyword = std::move(keyword);
    return card;
}

TEST(GifLibrarySearchCardTest, EqualityAndPagingRestartFollowTheQueryNotThePage) {
    // The reference request stands on its third page, offset 48 at 24 per page, so a row that
    // needs a restart would otherwise continue in the middle of other results.
    const GifLibrarySearchCard last = Card(GifLibraryApiType::Search, false, 24, 48, "cat");
    struct Case {
        const char* what;
        GifLibrarySearchCard next;
        bool equal;
        bool restart;
    };
    // Equality looks at all five fields. The restart looks at kind, sticker flag and keyword only,
    // so a changed offset or page size makes requests unequal without sending paging back to the
    // start.
    const Case cases[] = {
        {"the same request", Card(GifLibraryApiType::Search, false, 24, 48, "cat"), true, false},
        {"another page", Card(GifLibraryApiType::Search, false, 24, 72, "cat"), false, false},
        {"another grid size", Card(GifLibraryApiType::Search, false, 30, 48, "cat"), false, false},
        {"stickers of the same word", Card(GifLibraryApiType::Search, true, 24, 48, "cat"), false, true},
        {"another kind", Card(GifLibraryApiType::Trending, false, 24, 48, "cat"), false, true},
        {"case matters", Card(GifLibraryApiType::Search, false, 24, 48, "Cat"), false, true},
        {"no keyword", Card(GifLibraryApiType::Search, false, 24, 48, std::nullopt), false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(last.IsEqual(c.next), c.equal) << c.what;
        EXPECT_EQ(last.CheckResetSearchOffset(c.next), c.restart) << c.what;
    }
    // Compares the optionals themselves: one holding an empty text is not equal to one holding
    // nothing.
    EXPECT_TRUE(Card(GifLibraryApiType::Trending, false, 24, 0, "")
                    .CheckResetSearchOffset(Card(GifLibraryApiType::Trending, false, 24, 0, std::nullopt)))
        << "an absent keyword differs from the empty one";
}

TEST(GifDisplayItemTest, SetDataCopiesTheFourTextsEmptyOnesIncluded) {
    engine::TestHost host;
    auto go = engine::New<engine::GameObject>("Gif-1");
    auto* item = go->AddComponent<GifDisplayItem>();
    item->SetData(GifItemData{"id1", "p.gif", "f.gif", "https://short/1"});
    EXPECT_EQ(item->m_GifId, "id1");
    EXPECT_EQ(item->m_PreviewPath, "p.gif");
    EXPECT_EQ(item->m_FullsizePath, "f.gif");
    EXPECT_EQ(item->m_BitlyUrl, "https://short/1");
    // Empty texts must overwrite the old ones, so that an item used again shows nothing of its
    // previous result.
    item->SetData("", "", "", "");
    EXPECT_TRUE(item->m_GifId.empty() && item->m_PreviewPath.empty() && item->m_FullsizePath.empty() &&
                item->m_BitlyUrl.empty());
    item->AddDisplayDefaultSize(180, 120);
    EXPECT_EQ(item->m_DisplayDefaultWidth, 180);
    EXPECT_EQ(item->m_DisplayDefaultHeight, 120);
}

}  // namespace
