/*
 * Runs GiphyManager against a fake GIF service and checks the requests it sends, the replies it
 * decodes and which callbacks it makes. A test sets the client's public fields, sends a request,
 * runs frames through the host until an answer is counted in an Outcome, and then reads the counts
 * and the kept reply. Two kinds of trouble are kept apart: a request refused before sending logs a
 * warning and calls nothing, while one that was accepted and then goes wrong calls the failure
 * callback once. The callbacks write into locals of the test, so a test has to wait for its
 * answers before it returns.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "LibraryTestSupport.h"
#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "library/giphy/GiphyManager.h"

namespace {

using librarytest::RunUntil;
using librarytest::Settle;
using Failure = testservers::FakeGifService::Failure;

// Gives each test a new client on its own GameObject, beside the service, host and data folder
// that come from the base fixture.
class GiphyManagerTest : public librarytest::FakeServiceFixture {
protected:
    GiphyManagerTest() {
        object = engine::New<engine::GameObject>("client");
        client = object->AddComponent<GiphyManager>();
    }

    // Counts the two callbacks of one request.
    struct Outcome {
        int completed = 0;
        int failed = 0;
        // Used both to wait for an answer of either kind and to show that a second callback never
        // came.
        int Total() const { return completed + failed; }
    };
    // The callback keeps a reference to outcome and the bare pointer kept, so both must outlive
    // the request. Response is deduced when a reply is kept, as in Complete(first, &page1);
    // otherwise the caller has to name it.
    template <class Response>
    GiphyManager::OnComplete<Response> Complete(Outcome& outcome, Response* kept = nullptr) {
        return [&outcome, kept](const Response& response) {
            ++outcome.completed;
            // Copied, so that the test can read the reply after the callback has returned.
            if (kept) *kept = response;
        };
    }
    GiphyManager::OnFail Fail(Outcome& outcome) {
        return [&outcome] { ++outcome.failed; };
    }
    // Waits for the first callback, then a little longer for a wrong second one.
    void Finish(const Outcome& outcome) {
        // A failed ASSERT leaves just this helper and the calling test goes on, so callers check
        // the counts themselves afterwards.
        ASSERT_TRUE(RunUntil(host, [&] { return outcome.Total() > 0; }));
        Settle(host);
    }

    engine::Ref<engine::GameObject> object;
    // Points at a component of object, so it must not be used once that object is destroyed.
    GiphyManager* client = nullptr;
};

TEST_F(GiphyManagerTest, AddressesCarryTheQueryKeysInTheirOrderWithValuesEncoded) {
    struct Case {
        const char* name;
        std::function<void(GiphyManager&)> send;
        std::string path;
        std::string query;
    };
    // A generic lambda, so the same one fits the completion callback of every response type in the
    // table.
    const auto ignore = [](const auto&) {};
    // A row sees a new client's defaults except for what it sets. The default limit of 10 is sent
    // by trending, but translate, random and the id requests have no limit key. Search words are
    // encoded one by one and then joined with plus signs: "a&b c", "" and "x+y" give
    // a%26b%20c++x%2By, where the empty word leaves two separators in a row. Ids are joined with
    // commas instead, and there empty ones are dropped first.
    const std::vector<Case> cases = {
        {"search, limit only",
         [&](GiphyManager& c) { c.m_ResultLimit = 24; c.Search({"cat", "funny"}, ignore, {}); },
         "/v1/gifs/search", "q=cat+funny&api_key=fake-api-key&limit=24"},
        {"search, every optional key",
         [&](GiphyManager& c) {
             c.m_ResultLimit = 24, c.m_ResultOffset = 48, c.m_Rating = GiphyManager::Rating::PG_13;
             // A language is not sent by its enumerator's name: TW goes out as zh-TW, whereas the
             // rating PG_13 is sent just as it is spelled.
             c.m_Language = GiphyManager::Language::TW;
             c.Search({"cat", "funny"}, ignore, {});
         },
         "/v1/gifs/search", "q=cat+funny&api_key=fake-api-key&limit=24&offset=48&rating=PG_13&lang=zh-TW"},
        {"search, words encoded, the separators kept",
         [&](GiphyManager& c) { c.m_ResultLimit = 0; c.Search({"a&b c", "", "x+y"}, ignore, {}); },
         "/v1/gifs/search", "q=a%26b%20c++x%2By&api_key=fake-api-key"},
        {"sticker search with a language",
         [&](GiphyManager& c) { c.m_ResultLimit = 5, c.m_Language = GiphyManager::Language::CN; c.Search_Sticker({"cat"}, ignore, {}); },
         "/v1/stickers/search", "q=cat&api_key=fake-api-key&limit=5&lang=zh-CN"},
        {"sticker trending, limit 0 not sent, no language",
         [&](GiphyManager& c) {
             // Zero has to be set by hand to lose the limit key, since the default would be sent.
             // The language is set to show that sticker trending leaves it out.
             c.m_ResultLimit = 0, c.m_ResultOffset = 3, c.m_Language = GiphyManager::Language::de;
             c.Trending_Sticker(ignore, {});
         },
         "/v1/stickers/trending", "api_key=fake-api-key&offset=3"},
        {"trending with a rating",
         [&](GiphyManager& c) { c.m_Rating = GiphyManager::Rating::G; c.Trending(ignore, {}); },
         "/v1/gifs/trending", "api_key=fake-api-key&limit=10&rating=G"},
        {"translate sends the rating",
         [&](GiphyManager& c) { c.m_Rating = GiphyManager::Rating::R; c.Translate("good night", ignore, {}); },
         "/v1/gifs/translate", "api_key=fake-api-key&s=good%20night&rating=R"},
        {"sticker translate never sends a rating",
         [&](GiphyManager& c) { c.m_Rating = GiphyManager::Rating::R; c.Translate_Sticker("hi", ignore, {}); },
         "/v1/stickers/translate", "api_key=fake-api-key&s=hi"},
        {"random without a tag", [&](GiphyManager& c) { c.Random(ignore, {}); }, "/v1/gifs/random",
         "api_key=fake-api-key"},
        {"random with an empty tag", [&](GiphyManager& c) { c.Random("", ignore, {}); }, "/v1/gifs/random",
         "api_key=fake-api-key"},
        {"sticker random with a tag and a rating",
         [&](GiphyManager& c) { c.m_Rating = GiphyManager::Rating::Y; c.Random_Sticker("cat", ignore, {}); },
         "/v1/stickers/random", "api_key=fake-api-key&tag=cat&rating=Y"},
        {"one id", [&](GiphyManager& c) { c.GetById("Gf0042", ignore, {}); }, "/v1/gifs/Gf0042", "api_key=fake-api-key"},
        {"ids, empty ones dropped, values encoded",
         [&](GiphyManager& c) { c.GetByIds({"", "Gf0001", "", "a,b"}, ignore, {}); }, "/v1/gifs",
         "ids=Gf0001,a%2Cb&api_key=fake-api-key"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Forgets the previous row's request, so that the count of one below belongs to this row
        // alone.
        service.ClearRequests();
        engine::Ref<engine::GameObject> own = engine::New<engine::GameObject>("one");
        // A client of its own for each row, as limits, ratings and languages set by one row would
        // otherwise show up in the next query.
        GiphyManager* fresh = own->AddComponent<GiphyManager>();
        test.send(*fresh);
        // Waits for the request to arrive, not for its answer: the callbacks ignore the reply and
        // touch nothing of the test.
        ASSERT_TRUE(RunUntil(host, [&] { return !service.Requests().empty(); }));
        const auto requests = service.Requests();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].path, test.path);
        EXPECT_EQ(requests[0].query, test.query);
        engine::Object::DestroyImmediate(own.Get());
    }
}

TEST_F(GiphyManagerTest, RefusedRequestsWarnAndCallNothing) {
    struct Case {
        const char* name;
        std::function<void(GiphyManager&, Outcome&)> send;
        const char* warning;
    };
    // Rows that clear a field take away one thing a request needs and leave the rest in order, so
    // the warning names the check that stopped it. The third row breaks two rules at once, key and
    // id, to fix their order. The last two rows share a warning: an address that is not acceptable
    // counts as none at all.
    const std::vector<Case> cases = {
        {"search without a key", [&](GiphyManager& c, Outcome& o) { c.m_GiphyApiKey.clear(); c.Search({"cat"}, Complete<GiphySearch::Response>(o), Fail(o)); },
         "Giphy API Key is required!"},
        {"sticker trending without a key",
         [&](GiphyManager& c, Outcome& o) { c.m_GiphyApiKey.clear(); c.Trending_Sticker(Complete<GiphyStickerTrending::Response>(o), Fail(o)); },
         "Giphy API Key is required!"},
        {"the key is checked before the id",
         [&](GiphyManager& c, Outcome& o) { c.m_GiphyApiKey.clear(); c.GetById("", Complete<GiphyGetById::Response>(o), Fail(o)); },
         "Giphy API Key is required!"},
        {"empty id", [&](GiphyManager& c, Outcome& o) { c.GetById("", Complete<GiphyGetById::Response>(o), Fail(o)); },
         "GIF id is empty!"},
        {"only empty ids", [&](GiphyManager& c, Outcome& o) { c.GetByIds({"", ""}, Complete<GiphyGetByIds::Response>(o), Fail(o)); },
         "GIF ids is empty!"},
        {"empty term", [&](GiphyManager& c, Outcome& o) { c.Translate("", Complete<GiphyTranslate::Response>(o), Fail(o)); },
         "Search term is empty!"},
        {"no keywords", [&](GiphyManager& c, Outcome& o) { c.Search({}, Complete<GiphySearch::Response>(o), Fail(o)); },
         "Search keywords are empty!"},
        {"upload without its key",
         [&](GiphyManager& c, Outcome& o) { c.m_GiphyUploadApiKey.clear(); c.Upload("/tmp/x.gif", Complete<GiphyUpload::Response>(o), {}, Fail(o)); },
         "Giphy Upload API Key is required!"},
        {"no service address",
         [&](GiphyManager& c, Outcome& o) { c.m_NormalGifApi.clear(); c.Trending(Complete<GiphyTrending::Response>(o), Fail(o)); },
         "not set up"},
        {"a plain-http address elsewhere than 127.0.0.1",
         [&](GiphyManager& c, Outcome& o) { c.m_NormalGifApi = "http://gifs.example/v1/gifs"; c.Trending(Complete<GiphyTrending::Response>(o), Fail(o)); },
         "not set up"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Made anew for each row, so a warning from an earlier row cannot satisfy this one;
        // several rows expect the same text.
        engine::LogCapture log;
        Outcome outcome;
        engine::Ref<engine::GameObject> own = engine::New<engine::GameObject>("one");
        test.send(*own->AddComponent<GiphyManager>(), outcome);
        // There is no callback to wait for, so frames are run for a while to give a wrong one its
        // chance to come.
        Settle(host);
        EXPECT_TRUE(log.Contains(engine::LogType::Warning, test.warning));
        EXPECT_EQ(outcome.Total(), 0);
        engine::Object::DestroyImmediate(own.Get());
    }
    // Looked at once after the loop: the requests are not cleared between rows, so one sent by any
    // row would still be here.
    EXPECT_TRUE(service.Requests().empty());
}

// Trending does not check its key, unlike Search and Trending_Sticker. The request goes out with
// an empty api_key, the service answers 401, and that counts as a failure with a callback rather
// than a silent refusal.
TEST_F(GiphyManagerTest, TrendingWithoutAKeyIsSentAndFailsOnTheRefusal) {
    client->m_GiphyApiKey.clear();
    engine::LogCapture log;
    Outcome outcome;
    // Starts as true so that the check below also fails when the callback never runs.
    bool warnedBeforeTheCallback = true;
    client->Trending(Complete<GiphyTrending::Response>(outcome), [&] {
        ++outcome.failed;
        // The log is read inside the callback, the one moment at which the order of callback and
        // warning can be seen.
        warnedBeforeTheCallback = log.Contains("Error during VantageWebRequest loading: ");
    });
    Finish(outcome);
    EXPECT_FALSE(warnedBeforeTheCallback) << "the callback comes first, the warning follows";
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "Error during VantageWebRequest loading: HTTP 401"));
    EXPECT_EQ(outcome.failed, 1);
    EXPECT_EQ(outcome.completed, 0);
    ASSERT_EQ(service.Requests().size(), 1u);
    EXPECT_EQ(service.Requests()[0].query, "api_key=&limit=10");
}

TEST_F(GiphyManagerTest, EveryWayTheServiceGoesWrongEndsInOneFailure) {
    struct Case {
        const char* name;
        Failure failure;
    };
    // Three of these are not told by an error status: a 200 with HTML, with no body or with a
    // cut-off one must still end as a failure, because the reply cannot be decoded.
    const std::vector<Case> cases = {{"500", Failure::Status500},   {"HTML with 200", Failure::Html200},
                                     {"empty 200", Failure::Empty200}, {"truncated", Failure::Truncated},
                                     {"oversized", Failure::Oversized}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        service.Misbehave(test.failure);
        Outcome outcome;
        client->Search({"cat"}, Complete<GiphySearch::Response>(outcome), Fail(outcome));
        Finish(outcome);
        EXPECT_EQ(outcome.failed, 1);
        EXPECT_EQ(outcome.completed, 0);
    }

    // An unknown id (404), a wrong key (401) and a server that is down.
    Outcome unknown, refused, down;
    client->GetById("NoSuchGif", Complete<GiphyGetById::Response>(unknown), Fail(unknown));
    engine::Ref<engine::GameObject> other = engine::New<engine::GameObject>("wrong key");
    GiphyManager* wrongKey = other->AddComponent<GiphyManager>();
    // A wrong key passes the client's own check, which looks for an empty one, so here it is the
    // service that refuses.
    wrongKey->m_GiphyApiKey = "not-the-key";
    wrongKey->Random(Complete<GiphyRandom::Response>(refused), Fail(refused));
    engine::Ref<engine::GameObject> third = engine::New<engine::GameObject>("down");
    GiphyManager* nowhere = third->AddComponent<GiphyManager>();
    nowhere->m_NormalGifApi =
        "http://127.0.0.1:" + std::to_string(testservers::TestHttpServer::UnusedPort()) + "/v1/gifs";
    nowhere->Trending(Complete<GiphyTrending::Response>(down), Fail(down));
    // Finish waits for one Outcome; here three requests are under way together and each has to be
    // answered.
    ASSERT_TRUE(RunUntil(host, [&] { return unknown.Total() && refused.Total() && down.Total(); }));
    Settle(host);
    for (const Outcome* outcome : {&unknown, &refused, &down}) {
        EXPECT_EQ(outcome->failed, 1);
        EXPECT_EQ(outcome->completed, 0);
    }
}

TEST_F(GiphyManagerTest, ASlowAnswerStillCompletesOnce) {
    // Slow delays a good answer instead of spoiling it, so completion is expected.
    service.Misbehave(Failure::Slow);
    Outcome outcome;
    client->Trending(Complete<GiphyTrending::Response>(outcome), Fail(outcome));
    Finish(outcome);
    EXPECT_EQ(outcome.completed, 1);
    EXPECT_EQ(outcome.failed, 0);
}

TEST_F(GiphyManagerTest, ASearchAndItsContinuationPageThroughTheMatches) {
    client->m_ResultLimit = 24;
    Outcome first, second;
    GiphySearch::Response page1, page2;
    client->Search({"cat"}, Complete(first, &page1), Fail(first));
    Finish(first);
    ASSERT_EQ(first.completed, 1);
    // The offset counts results, not pages: the first page holds matches 0 to 23, so the next one
    // starts at 24.
    client->m_ResultOffset = 24;
    client->Search({"cat"}, Complete(second, &page2), Fail(second));
    Finish(second);
    ASSERT_EQ(second.completed, 1);

    ASSERT_EQ(page1.data.size(), 24u);
    // The pagination part is optional in a decoded reply and has to be checked before it is read.
    ASSERT_TRUE(page1.pagination && page2.pagination);
    EXPECT_EQ(page1.pagination->total_count, 950);
    EXPECT_EQ(page1.pagination->count, 24);
    EXPECT_EQ(page2.pagination->offset, 24);
    // Compares the two cells at the seam, which would be the same if the second page started one
    // match too early.
    EXPECT_NE(page1.data.back().id, page2.data.front().id);
    ASSERT_TRUE(page1.meta);
    EXPECT_EQ(page1.meta->status, 200);

    // What the library reads of each cell is there, and the media are real GIFs.
    const GiphySearch::Datum& cell = page1.data.front();
    EXPECT_FALSE(cell.bitly_gif_url.empty());
    // Every level here is optional, so the chain stops at the first missing part before anything
    // is read through it.
    ASSERT_TRUE(cell.images && cell.images->fixed_width_small && cell.images->preview_gif &&
                cell.images->original && cell.images->fixed_width);
    EXPECT_TRUE(cell.images->fixed_width_small->url.ends_with("/media/" + cell.id + "/100w.gif"));
    // Fetched directly rather than through the client, to show that the address in the reply leads
    // to real image bytes.
    auto media = platform::HttpClient::Instance().GetBlocking(cell.images->fixed_width_small->url);
    ASSERT_TRUE(media->Succeeded()) << media->Error();
    EXPECT_EQ(media->Bytes().substr(0, 6), "GIF89a");
    // Called without an argument, this returns the stored text of a reply, here that of a search.
    EXPECT_EQ(client->FullJsonResponseText().substr(0, 8), "{\"data\":");
}

TEST_F(GiphyManagerTest, EachReadingFamilyDecodesItsReply) {
    // One Outcome for each request. All six are sent by the same client before any is waited for,
    // so this also shows that their replies are not mixed up.
    Outcome outcomes[6];
    GiphyTranslate::Response translated;
    GiphyGetById::Response one;
    GiphyGetByIds::Response several;
    GiphyStickerRandom::Response random;
    GiphyStickerSearch::Response stickers;
    GiphyStickerTrending::Response trendingStickers;
    client->Translate("hello there", Complete(outcomes[0], &translated), Fail(outcomes[0]));
    client->GetById("Gf0007", Complete(outcomes[1], &one), Fail(outcomes[1]));
    // The service leaves out the unknown id in the middle, so two cells come back and index 1 is
    // Gf0002.
    client->GetByIds({"Gf0001", "Nope", "Gf0002"}, Complete(outcomes[2], &several), Fail(outcomes[2]));
    client->Random_Sticker("dog", Complete(outcomes[3], &random), Fail(outcomes[3]));
    client->Search_Sticker({"happy"}, Complete(outcomes[4], &stickers), Fail(outcomes[4]));
    client->Trending_Sticker(Complete(outcomes[5], &trendingStickers), Fail(outcomes[5]));
    ASSERT_TRUE(RunUntil(host, [&] {
        return std::all_of(std::begin(outcomes), std::end(outcomes), [](const Outcome& o) { return o.Total() > 0; });
    }));
    for (const Outcome& outcome : outcomes) EXPECT_EQ(outcome.completed, 1);

    ASSERT_TRUE(translated.data);
    EXPECT_FALSE(translated.data->id.empty());
    ASSERT_TRUE(one.data && one.data->images && one.data->images->original && one.data->user);
    EXPECT_EQ(one.data->id, "Gf0007");
    EXPECT_FALSE(one.data->url.empty());
    EXPECT_EQ(one.data->images->original->hash, "0123456789abcdef");
    EXPECT_EQ(one.data->is_indexable, 1);
    // An ASSERT, not an EXPECT, because the next line reads index 1.
    ASSERT_EQ(several.data.size(), 2u);
    EXPECT_EQ(several.data[1].id, "Gf0002");
    ASSERT_TRUE(random.data);
    EXPECT_TRUE(random.data->image_url.ends_with("/giphy.gif"));
    EXPECT_TRUE(random.data->id.starts_with("St"));
    ASSERT_FALSE(stickers.data.empty());
    EXPECT_EQ(stickers.data[0].type, "sticker");
    ASSERT_FALSE(trendingStickers.data.empty());
    ASSERT_TRUE(trendingStickers.data[0].user);
    EXPECT_EQ(trendingStickers.data[0].user->twitter, "@lumora");
}

TEST_F(GiphyManagerTest, UploadSendsItsFormAndReportsProgressAndTheNewId) {
    const std::filesystem::path file = data.Path() / "GIF_A.gif";
    {
        // The inner block closes the stream, so the whole file is on disk before the uploads read
        // it.
        std::ofstream out(file, std::ios::binary);
        out << service.Media("Gf0003", "giphy.gif");
    }
    // Keeps the state of the two uploads apart, since both are under way at once and their
    // callbacks hold references into it.
    struct Run {
        Outcome outcome;
        GiphyUpload::Response reply;
        std::vector<float> progress;
    } tagged, plain;
    // The empty tag is dropped before joining, so the form field reads "a,b" and not "a,,b".
    client->Upload(file.string(), {"a", "", "b"}, Complete(tagged.outcome, &tagged.reply),
                   [&](float p) { tagged.progress.push_back(p); }, Fail(tagged.outcome));
    client->Upload(file.string(), Complete(plain.outcome, &plain.reply), [&](float p) { plain.progress.push_back(p); },
                   Fail(plain.outcome));
    ASSERT_TRUE(RunUntil(host, [&] { return tagged.outcome.Total() && plain.outcome.Total(); }));
    Settle(host);

    for (Run* run : {&tagged, &plain}) {
        EXPECT_EQ(run->outcome.completed, 1);
        EXPECT_EQ(run->outcome.failed, 0);
        ASSERT_TRUE(run->reply.data);
        EXPECT_TRUE(run->reply.data->id.starts_with("Up"));
        EXPECT_FALSE(run->progress.empty());
        // Progress is a share from 0 to 1, not a percentage.
        for (float p : run->progress) EXPECT_TRUE(p >= 0 && p <= 1) << p;
    }
    EXPECT_NE(tagged.reply.data->id, plain.reply.data->id) << "each upload has its own request";
    // Asks the service for the media under the new id and compares it with the bytes that were
    // written to the file.
    EXPECT_EQ(service.Media(plain.reply.data->id, "giphy.gif"), service.Media("Gf0003", "giphy.gif"))
        << "the service got the file's bytes";
    EXPECT_EQ(service.UploadCount(), 2);

    const auto uploads = service.RequestsTo("/upload/");
    ASSERT_EQ(uploads.size(), 2u);
    // The two uploads may arrive in either order, so the one with tags is counted instead of being
    // expected at a fixed index.
    int withTags = 0;
    for (const auto& upload : uploads) {
        EXPECT_EQ(upload.query, "api_key=fake-upload-key");
        EXPECT_EQ(upload.params.count("username"), 1u) << "the user name is always sent";
        EXPECT_EQ(upload.params.find("username")->second, "lumora-tester");
        // The upload key travels twice, in the query checked above and again as a form field.
        EXPECT_EQ(upload.params.find("api_key")->second, "fake-upload-key");
        if (auto tags = upload.params.find("tags"); tags != upload.params.end()) {
            ++withTags;
            EXPECT_EQ(tags->second, "a,b");
        }
    }
    EXPECT_EQ(withTags, 1) << "the upload without tags has no tags field";

    // The uploaded GIF can be looked up, as the share bar does next.
    Outcome lookup;
    GiphyGetById::Response found;
    client->GetById(tagged.reply.data->id, Complete(lookup, &found), Fail(lookup));
    Finish(lookup);
    ASSERT_EQ(lookup.completed, 1);
    EXPECT_FALSE(found.data->url.empty());
    EXPECT_FALSE(found.data->bitly_gif_url.empty());
}

TEST_F(GiphyManagerTest, AnUploadThatCannotBeMadeFailsOnce) {
    struct Case {
        const char* name;
        std::string path;
        std::string bytes;  // written to the path when not empty
    };
    const std::vector<Case> cases = {
        {"missing file", (data.Path() / "missing.gif").string(), ""},
        {"a folder", data.Path().string(), ""},
        {"not a GIF (the service answers 400)", (data.Path() / "note.gif").string(), "hello"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before Upload opens it.
        if (!test.bytes.empty()) std::ofstream(test.path, std::ios::binary) << test.bytes;
        Outcome outcome;
        client->Upload(test.path, Complete<GiphyUpload::Response>(outcome), {}, Fail(outcome));
        // Even a missing file, which could be noticed at once, is reported later, so a caller may
        // finish its own setup after the call.
        EXPECT_EQ(outcome.Total(), 0) << "never answered inside the call";
        Finish(outcome);
        EXPECT_EQ(outcome.failed, 1);
        EXPECT_EQ(outcome.completed, 0);
    }
}

TEST_F(GiphyManagerTest, CallbacksOfAGoneOwnerOrClientAreDropped) {
    // Two ways for callbacks to lose their target: the owner passed with the request goes while
    // the client lives on, or the client itself goes.
    Outcome ownerGone, clientGone, uploadOwnerGone;
    engine::Ref<engine::GameObject> owner = engine::New<engine::GameObject>("library screen");
    // Set before anything is sent, so that the answers are still outstanding when the objects are
    // destroyed.
    service.Misbehave(Failure::Slow, 3);
    client->Trending(Complete<GiphyTrending::Response>(ownerGone), Fail(ownerGone), owner.Get());
    const std::filesystem::path file = data.Path() / "up.gif";
    std::ofstream(file, std::ios::binary) << service.Media("Gf0001", "100w.gif");
    client->Upload(file.string(), Complete<GiphyUpload::Response>(uploadOwnerGone),
                   [&](float) { ++uploadOwnerGone.failed; }, Fail(uploadOwnerGone), owner.Get());
    engine::Ref<engine::GameObject> doomed = engine::New<engine::GameObject>("doomed client");
    // Sent without an owner, so the end of the client alone has to silence it.
    doomed->AddComponent<GiphyManager>()->Search({"cat"}, Complete<GiphySearch::Response>(clientGone), Fail(clientGone));
    // One frame with everything alive, so the requests are under way before their objects go.
    host.RunFrames(1);
    engine::Object::Destroy(owner.Get());
    engine::Object::Destroy(doomed.Get());
    uploadOwnerGone = {};  // progress of the first frame may have come while the owner lived
    host.RunFrames(1);
    // The slow answers arrive after 1.5 s; nothing may be called for them.
    std::this_thread::sleep_for(std::chrono::milliseconds(1700));
    Settle(host);
    EXPECT_EQ(ownerGone.Total(), 0);
    EXPECT_EQ(clientGone.Total(), 0);
    EXPECT_EQ(uploadOwnerGone.Total(), 0);
}

TEST_F(GiphyManagerTest, TheSharedClientIsMadeOnceAndReadsTheSettings) {
    GiphyManager* shared = GiphyManager::Instance();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->gameObject()->Name(), "[GiphyManager]");
    EXPECT_EQ(GiphyManager::Instance(), shared);
    EXPECT_TRUE(shared->IsSetUp());
    EXPECT_TRUE(shared->IsUploadSetUp());
    // The settings hold the bare service addresses; the client adds the version and kind to them
    // itself.
    EXPECT_EQ(shared->m_NormalGifApi, service.BaseUrl() + "/v1/gifs");
    EXPECT_EQ(shared->m_StickerApi, service.BaseUrl() + "/v1/stickers");
    EXPECT_EQ(shared->m_UploadApi, service.UploadUrl() + "/v1/gifs");
    EXPECT_EQ(shared->m_GiphyUserName, "lumora-tester");
    // The shared client has to go first, or Instance would return it again with the settings it
    // has already read.
    engine::Object::DestroyImmediate(shared->gameObject());

    // Without settings the client says it is not set up, and refuses rather than asks.
    librarytest::ScopedEnvironment none;
    for (const char* name : {GiphyManager::ApiUrlSetting, GiphyManager::UploadUrlSetting, GiphyManager::ApiKeySetting,
                             GiphyManager::UploadKeySetting, GiphyManager::UserSetting})
        none.Set(name, "");
    GiphyManager* bare = GiphyManager::Instance();
    EXPECT_NE(bare, shared);
    EXPECT_FALSE(bare->IsSetUp());
    EXPECT_FALSE(bare->IsUploadSetUp());
    Outcome outcome;
    // Trending goes out even without a key, so it is the missing address that stops it here.
    bare->Trending(Complete<GiphyTrending::Response>(outcome), Fail(outcome));
    Settle(host);
    EXPECT_EQ(outcome.Total(), 0);
    // Removed so that a later test does not get this client without settings as the shared one.
    engine::Object::DestroyImmediate(bare->gameObject());
}

TEST_F(GiphyManagerTest, AClientOfTheSceneBecomesTheSharedOneWhenItStarts) {
    // The client takes the shared place when it starts, which needs a frame; asking for Instance
    // before that could make another one.
    host.RunFrames(1);
    EXPECT_EQ(GiphyManager::Instance(), client);
    engine::Ref<engine::GameObject> second = engine::New<engine::GameObject>("second");
    second->AddComponent<GiphyManager>();
    host.RunFrames(1);
    EXPECT_EQ(GiphyManager::Instance(), client) << "the first one stays";
    // Ends the shared client's life, so the next Instance call has to make one of its own. From
    // here on client must not be used.
    engine::Object::DestroyImmediate(object.Get());
    GiphyManager* made = GiphyManager::Instance();
    EXPECT_EQ(made->gameObject()->Name(), "[GiphyManager]");
    engine::Object::DestroyImmediate(made->gameObject());
}

TEST_F(GiphyManagerTest, LoggedAddressesHideTheKeysAndRepliesAreLoggedWithoutBackslashes) {
    engine::LogCapture log;
    client->m_GiphyApiKey = "secret key";
    // The changed key may well be refused, but either outcome will do, as the test looks at the
    // log and not at the reply.
    Outcome outcome;
    client->Trending(Complete<GiphyTrending::Response>(outcome), Fail(outcome));
    Finish(outcome);
    EXPECT_TRUE(log.Contains("api_key=***"));
    // Looks for the first word alone, which would find the key both as written and with its space
    // encoded.
    EXPECT_FALSE(log.Contains("secret"));

    // Called with a text, this stores it and logs a copy with the backslashes taken out: x\"y\\z
    // is logged as x"yz.
    client->FullJsonResponseText(R"({"a":"x\"y\\z"})");
    EXPECT_TRUE(log.Contains(R"({"a":"x"yz"})"));
    // The stored text keeps its backslashes, since without them it would no longer be valid JSON.
    EXPECT_EQ(client->FullJsonResponseText(), R"({"a":"x\"y\\z"})");
}

}  // namespace
