/*
 * Checks that a JSON array becomes a vector of records or plain values, and that any other text
 * tried here throws.
 */
#include <gtest/gtest.h>

#include "foundation/CommonJson.h"

namespace lumora_test {

struct Item {
    std::string id;
    int size = 0;
};
// Lists the members to read by name; "extra" in the input below is not among them and is passed
// over.
LUMORA_JSON_RECORD(Item, id, size)

TEST(CommonJsonTest, ArraysOfRecordsAndValues) {
    auto items = Common::JsonCommon::JsonArray<Item>(R"([{"id":"a","size":3},{"id":"b","extra":true}])");
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].id, "a");
    EXPECT_EQ(items[0].size, 3);
    EXPECT_EQ(items[1].id, "b");
    EXPECT_EQ(items[1].size, 0) << "a missing member stays empty";
    EXPECT_EQ(Common::JsonCommon::JsonArray<int>("[1, 2, 3]"), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(Common::JsonCommon::JsonArray<int>("[]").empty());
}

TEST(CommonJsonTest, TextThatIsNotAnArrayIsRefused) {
    // The fifth text would parse if it were pasted into an object after an "array" key, so it must
    // be refused on its own.
    for (const char* text : {"", "{\"a\":1}", "5", "[1,", "[1], \"array\": [2]", "not json"})
        EXPECT_THROW(Common::JsonCommon::JsonArray<int>(text), std::invalid_argument) << text;
}

}  // namespace lumora_test
