/*
 * Drives the player components directly, without handles, through loading, decoding, timing and
 * display. A test gives a component a path, address, byte array or recorder frames, attaches
 * callbacks, and pumps host frames until a callback or state shows the result. Callbacks can be
 * attached after Play or SetBytes because reports are delivered from the frame loop, which does
 * not run until the test pumps it. After the awaited event many tests run a few more frames, so
 * that late or repeated reports have a chance to show up. The same fixture also covers the info
 * reader and the scene handler, which are built around these players.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayerFixture.h"
#include "engine/Debug.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RawImage.h"
#include "gif/LoopkitInfo.h"
#include "gif/LoopkitPlayerHandler.h"
#include "gif/LoopkitPlayerImage.h"
#include "gif/LoopkitPlayerRawImage.h"
#include "gif/LoopkitPlayerRenderer.h"
#include "gif/LoopkitPlayerTexture2D.h"
#include "platform/http/Url.h"
#include "testservers/TestHttpServer.h"

namespace {

using engine::Ref;

class LoopkitPlayerTest : public PlayerFixture {
protected:
    // Counts and stores what a player reports. The callbacks hold this, so the object must not
    // move and must outlive the frames its player runs; the looping tests destroy the player at
    // the end of each pass, before its Reports goes out of scope.
    struct Reports {
        int firstFrames = 0, completes = 0;
        std::vector<float> loading;
        LoopkitPlayerComponent::FirstGifFrame first;
        void Follow(LoopkitPlayerComponent& player) {
            player.SetOnFirstFrameCallback([this](const LoopkitPlayerComponent::FirstGifFrame& f) {
                ++firstFrames;
                first = f;
            });
            player.SetLoadingCallback([this](float p) { loading.push_back(p); });
            player.SetOnDecodeCompleteCallback([this](const LoopkitPlayerComponent::DecodedResult&) { ++completes; });
        }
    };
    static constexpr Decoder kDecoders[] = {Decoder::Loopkit_QueuedThread, Decoder::Loopkit_Coroutines,
                                            Decoder::Loopkit_MultiThreaded};
};

// Paths, file addresses, web addresses and bytes play in every decoder mode; the raw image shows
// the first frame, and the loading reports follow the mode.
TEST_F(LoopkitPlayerTest, EverySourcePlaysInEveryDecoderMode) {
    testservers::TestHttpServer server;
    const giftest::Bytes gif = Evenly(5);
    server.Serve("/clip.gif", std::string(gif.begin(), gif.end()), "image/gif");
    // The space in the name tries the plain path and its address form with a character that
    // addresses normally escape.
    const std::string path = WriteGif("clip one.gif", gif);
    // The fourth entry is the server address with its scheme in capitals, so schemes must be
    // matched without regard to case. The empty string is this test's own mark for playing from
    // bytes and is never passed to Play.
    const std::vector<std::string> sources = {path, platform::Url::FileAddress(path), server.Url("/clip.gif"),
                                              "HTTP" + server.Url("/clip.gif").substr(4), ""};
    for (Decoder decoder : kDecoders) {
        for (const std::string& source : sources) {
            SCOPED_TRACE(static_cast<int>(decoder));
            SCOPED_TRACE(source.empty() ? "bytes" : source);
            auto* player = MakePlayer<LoopkitPlayerRawImage>();
            engine::RawImage* shown = player->gameObject()->AddComponent<engine::RawImage>();
            player->ChangeDestination(shown);
            player->decoder = decoder;
            if (source.empty()) player->SetBytes(gif, true);
            else player->Play(source, false);
            Reports reports;
            reports.Follow(*player);
            ASSERT_TRUE(RunUntil([&] { return reports.completes > 0; }, 20));
            // Two more frames let the thread modes repeat their closing 1.0, which the last two
            // entries of the loading list are checked for.
            host.RunFrames(2);
            EXPECT_EQ(reports.firstFrames, 1);
            EXPECT_EQ(reports.first.width, 4);
            EXPECT_EQ(reports.first.totalFrame, 5);
            EXPECT_EQ(reports.first.loopCount, 0);
            EXPECT_EQ(player->gifTextures->size(), 5u);
            EXPECT_EQ(player->State(), PlayerState::Playing);
            EXPECT_TRUE(shown->texture());
            ASSERT_FALSE(reports.loading.empty());
            // The coroutine decoder reports from the frame loop as it finishes each frame, so five
            // frames give exactly five reports. With a thread the number depends on timing, so
            // just a lower bound and the final values are checked.
            if (decoder == Decoder::Loopkit_Coroutines) {
                EXPECT_EQ(reports.loading.size(), 5u) << "once per decoded frame";
            } else {
                EXPECT_GE(reports.loading.size(), 3u);
                EXPECT_FLOAT_EQ(reports.loading.back(), 1.0f) << "1.0 keeps coming after the decode";
                EXPECT_FLOAT_EQ(reports.loading[reports.loading.size() - 2], 1.0f);
            }
            // Ends this pass's playback and its callbacks before reports and the next player come
            // into play.
            engine::Object::DestroyImmediate(player->gameObject());
        }
    }
}

// A path play on a decode thread reads its file in Play's own frame and hands it to the thread at
// once (so the first frame is ready a display frame sooner); callbacks set after Play still get
// every report, which reaches them only from the frame loop.
TEST_F(LoopkitPlayerTest, APathPlayOnADecodeThreadReadsItsFileAtOnce) {
    for (Decoder decoder : {Decoder::Loopkit_QueuedThread, Decoder::Loopkit_MultiThreaded}) {
        SCOPED_TRACE(static_cast<int>(decoder));
        const std::string path = WriteGif("read at once.gif", Evenly(3));
        auto* player = MakePlayer<LoopkitPlayerRawImage>();
        player->decoder = decoder;
        // The file has to be in memory when this returns, since it is deleted before any host
        // frame runs.
        player->Play(path, false);
        EXPECT_EQ(player->State(), PlayerState::Loading);
        // Gone before the first frame runs: only a file read already can still play.
        std::filesystem::remove(path);
        Reports reports;
        // Attached after the read and the hand-off to the thread. Even if the thread is already
        // done, its results wait for the frame loop, so the single first-frame report below is not
        // missed.
        reports.Follow(*player);
        EXPECT_EQ(reports.firstFrames, 0) << "nothing is reported inside Play";
        ASSERT_TRUE(RunUntil([&] { return reports.completes > 0; }, 20));
        host.RunFrames(1);
        EXPECT_EQ(reports.firstFrames, 1);
        EXPECT_EQ(player->gifTextures->size(), 3u);
        EXPECT_EQ(player->State(), PlayerState::Playing);
        engine::Object::DestroyImmediate(player->gameObject());
    }
}

// Every way a load goes wrong ends in None with no first frame; the web never reads local files
// and other schemes are refused.
TEST_F(LoopkitPlayerTest, FailedLoadsEndInNone) {
    testservers::TestHttpServer server;
    const std::string local = WriteGif("local.gif", Evenly(2));
    // A folder with a GIF name exists on disk but cannot be read as a file, which is a different
    // failure from a missing path.
    std::filesystem::create_directories(m_Folder / "folder.gif");
    // Covers a refused connection, an error status, broken and oversized answers, a redirect to a
    // local file, unreadable paths and foreign schemes. The redirect and the jar address point at
    // a GIF that would play, so a player that followed them would deliver frames and fail the
    // test.
    const std::string sources[] = {
        "http://127.0.0.1:" + std::to_string(testservers::TestHttpServer::UnusedPort()) + "/x.gif",
        server.Url("/status/404"),
        server.Url("/truncated"),
        server.Url("/garbage"),
        server.Url("/bytes/67200000"),
        server.Url("/redirect?to=") + platform::Url::EscapeQueryValue(platform::Url::FileAddress(local)),
        (m_Folder / "missing.gif").string(),
        (m_Folder / "folder.gif").string(),
        "ftp://127.0.0.1/x.gif",
        "jar:" + platform::Url::FileAddress(local),
    };
    for (const std::string& source : sources) {
        SCOPED_TRACE(source);
        auto* player = MakePlayer<LoopkitPlayerImage>();
        player->decoder = Decoder::Loopkit_MultiThreaded;
        player->Play(source, false);
        Reports reports;
        reports.Follow(*player);
        // Even a source that is refused outright starts in Loading, because the failure is handled
        // in the frame loop. This also shows that the wait for None below sees a real change of
        // state.
        ASSERT_EQ(player->State(), PlayerState::Loading);
        ASSERT_TRUE(RunUntil([&] { return player->State() == PlayerState::None; }, 30));
        // A result that slipped through after the failure would turn up in these frames.
        host.RunFrames(3);
        EXPECT_EQ(reports.firstFrames, 0);
        EXPECT_EQ(player->State(), PlayerState::None);
        EXPECT_TRUE(player->gifTextures->empty());
        engine::Object::DestroyImmediate(player->gameObject());
    }
    // A slow answer cleared before it comes leaves nothing behind.
    auto* player = MakePlayer<LoopkitPlayerImage>();
    // The player is destroyed while the answer is still outstanding. There is nothing left to
    // query afterwards, so the check is that the following frames run without touching the dead
    // player.
    player->Play(server.Url("/slow/300"), false);
    host.RunFrames(2);
    engine::Object::DestroyImmediate(player->gameObject());
    host.RunFrames(2);
}

// A player cleared, replayed or destroyed while it decodes never gets frames of the old decode.
TEST_F(LoopkitPlayerTest, AClearedDecodeNeverReachesALaterPlay) {
    giftest::Table table;
    giftest::GifTestFile big;
    // The old GIF differs from the later one in both size and length, 64 pixels wide with 80
    // frames against 4 pixels with 3 frames, so a single stray frame shows up in the count or the
    // width.
    big.Header(64, 64, {{0, 0, 0}, {200, 0, 0}});
    for (int k = 0; k < 80; ++k) big.Control(1, 5).Image(0, 0, 64, 64, giftest::Bytes(64 * 64, 1));
    const giftest::Bytes old = big.Trailer().bytes();
    const giftest::Bytes later = Evenly(3);
    for (Decoder decoder : kDecoders) {
        SCOPED_TRACE(static_cast<int>(decoder));
        auto* player = MakePlayer<LoopkitPlayerRawImage>();
        player->decoder = decoder;
        player->SetBytes(old, true);
        // Lets the first decode get under way. The next SetBytes then has to drop it together with
        // whatever it has already queued.
        host.RunFrames(2);
        player->SetBytes(later, true);
        Reports reports;
        reports.Follow(*player);
        ASSERT_TRUE(RunUntil([&] { return reports.completes > 0; }, 30));
        // The new decode is complete, but frames of the old one could still be on their way, so
        // the list is checked a little later.
        host.RunFrames(5);
        ASSERT_EQ(player->gifTextures->size(), 3u);
        for (const auto& frame : *player->gifTextures) EXPECT_EQ(frame->m_Width, 4);

        // The same interruption, now by destroying the player. The frames after it would expose a
        // decoder that still delivers to a dead object.
        player->SetBytes(old, true);
        host.RunFrames(1);
        engine::Object::DestroyImmediate(player->gameObject());
        host.RunFrames(3);
    }
}

// The playback step: frames follow their delays on the player's clock, lateness carries into the
// next deadline but never more than one interval, and short delays play at 0.1 s.
TEST_F(LoopkitPlayerTest, PlaybackKeepsTimeAndRecoversFromStalls) {
    auto* player = MakePlayer<LoopkitPlayerImage>();
    player->decoder = Decoder::Loopkit_Coroutines;
    // GIF delays are in hundredths of a second, so 10 means 0.1 s per frame.
    player->SetBytes(NumberedGif({10, 10, 10, 10}), true);
    Reports reports;
    reports.Follow(*player);
    ASSERT_TRUE(RunUntil([&] { return reports.completes > 0; }, 10));
    std::vector<std::pair<double, int>> shown;
    // Records the player's own clock, which the deadlines are set against, together with the frame
    // number.
    player->SetOnPlayingCallback([&](const std::shared_ptr<GifTexture>& frame) { shown.emplace_back(player->Now(), IndexOf(*frame)); });
    host.RunFor(6.0f);
    // Six seconds at 0.1 s hold 60 steps; one may fall outside the edges of the run.
    ASSERT_GE(shown.size(), 59u);
    for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_EQ(shown[i].second, (shown[i - 1].second + 1) % 4);
    // n recorded frames span n - 1 intervals. If each step came one display frame late, the mean
    // would be 7/60, about 0.117, far outside the tolerance of about 0.0017.
    const double mean = (shown.back().first - shown.front().first) / static_cast<double>(shown.size() - 1);
    EXPECT_NEAR(mean, 0.1, 0.1 / 60) << "no drift: the 60 Hz frames carry their lateness";

    // A stall of two and a half intervals: one frame at once, one more on the next display frame.
    shown.clear();
    // With the carried lateness capped at 0.1 s, the first late step puts the next deadline at
    // about now, so one more frame follows on the next display frame and then the pace is normal.
    // Carrying the full 0.25 s would leave deadlines 0.15 s and then 0.05 s in the past and bring
    // a third frame.
    player->nextFrameTime = player->Now() - 0.25;
    host.RunFrames(1);
    host.RunFrames(1);
    ASSERT_EQ(shown.size(), 2u);
    host.RunFrames(3);
    EXPECT_EQ(shown.size(), 2u) << "then the normal pace";

    // Stop rewinds, Resume goes on from the second frame.
    player->Stop();
    EXPECT_EQ(player->State(), PlayerState::Pause);
    host.RunFrames(10);
    shown.clear();
    player->Resume();
    // One display frame is enough, since the resumed player steps straight away. Stop left it at
    // position 0 and a step advances before it shows, hence frame 1.
    host.RunFrames(1);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].second, 1);

    // Zero would make the interval infinite and a negative speed would make it negative, so both
    // are raised to 0.01.
    for (float speed : {0.0f, -3.0f}) {
        player->playbackSpeed(speed);
        EXPECT_FLOAT_EQ(player->playbackSpeed(), 0.01f);
    }
    player->playbackSpeed(2.0f);
    // Double speed halves 0.1 s to 0.05 s. The deadline already pending has to be within that too,
    // not just the ones set later; the small slack is for rounding.
    const double from = player->nextFrameTime - player->Now();
    EXPECT_LE(from, 0.05 + 1e-6);

    auto* fast = MakePlayer<LoopkitPlayerImage>("Fast");
    EXPECT_FLOAT_EQ(fast->interval(), 0.1f) << "no frames";
    fast->decoder = Decoder::Loopkit_Coroutines;
    // A delay of 1 is 0.01 s, which is replaced by 0.1 s and not merely rounded up to the nearest
    // display frame.
    fast->SetBytes(NumberedGif({1, 1}), true);
    ASSERT_TRUE(RunUntil([&] { return fast->gifTextures->size() == 2; }, 10));
    EXPECT_FLOAT_EQ(fast->interval(), 0.1f) << "0.01 s plays at 0.1 s";
}

// Recorder frames: frame 0 at once, the rest one per display frame, cropped from the middle with
// the origin rounded down; a frame destroyed before its import is skipped with a warning.
TEST_F(LoopkitPlayerTest, RecorderFramesImportOnePerFrame) {
    std::vector<Ref<engine::RenderTexture>> frames;
    for (int k = 0; k < 4; ++k) {
        Ref<engine::RenderTexture> texture = engine::New<engine::RenderTexture>(11, 8, 0);
        texture->Create();
        auto pixels = texture->Pixels();
        // Each pixel encodes its origin: red is the frame number times 20, green is x times 10 and
        // blue is y times 10. The largest value is 100, so nothing overflows a byte, and one pixel
        // of the result tells which frame and position it was taken from.
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 11; ++x)
                pixels[static_cast<std::size_t>(y) * 11 + x] = {static_cast<std::uint8_t>(k * 20),
                                                                 static_cast<std::uint8_t>(x * 10),
                                                                 static_cast<std::uint8_t>(y * 10), 255};
        texture->MarkChanged();
        frames.push_back(texture);
    }
    auto* player = MakePlayer<LoopkitPlayerTexture2D>();
    std::vector<std::string> order;
    player->Play(frames, 10, true, 4, 3, true);
    EXPECT_EQ(player->gifTextures->size(), 1u);
    EXPECT_EQ(player->State(), PlayerState::Playing);
    // Destroyed after Play has accepted the list, so the player meets the dead texture when its
    // turn comes and not while it checks its input.
    engine::Object::DestroyImmediate(frames[2].Get());
    engine::Texture2D* received = nullptr;
    // Frame 0 is already imported at this point, yet its loading and first-frame reports still
    // reach the callbacks set here, because they are sent from the frame loop.
    player->OnTexture2DCallback = [&](engine::Texture2D* texture) { received = texture; };
    player->SetOnFirstFrameCallback([&](const LoopkitPlayerComponent::FirstGifFrame&) { order.push_back("first"); });
    player->SetLoadingCallback([&](float p) { order.push_back("loading " + std::to_string(static_cast<int>(p * 100))); });
    player->SetOnDecodeCompleteCallback([&](const LoopkitPlayerComponent::DecodedResult&) { order.push_back("complete"); });
    engine::LogCapture log;
    host.RunFrames(4);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "destroyed before it was imported"));
    EXPECT_EQ(player->totalFrame, 3);
    ASSERT_EQ(player->gifTextures->size(), 3u);
    // The skipped frame lowers the total when its import comes up.
    EXPECT_EQ(order, (std::vector<std::string>{"loading 25", "first", "loading 50", "loading 100"}));
    ASSERT_TRUE(received);
    EXPECT_EQ(received->width(), 4);
    EXPECT_EQ(received->height(), 3);
    // Origin ((11 - 4) / 2, (8 - 3) / 2) = (3, 2).
    const auto colors = (*player->gifTextures)[2]->GetColors();
    ASSERT_TRUE(colors);
    EXPECT_EQ((*colors)[0].r, 60) << "frame 3, frame 2 was skipped";
    EXPECT_EQ((*colors)[0].g, 30);
    EXPECT_EQ((*colors)[0].b, 20);
    EXPECT_EQ(player->width, 4);
}

// Extra destinations mirror the frame on show; destroyed ones drop out without stopping the
// rest, and a new main destination leaves the old one empty.
TEST_F(LoopkitPlayerTest, DestinationsFollowTheFrameOnShow) {
    auto* player = MakePlayer<LoopkitPlayerRenderer>();
    engine::SpriteRenderer* own = player->gameObject()->AddComponent<engine::SpriteRenderer>();
    auto* first = engine::New<engine::GameObject>("A")->AddComponent<engine::SpriteRenderer>();
    auto* second = engine::New<engine::GameObject>("B")->AddComponent<engine::SpriteRenderer>();
    player->ChangeDestination(own);
    player->AddExtraDestination(first);
    // Added a second time on purpose: three calls leave two entries, so a target is kept once.
    player->AddExtraDestination(first);
    player->AddExtraDestination(second);
    EXPECT_EQ(player->m_ExtraRenderers.size(), 2u);
    player->decoder = Decoder::Loopkit_Coroutines;
    player->SetBytes(Evenly(3), true);
    // The frame count alone is not enough, as the extra target gets its sprite when a frame is put
    // on show.
    ASSERT_TRUE(RunUntil([&] { return player->gifTextures->size() == 3 && second->sprite(); }, 10));
    EXPECT_EQ(second->sprite(), own->sprite()) << "one shared sprite";
    // The destroyed target was added before second, so an update that stopped at the dead entry
    // would leave second on an old frame.
    engine::Object::DestroyImmediate(first->gameObject());
    const int before = player->spriteIndex;
    ASSERT_TRUE(RunUntil([&] { return player->spriteIndex != before; }, 5));
    EXPECT_EQ(player->m_ExtraRenderers.size(), 1u);
    // The list is in file order here, so the position and the frame number agree and can be
    // compared directly.
    EXPECT_EQ(IndexOf(second->sprite()->texture()), player->spriteIndex);

    auto* elsewhere = engine::New<engine::GameObject>("C")->AddComponent<engine::SpriteRenderer>();
    player->ChangeDestination(elsewhere);
    EXPECT_EQ(own->sprite(), nullptr);
    player->RemoveFromExtraDestination(second);
    EXPECT_TRUE(player->m_ExtraRenderers.empty());
}

// The info reader reports and removes itself, also when the load or the decode fails.
TEST_F(LoopkitPlayerTest, TheInfoReaderEndsWhateverHappens) {
    const std::string good = WriteGif("good.gif", Evenly(6));
    const std::string bad = WriteGif("bad.gif", giftest::Bytes{'n', 'o', 't', ' ', 'g', 'i', 'f'});
    // The two forms fail differently. The first-frame form stays silent when the file is missing
    // or broken, while the summary form still calls back once, with an empty optional.
    struct Case {
        std::string path;
        bool summaryForm;
        bool answered, hasSummary;
    };
    const Case cases[] = {
        {good, false, true, false}, {good, true, true, true},  {bad, false, false, false},
        {bad, true, true, false},   {(m_Folder / "none.gif").string(), true, true, false},
        {(m_Folder / "none.gif").string(), false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + (c.summaryForm ? " summary" : " first frame"));
        auto* info = MakePlayer<LoopkitInfo>("[GifInfo]");
        // This reference turns false when the object is destroyed, which is how the test sees the
        // reader remove itself. The raw info pointer must not be used after that.
        Ref<engine::GameObject> object = info->gameObject();
        int answers = 0;
        std::optional<LoopkitDecoder::GifInfo> summary;
        int frameWidth = 0, frames = 0;
        if (c.summaryForm) {
            // The parameter type of the lambda selects the summary form of GetInfo; the other
            // branch selects the first-frame form in the same way.
            info->GetInfo(c.path, [&](const std::optional<LoopkitDecoder::GifInfo>& s) {
                ++answers;
                summary = s;
            });
        } else {
            info->GetInfo(c.path, [&](const LoopkitPlayerComponent::FirstGifFrame& f) {
                ++answers;
                frameWidth = f.width;
                frames = f.totalFrame;
            });
        }
        // Waits for the removal and not for an answer, since two of the six cases never give one.
        ASSERT_TRUE(RunUntil([&] { return !object; }, 10));
        EXPECT_EQ(answers, c.answered ? 1 : 0);
        EXPECT_EQ(summary.has_value(), c.hasSummary);
        if (c.hasSummary) {
            EXPECT_EQ(summary->m_TotalFrame, 6);
        }
        if (c.answered && !c.summaryForm) {
            EXPECT_EQ(frameWidth, 4);
            EXPECT_EQ(frames, 6);
        }
    }
}

TEST_F(LoopkitPlayerTest, TheSceneHandlerPlaysItsFileAndSizesThePicture) {
    WriteGif("Logo.GIF", Evenly(2));
    // The two names differ just in the case of the extension, so this needs a file system that
    // tells them apart; otherwise the second write would replace the first. The frame counts, 2
    // and 3, show which file was played.
    WriteGif("Logo.gif", Evenly(3));
    struct Case {
        std::string fileName;
        std::size_t frames;
    };
    // A name that already ends in .GIF is used as it stands, while a bare "Logo" gets .gif added.
    for (const Case& c : {Case{"Logo.GIF", 2}, Case{"Logo", 3}}) {
        SCOPED_TRACE(c.fileName);
        auto object = engine::New<engine::GameObject>("Handler", std::make_unique<engine::RectTransform>());
        engine::RawImage* raw = object->AddComponent<engine::RawImage>();
        auto* player = object->AddComponent<LoopkitPlayerRawImage>();
        player->decoder = Decoder::Loopkit_Coroutines;
        auto* handler = object->AddComponent<LoopkitPlayerHandler>();
        // Leaves the explicit Play below as the one start, after the directory and file name have
        // been set.
        handler->m_AutoPlayOnEnable = false;
        handler->m_LocalDirectory = FilePathName::AppPath::PersistentDataPath;
        handler->m_FileName = c.fileName;
        handler->Play();
        ASSERT_TRUE(RunUntil([&] { return player->gifTextures->size() == c.frames; }, 10));
        EXPECT_EQ(raw->rectTransform()->sizeDelta().x, 4);
        engine::Object::DestroyImmediate(object.Get());
    }
    // With a display handler that clears its control first, the player's texture survives the sizing.
    auto object = engine::New<engine::GameObject>("Fitted", std::make_unique<engine::RectTransform>());
    engine::RawImage* raw = object->AddComponent<engine::RawImage>();
    auto* fit = object->AddComponent<DImageDisplayHandler>();
    fit->m_BoundingType = DImageDisplayHandler::BoundingType::WidthAndHeight;
    fit->m_Size = {40, 20};
    // The case depends on this default: without clearing, the texture would survive trivially.
    ASSERT_TRUE(fit->m_AutoClearTexture);
    auto* player = object->AddComponent<LoopkitPlayerRawImage>();
    player->decoder = Decoder::Loopkit_Coroutines;
    auto* handler = object->AddComponent<LoopkitPlayerHandler>();
    handler->m_AutoPlayOnEnable = false;
    handler->m_LocalDirectory = FilePathName::AppPath::PersistentDataPath;
    handler->m_FileName = "Logo";
    handler->Play();
    ASSERT_TRUE(RunUntil([&] { return player->gifTextures->size() == 3; }, 10));
    // Sizing and the clearing that goes with it have to be over before the texture is checked. It
    // must then be the player's own display texture, not merely some texture.
    host.RunFrames(2);
    EXPECT_TRUE(raw->texture());
    EXPECT_EQ(raw->texture(), player->_displayTexture2D.Get());
    EXPECT_EQ(raw->rectTransform()->sizeDelta().y, 20);
    engine::LogCapture log;
    // Has neither a file name nor a player beside it, so Play has to stop at the warning without
    // reaching for a player.
    auto* unnamed = MakePlayer<LoopkitPlayerHandler>();
    unnamed->Play();
    EXPECT_TRUE(log.Contains("Invalid GIF path! Missing filename or URL?"));
}

}  // namespace
