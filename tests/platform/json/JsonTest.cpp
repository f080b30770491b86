/*
 * Checks how JSON text is bound to plain structs and written back. The sample records are declared
 * with a macro that lists their fields, and FromText then fills them by key name, down through
 * nested records, lists and maps. The rule throughout is leniency inside an object and strictness
 * about the text as a whole: a member that does not fit leaves its field empty, while text that is
 * not a valid object is refused and leaves the record unchanged.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/json/Json.h"

namespace sample {

struct Image {
    std::string url;
    // The initializer matters: when the key is missing or its value does not fit, this zero is
    // what the reader of the record sees.
    int width = 0;
};
// Keys are the field names themselves, so renaming a field changes the JSON it reads and writes.
LUMORA_JSON_RECORD(Image, url, width)

struct Item {
    std::string id;
    double score = 0.0;
    bool rated = false;
    std::vector<std::string> tags;
    std::map<std::string, Image> images;
};
LUMORA_JSON_RECORD(Item, id, score, rated, tags, images)

struct Reply {
    std::vector<Item> data;
    Image cover;
};
LUMORA_JSON_RECORD(Reply, data, cover)

}  // namespace sample

namespace {

using platform::Json;

// Unknown keys appear at three depths, "meta" in the reply, "extra" in an item and "frames" in an
// image, and none of them may disturb the fields beside them.
TEST(JsonTest, RecordsBindByKeyNameIgnoringUnknownKeys) {
    sample::Reply reply;
    ASSERT_TRUE(Json::FromText(R"({
        "data": [{"id": "abc", "score": 4.5, "rated": true, "tags": ["cat", "funny"], "extra": {"deep": [1]},
                  "images": {"original": {"url": "https://x/o.gif", "width": 480, "frames": "12"}}}],
        "meta": {"status": 200},
        "cover": {"url": "https://x/c.gif"}
    })", reply));
    ASSERT_EQ(reply.data.size(), 1u);
    const sample::Item& item = reply.data[0];
    EXPECT_EQ(item.id, "abc");
    EXPECT_DOUBLE_EQ(item.score, 4.5);
    EXPECT_TRUE(item.rated);
    EXPECT_EQ(item.tags, (std::vector<std::string>{"cat", "funny"}));
    EXPECT_EQ(item.images.at("original").url, "https://x/o.gif");
    EXPECT_EQ(item.images.at("original").width, 480);
    EXPECT_EQ(reply.cover.url, "https://x/c.gif");
    EXPECT_EQ(reply.cover.width, 0) << "missing key stays empty";
}

// Values are not converted between types: the number 42 does not become the text "42", and the
// text "cat" does not become a list of one. FromText still returns true, so a caller cannot tell a
// mistyped member from a missing one.
TEST(JsonTest, MissingNullAndMistypedMembersLeaveFieldsEmpty) {
    sample::Item item;
    ASSERT_TRUE(Json::FromText(R"({"id": 42, "score": null, "rated": "yes", "tags": "cat", "images": []})", item));
    EXPECT_EQ(item.id, "");
    EXPECT_EQ(item.score, 0.0);
    EXPECT_FALSE(item.rated);
    EXPECT_TRUE(item.tags.empty());
    EXPECT_TRUE(item.images.empty());

    sample::Reply reply;
    ASSERT_TRUE(Json::FromText(R"({"data": [7, {"id": "b"}]})", reply));
    ASSERT_EQ(reply.data.size(), 2u) << "an element that is no object becomes an empty record";
    EXPECT_EQ(reply.data[0].id, "");
    EXPECT_EQ(reply.data[1].id, "b");
}

// An out-of-range number must give 0 and not a wrapped value. Cut to 32 bits, 4294967297 (2^32 +
// 1) would turn into 1 and 18446744073709551615 into -1, both of which look like real widths. The
// limits of int themselves still pass.
TEST(JsonTest, NumbersTheFieldCannotHoldLeaveItEmpty) {
    struct Case {
        const char* width;
        int expected;
    };
    const Case cases[] = {
        {"640", 640},         {"-2147483648", -2147483648}, {"2147483647", 2147483647},
        {"2147483648", 0},    {"4294967297", 0},            {"-2147483649", 0},
        {"1e30", 0},          {"-1e300", 0},                {"18446744073709551615", 0},
    };
    for (const Case& c : cases) {
        sample::Image image;
        ASSERT_TRUE(Json::FromText(std::string(R"({"url": "u", "width": )") + c.width + "}", image)) << c.width;
        EXPECT_EQ(image.width, c.expected) << c.width;
        EXPECT_EQ(image.url, "u");
    }
}

TEST(JsonTest, TextThatIsNoObjectIsRefusedWithoutThrowing) {
    sample::Item item;
    item.id = "kept";
    // The text with the trailing comma holds a good "id" before the error, so the check on "kept"
    // also shows that a record is not filled halfway. "[1,2]" is valid JSON but no object; Parse
    // accepts such an array, and FromText does not.
    for (const char* text : {"", "{", "not json", "[1,2]", "\"text\"", "{\"id\": \"a\",}", "\x89PNG\r\n"}) {
        EXPECT_FALSE(Json::FromText(text, item)) << text;
        EXPECT_EQ(item.id, "kept");
    }
    EXPECT_FALSE(Json::Parse("{").has_value());
    EXPECT_TRUE(Json::Parse("[1]").has_value());
}

TEST(JsonTest, RecordsWriteBackToTheSameKeys) {
    sample::Item item;
    item.id = "z";
    item.tags = {"a"};
    item.images["still"] = {"https://x/s.gif", 100};
    sample::Item again;
    ASSERT_TRUE(Json::FromText(Json::ToText(item), again));
    EXPECT_EQ(again.id, "z");
    EXPECT_EQ(again.tags, item.tags);
    EXPECT_EQ(again.images.at("still").width, 100);
}

}  // namespace
