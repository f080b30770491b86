/*
 * Checks the lobby background player: which endpoint it asks, which links it keeps, and when it
 * starts a GIF. A player is built by MakePlayer, asks the service a moment after it is enabled,
 * and plays through the shared Lkp entry "LobbyBG", which is where Playing looks. Tests that need
 * a certain trending list call ServeTrending before MakePlayer, so that the request finds the
 * second server. Plays are limited by an interval, which is why the tests let 1.1 seconds pass
 * between them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "LibraryTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "gif/Lkp.h"
#include "library/background/RandomApiGifPlayer.h"
#include "ui/DImageDisplayHandler.h"

namespace {

using librarytest::RunUntil;

class RandomApiGifPlayerTest : public librarytest::FakeServiceFixture {
protected:
    // Index 7 gives the id Gf0007 and so the path /media/Gf0007/giphy.gif. The buffer has room for
    // these six characters and the closing zero.
    std::string Media(int index) const {
        char id[8];
        std::snprintf(id, sizeof id, "Gf%04d", index);
        return service.BaseUrl() + "/media/" + id + "/giphy.gif";
    }
    // A trending reply of these original links ("" for a GIF without one), from a service of its
    // own; the media stay on the fake service.
    void ServeTrending(const std::vector<std::string>& links) {
        // Entries are numbered by position: the links {Media(1), ""} give T0 with an address and
        // T1 with an empty one. An entry without a link is thus still present in the reply.
        std::string data;
        for (std::size_t i = 0; i < links.size(); ++i) {
            if (i) data += ",";
            data += "{\"type\":\"gif\",\"id\":\"T" + std::to_string(i) + "\",\"images\":{\"original\":{\"url\":\"" +
                    links[i] + "\"}}}";
        }
        trending.Serve("/v1/gifs/trending",
                       "{\"data\":[" + data + "],\"meta\":{\"status\":200,\"msg\":\"OK\",\"response_id\":\"r\"}}",
                       "application/json");
        // Replaces the address the fixture set in its constructor. From here on requests for the
        // API go to this server, so they are counted by AskedForTrending and no longer by Asked.
        environment.Set("LUMORA_GIF_API_URL", trending.Url(""));
    }
    int AskedForTrending() const { return trending.RequestCount("/v1/gifs/trending"); }
    RandomApiGifPlayer* MakePlayer(bool trending, bool sticker = false) {
        auto go = engine::New<engine::GameObject>("LobbyBackground", std::make_unique<engine::RectTransform>());
        // The object stays inactive until every field is filled in. Adding the player to an active
        // object could start it before it has its picture or knows its mode.
        go->SetActive(false);
        auto* fit = go->AddComponent<DImageDisplayHandler>();
        fit->m_BoundingType = DImageDisplayHandler::BoundingType::WidthAndHeight;
        fit->m_Size = {1080, 1920};
        auto picture = engine::New<engine::GameObject>("Picture", std::make_unique<engine::RectTransform>());
        picture->transform()->SetParent(go->transform(), false);
        auto* player = go->AddComponent<RandomApiGifPlayer>();
        player->m_ImageDisplayHandler = fit;
        player->m_Image = picture->AddComponent<engine::RawImage>();
        player->m_TrendingGIF = trending;
        player->m_IsSticker = sticker;
        go->SetActive(true);
        return player;
    }
    static std::string Playing() {
        // The instance is looked for first, so that "" can stand for "nothing is playing" whether
        // Lkp, the entry or the path is lacking.
        std::shared_ptr<LoopkitPlayer> player = Lkp::HasInstance() ? Lkp::iGetPlayer("LobbyBG") : nullptr;
        return player ? player->loadPath() : "";
    }
    std::size_t Asked(const std::string& path) const { return service.RequestsTo(path).size(); }

    testservers::TestHttpServer trending;
};

TEST_F(RandomApiGifPlayerTest, EachModeAsksItsEndpointAndPlaysWhatCameBack) {
    struct Case {
        bool trending, sticker;
        const char* path;
    } cases[] = {{false, false, "/v1/gifs/random"},
                 {false, true, "/v1/stickers/random"},
                 {true, false, "/v1/gifs/trending"},
                 {true, true, "/v1/stickers/trending"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Counts start anew for each mode, so the single request expected below belongs to this
        // player alone.
        service.ClearRequests();
        RandomApiGifPlayer* player = MakePlayer(c.trending, c.sticker);
        host.RunFrames(1);
        EXPECT_EQ(service.Requests().size(), 0u) << "the first GIF is asked for a tenth of a second later";
        // Only the start of the address is compared, because the test does not fix which GIF the
        // service or the player picks.
        ASSERT_TRUE(RunUntil(host, [&] { return Playing().rfind(service.BaseUrl() + "/media/", 0) == 0; }));
        EXPECT_EQ(Asked(c.path), 1u);
        // Once the first frame is in, the picture is fitted to it.
        ASSERT_TRUE(RunUntil(host, [&] { return player->m_Image->rectTransform()->rect().width > 0; }));
        engine::Object::Destroy(player->gameObject());
        // All modes play through the same "LobbyBG" entry. The old player has to be gone, and the
        // play interval over, before the next one is judged.
        host.RunFor(1.1f);
    }
}

TEST_F(RandomApiGifPlayerTest, TrendingKeepsTheLinkedResultsAndPlaysThemWithoutAskingAgain) {
    const std::vector<std::string> linked = {Media(1), Media(2), Media(4)};
    // Of five results two have no link, so three addresses are kept, in the order of the reply.
    ServeTrending({Media(1), Media(2), "", Media(4), ""});
    RandomApiGifPlayer* player = MakePlayer(true);
    ASSERT_TRUE(RunUntil(host, [&] { return !Playing().empty(); }));
    EXPECT_EQ(player->CachedGifUrls(), linked);
    for (int refresh = 0; refresh < 3; ++refresh) {
        // Without this pause the refresh would fall inside the play interval and be dropped, and
        // the check would only see the previous GIF again.
        host.RunFor(1.1f);
        player->Refresh();
        EXPECT_NE(std::find(linked.begin(), linked.end(), Playing()), linked.end());
    }
    // One request has served the first play and the three refreshes; the later ones drew from the
    // kept list.
    EXPECT_EQ(AskedForTrending(), 1);
}

TEST_F(RandomApiGifPlayerTest, PlaysCloserThanTheIntervalAreDropped) {
    ServeTrending({Media(7)});
    RandomApiGifPlayer* player = MakePlayer(true);
    ASSERT_TRUE(RunUntil(host, [&] { return Playing() == Media(7); }));
    // Comes right after the first GIF began, so it is dropped and Media(7) goes on. The same call
    // succeeds once 1.1 seconds have passed.
    player->PlayGif(Media(8));
    EXPECT_EQ(Playing(), Media(7));
    host.RunFor(1.1f);
    player->PlayGif(Media(8));
    EXPECT_EQ(Playing(), Media(8));
    // A cached list of one link plays that link on every refresh.
    host.RunFor(1.1f);
    player->Refresh();
    EXPECT_EQ(Playing(), Media(7));
}

TEST_F(RandomApiGifPlayerTest, ATrendingReplyWithoutLinksStopsTheAsking) {
    ServeTrending({"", ""});
    RandomApiGifPlayer* player = MakePlayer(true);
    ASSERT_TRUE(RunUntil(host, [&] { return AskedForTrending() == 1; }));
    // The request is counted before its reply has been handled. The extra frames let the empty
    // result reach the player before it is refreshed.
    librarytest::Settle(host);
    for (int refresh = 0; refresh < 3; ++refresh) {
        host.RunFor(1.1f);
        player->Refresh();
    }
    librarytest::Settle(host);
    // An empty list is an answer too: if it were taken for "not asked yet", each of the three
    // refreshes would send another request.
    EXPECT_EQ(AskedForTrending(), 1);
    EXPECT_TRUE(player->CachedGifUrls().empty());
    EXPECT_EQ(Playing(), "");
}

TEST_F(RandomApiGifPlayerTest, LinksThatAreNoWebAddressesAreNotPlayed) {
    ServeTrending({"/etc/passwd", "file:///tmp/a.gif"});
    RandomApiGifPlayer* player = MakePlayer(true);
    // Both links are kept, which shows that the reply has arrived and that the address is judged
    // when a GIF is to be played, not when the list is filled.
    ASSERT_TRUE(RunUntil(host, [&] { return player->CachedGifUrls().size() == 2; }));
    librarytest::Settle(host);
    EXPECT_EQ(Playing(), "");
}

TEST_F(RandomApiGifPlayerTest, WithoutServiceSettingsNothingIsAsked) {
    // Set on top of the fixture's values, which the environment object puts back when the test
    // ends.
    environment.Set("LUMORA_GIF_API_KEY", "");
    environment.Set("LUMORA_GIF_API_URL", "");
    MakePlayer(false);
    MakePlayer(true);
    // Well past the tenth of a second after which a first request would go out, for the random and
    // the trending player alike.
    host.RunFor(0.5f);
    librarytest::Settle(host);
    EXPECT_TRUE(service.Requests().empty());
    EXPECT_EQ(Playing(), "");
}

TEST_F(RandomApiGifPlayerTest, DisablingClearsThePlayer) {
    ServeTrending({Media(3)});
    RandomApiGifPlayer* player = MakePlayer(true);
    // Waits for decoded frames and not just for a path, so that there is something loaded to
    // clear.
    ASSERT_TRUE(RunUntil(host, [&] {
        auto frames = Lkp::iGetPlayer("LobbyBG") ? Lkp::iGetPlayer("LobbyBG")->gifTextures() : nullptr;
        return frames && !frames->empty();
    }));
    player->gameObject()->SetActive(false);
    host.RunFrames(1);
    // The entry itself outlives the disabling. Only its content goes: the state falls back to None
    // and the GIF's bytes are released.
    std::shared_ptr<LoopkitPlayer> cleared = Lkp::iGetPlayer("LobbyBG");
    ASSERT_NE(cleared, nullptr);
    EXPECT_EQ(cleared->State(), LoopkitPlayerComponent::PlayerState::None);
    EXPECT_FALSE(cleared->playerComponent()->GetBytes());
}

}  // namespace
