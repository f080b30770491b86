/*
 * Feeds hand-written JSON to GiphyReply::Decode and checks how forgiving it is, with no service
 * involved. A reply is refused as a whole when it lacks what its request was made for, while
 * damage further inside only leaves that part absent or empty. The response type given as template
 * argument decides both what is required and which rendition fields exist. Decode's result has to
 * be tested before it is read, since a refused text gives none.
 */
#include <gtest/gtest.h>

#include "library/giphy/GiphyReply.h"

namespace {

TEST(GiphyReplyTest, MissingPartsStayAbsentAndOddValuesStayEmpty) {
    // One reply carries several oddities at once: unknown keys, a text for a number, a number for
    // a text, a text for a record, and a bare 7 in the list. None of them may cost the rest of the
    // reply.
    const auto reply = GiphyReply::Decode<GiphySearch::Response>(R"({
        "data": [{"id": "a", "is_indexable": "1", "unknown": {"deep": [1, 2]},
                  "images": {"fixed_width": {"url": "u", "width": "200", "height": 150},
                             "preview_gif": "not a record"}},
                 7],
        "meta": {"status": 200, "msg": "OK", "extra": true}})");
    ASSERT_TRUE(reply);
    EXPECT_FALSE(reply->pagination) << "readers test it before use";
    // The 7 still counts as an element, so positions in the decoded list match those in the text.
    ASSERT_EQ(reply->data.size(), 2u);
    const GiphySearch::Datum& gif = reply->data[0];
    EXPECT_EQ(gif.id, "a");
    EXPECT_EQ(gif.is_indexable, 0) << "a text where a number belongs leaves the number empty";
    ASSERT_TRUE(gif.images && gif.images->fixed_width);
    EXPECT_EQ(gif.images->fixed_width->width, "200");
    EXPECT_EQ(gif.images->fixed_width->height, "") << "sizes are the service's text";
    // This one was sent as a text and the original was not sent at all; readers see the same
    // absence for the two.
    EXPECT_FALSE(gif.images->preview_gif);
    EXPECT_FALSE(gif.images->original);
    EXPECT_FALSE(gif.user);
    EXPECT_TRUE(reply->data[1].id.empty()) << "an element that is no object is an empty record";
    EXPECT_EQ(reply->meta->status, 200);
}

TEST(GiphyReplyTest, RepliesThatDoNotAnswerTheRequestAreRefused) {
    // The lambdas below capture nothing, so they convert to the plain function pointer kept here,
    // and one table can mix response types.
    struct Case {
        const char* name;
        const char* text;
        bool (*decodes)(const char*);
    };
    const auto list = [](const char* t) { return GiphyReply::Decode<GiphyTrending::Response>(t).has_value(); };
    const auto one = [](const char* t) { return GiphyReply::Decode<GiphyGetById::Response>(t).has_value(); };
    const auto random = [](const char* t) { return GiphyReply::Decode<GiphyRandom::Response>(t).has_value(); };
    const auto upload = [](const char* t) { return GiphyReply::Decode<GiphyUpload::Response>(t).has_value(); };
    const auto translate = [](const char* t) { return GiphyReply::Decode<GiphyTranslate::Response>(t).has_value(); };
    // Each text breaks one need of its request. The first lookup, for example, has an id and a
    // short link but no "url", and is refused; the same lookup with "url":"u" stands in the
    // accepted table.
    const Case refused[] = {
        {"an HTML page", "<html><body>busy</body></html>", list},
        {"a cut-off reply", R"({"data":[{"id":"a")", list},
        {"a list reply without its list", R"({"meta":{"status":200}})", list},
        {"a list that is an object", R"({"data":{"id":"a"}})", list},
        {"a top-level array", R"([{"data":[]}])", list},
        {"a lookup without the link", R"({"data":{"id":"a","bitly_gif_url":"s"}})", one},
        {"a lookup whose data is a list (the service's not-found)", R"({"data":[],"meta":{"status":404}})", one},
        {"a random GIF without its picture", R"({"data":{"id":"a","url":"u"}})", random},
        {"an upload without the new id", R"({"data":{},"meta":{"status":200}})", upload},
        {"a translation without data", R"({"meta":{"status":200}})", translate},
    };
    for (const Case& test : refused) EXPECT_FALSE(test.decodes(test.text)) << test.name;

    // These are close to the least each request accepts. An empty list is a valid page, and a
    // translation needs only its data object, whereas an upload also needs the id inside it.
    const Case accepted[] = {
        {"an empty page", R"({"data":[],"pagination":{"total_count":0}})", list},
        {"a lookup with its link", R"({"data":{"id":"a","url":"u"}})", one},
        {"a random GIF", R"({"data":{"image_url":"i"}})", random},
        {"an upload", R"({"data":{"id":"new"}})", upload},
        {"a translation", R"({"data":{}})", translate},
    };
    for (const Case& test : accepted) EXPECT_TRUE(test.decodes(test.text)) << test.name;
}

TEST(GiphyReplyTest, FamiliesDeclareTheirOwnRenditionFields) {
    // Searches of GIFs leave out the still sizes and the original's hash; stickers carry both.
    const char* text = R"({"data":[{"images":{
        "original":{"url":"o","hash":"h","frames":"12"},
        "fixed_width_still":{"url":"s","size":"99"},
        "looping":{"mp4":"m","mp4_size":"5"}}}]})";
    // The same text goes through two families, so a difference in the result comes from the
    // declared fields and not from the input.
    const auto gifs = GiphyReply::Decode<GiphySearch::Response>(text);
    const auto stickers = GiphyReply::Decode<GiphyStickerSearch::Response>(text);
    ASSERT_TRUE(gifs && stickers);
    const auto& gifImages = *gifs->data.at(0).images;
    const auto& stickerImages = *stickers->data.at(0).images;
    EXPECT_EQ(gifImages.original->frames, "12");
    EXPECT_EQ(stickerImages.original->hash, "h");
    EXPECT_EQ(stickerImages.fixed_width_still->size, "99");
    EXPECT_EQ(gifImages.fixed_width_still->url, "s");
    // Reading a field that a family does not declare would not compile, so no expectation can show
    // its absence. The rendition types are therefore compared at compile time.
    static_assert(std::is_same_v<GiphySearch::FixedWidthStill, GiphyRenditionStill>);
    static_assert(std::is_same_v<GiphyStickerSearch::Original, GiphyRenditionOriginalHashed>);
    static_assert(std::is_same_v<GiphyGetById::Looping, GiphyRenditionLoopingMp4>);

    // A lookup holds one record as its data, not a list, so it is reached through a pointer-like
    // member that is tested first.
    const auto one = GiphyReply::Decode<GiphyGetById::Response>(
        R"({"data":{"url":"u","images":{"looping":{"mp4":"m","mp4_size":"5"},"preview_gif":{"url":"p"}}}})");
    ASSERT_TRUE(one && one->data->images && one->data->images->looping);
    EXPECT_EQ(one->data->images->looping->mp4, "m");
}

}  // namespace
