/*
 * Runs player handles, the by-name facade and the recorder inside a small engine host and checks
 * which GIF frames end up on show. The tests start a play, pump host frames until it has loaded,
 * then read the component behind the handle. There spriteIndex is a position in the texture list,
 * while IndexOf gives the number of the frame found at it, so a changed order can be told from a
 * changed position. Handle and component are separate objects, and much of the checking is about
 * which handle still steers which component. Three tests share Lkp::Instance() and use different
 * names in it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayerFixture.h"
#include "RecorderScene.h"
#include "engine/Debug.h"
#include "gif/Lkp.h"
#include "gif/LoopkitExtend.h"
#include "gif/LoopkitPlayer.h"
#include "gif/LoopkitPlayerImage.h"
#include "gif/LoopkitPlayerRawImage.h"

namespace {

using engine::Ref;

// Adds two helpers to the shared fixture: PlayOnImage returns once the expected number of frames
// is loaded, and Shown turns the following playback into a list of frame numbers that a test can
// compare.
class LoopkitPlayerHandleTest : public PlayerFixture {
protected:
    // A handle playing an evenly timed GIF on a new image, decoded step by step.
    engine::Image* PlayOnImage(LoopkitPlayer& handle, int frames, const std::string& name = "clip.gif") {
        engine::Image* image = engine::New<engine::GameObject>("Image")->AddComponent<engine::Image>();
        handle.Play(WriteGif(name, Evenly(frames)), image);
        // A failed wait is recorded with EXPECT because ASSERT returns without a value, which does
        // not compile in a function that returns an image. The caller therefore carries on even
        // after a failed load.
        EXPECT_TRUE(RunUntil([&] { return handle.gifTextures()->size() == static_cast<std::size_t>(frames); }, 10));
        return image;
    }
    // The frames put on show by the next count playback steps (a step moves the deadline).
    std::vector<int> Shown(LoopkitPlayer& handle, int count) {
        std::vector<int> shown;
        LoopkitPlayerComponent& player = *handle.playerComponent();
        double deadline = player.nextFrameTime;
        // Gives up after 20 host frames per wanted step, so a paused or stuck player yields a list
        // that is too short instead of an endless loop. At most one step is noted per host frame.
        for (int guard = 0; static_cast<int>(shown.size()) < count && guard < count * 20; ++guard) {
            host.RunFrames(1);
            if (player.nextFrameTime == deadline) continue;
            deadline = player.nextFrameTime;
            // The list is looked up again at each step because its order can change during
            // playback, as ping-pong does at a wrap.
            shown.push_back(IndexOf(*(*handle.gifTextures())[static_cast<std::size_t>(player.spriteIndex)]));
        }
        return shown;
    }
};

// Play order is changed by reordering the texture list or limiting the range, while spriteIndex
// keeps counting upwards.
TEST_F(LoopkitPlayerHandleTest, ReversePingPongAndIntervalsShapeThePlayOrder) {
    LoopkitPlayer handle;
    PlayOnImage(handle, 10);
    Shown(handle, 3);
    const int on = handle.playerComponent()->spriteIndex;
    const int shownIndex = IndexOf(*(*handle.gifTextures())[static_cast<std::size_t>(on)]);
    // Reverse returns the new position of the frame on show. With on = 3 in ten frames, that frame
    // moves to position 6, and positions 7 and 8 then hold the two frames before it. Adding 9 or 8
    // modulo 10 steps back by one or two without going negative.
    EXPECT_EQ(handle.Reverse(), 9 - on);
    EXPECT_EQ(IndexOf(*(*handle.gifTextures())[static_cast<std::size_t>(9 - on)]), shownIndex) << "the frame on show stays";
    EXPECT_EQ(Shown(handle, 2), (std::vector<int>{(shownIndex + 9) % 10, (shownIndex + 8) % 10}));
    handle.Reverse();
    EXPECT_TRUE(!handle.isReversed);
    EXPECT_EQ(IndexOf(*handle.gifTextures()->front()), 0) << "twice restores the order";

    LoopkitPlayer pingPong;
    PlayOnImage(pingPong, 4, "four.gif");
    pingPong.Stop();
    // Must come after Stop, which rewinds the position, and before Resume, which lets the next
    // step run.
    pingPong.playerComponent()->spriteIndex = 3;  // the next step wraps
    pingPong.Resume();
    pingPong.PingPong();
    // Each wrap flips the list and restarts at position 0, so the end frames come twice in a row:
    // 3, 2, 1, 0 from the flipped list, then 0, 1, 2, 3 from the restored one, then 3 again.
    EXPECT_EQ(Shown(pingPong, 9), (std::vector<int>{3, 2, 1, 0, 0, 1, 2, 3, 3}));
    // A path play drops both flags and the ping-pong callback; frames load in file order.
    pingPong.Reverse();
    pingPong.Play(WriteGif("again.gif", Evenly(4)), static_cast<engine::Image*>(pingPong.playerComponent()->GetComponent<engine::Image>()));
    EXPECT_FALSE(pingPong.isPingPong);
    EXPECT_FALSE(pingPong.isReversed);
    ASSERT_TRUE(RunUntil([&] { return pingPong.gifTextures()->size() == 4; }, 10));
    // Where playback stands after loading is not fixed, so the numbers are compared with their
    // predecessors and not with a fixed list.
    const std::vector<int> forward = Shown(pingPong, 6);
    for (std::size_t i = 1; i < forward.size(); ++i) EXPECT_EQ(forward[i], (forward[i - 1] + 1) % 4);

    struct Interval {
        int start, end;
        std::vector<int> loop;
    };
    // The end is exclusive: 2 to 5 loops over 2, 3, 4. With the end before the start, 5 to 2,
    // playback stays on frame 2.
    for (const Interval& c : {Interval{2, 5, {2, 3, 4, 2, 3, 4}}, Interval{5, 2, {2, 2, 2}}}) {
        SCOPED_TRACE(c.start);
        LoopkitPlayer interval;
        PlayOnImage(interval, 8, "eight.gif");
        LoopkitExtend::PlayInterval(&interval, c.start, c.end);
        // Twelve steps leave room for the frames that may still play before the interval is
        // reached, plus the six that the longer expected loop needs.
        std::vector<int> shown = Shown(interval, 12);
        // Once playback reaches the interval it stays there.
        shown.erase(shown.begin(), std::find(shown.begin(), shown.end(), c.loop.front()));
        // Also pads a run that is too short with zeros. Frame 0 is in neither expected loop, so
        // such a run fails the comparison.
        shown.resize(c.loop.size());
        EXPECT_EQ(shown, c.loop);
    }
}

// Calls on a handle without a component must be harmless: setters warn, and getters answer with
// None, 0, null or an empty string.
TEST_F(LoopkitPlayerHandleTest, AnUnboundHandleOrAnotherKindOfTargetWarns) {
    engine::LogCapture log;
    LoopkitPlayer unbound;
    unbound.SetOnFirstFrameCallback({});
    unbound.PingPong();
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "Gif player not exist, please set callback after the player is set!"));
    EXPECT_EQ(unbound.State(), LoopkitPlayerComponent::PlayerState::None);
    EXPECT_EQ(unbound.width(), 0);
    EXPECT_EQ(unbound.gifTextures(), nullptr);
    EXPECT_EQ(unbound.loadPath(), "");

    LoopkitPlayer handle;
    engine::Image* image = PlayOnImage(handle, 2);
    auto* raw = engine::New<engine::GameObject>("Raw")->AddComponent<engine::RawImage>();
    auto* renderer = engine::New<engine::GameObject>("Sprite")->AddComponent<engine::SpriteRenderer>();
    // Drops the earlier warnings so that the line count below covers the three mismatched calls
    // alone. They give two warnings, so one of the calls is silent.
    log.Clear();
    handle.ChangeDestination(raw);
    handle.AddExtraDestination(renderer);
    handle.RemoveFromExtraDestination(raw);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "The display destination type should be a RawImage as this gif "
                                                       "player component originately start with RawImage."));
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "In order to share the texture among multiple Renderer targets, "
                                                       "you should play Gif on a Renderer destination."));
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(static_cast<LoopkitPlayerImage*>(handle.playerComponent())->destinationImage.Get(), image);

    // Settings given before any play apply at the next one.
    LoopkitPlayer later;
    // The handle has no component yet, so it has to keep these values itself and pass them on when
    // the play creates one.
    later.SetDecodeSettings(LoopkitPlayer::Decoder::Loopkit_MultiThreaded, LoopkitPlayer::DecodeMode::Advanced, 1);
    PlayOnImage(later, 1, "one.gif");
    EXPECT_EQ(later.playerComponent()->decoder, LoopkitPlayer::Decoder::Loopkit_MultiThreaded);
    EXPECT_EQ(later.playerComponent()->targetDecodeFrameNum, 1);
}

// The facade keeps recorders and players by name; unknown names warn with the operation's name.
TEST_F(LoopkitPlayerHandleTest, TheFacadeFindsByNameAndWarnsOtherwise) {
    engine::LogCapture log;
    Lkp& lkp = Lkp::Instance();
    EXPECT_EQ(lkp.gameObject()->Name(), "[Lkp]");
    struct Lookup {
        std::function<void()> call;
        const char* warning;
    };
    // Each row pairs a call with the text it must log. The casts on nullptr pick the PlayGif
    // overload, which a bare nullptr would leave ambiguous.
    const Lookup lookups[] = {
        {[&] { lkp.GetRecorder("x"); }, "GetRecorder - Recorder not found: x"},
        {[&] { lkp.PauseRecord("x"); }, "PauseRecord - Recorder not found: x"},
        {[&] { lkp.StopAndSaveRecord("x"); }, "StopAndSaveRecord - Recorder not found: x"},
        {[&] { lkp.ClearRecorder("x"); }, "ClearRecorder - Recorder not found: x"},
        {[&] { lkp.GetPlayer("y"); }, "GetPlayer - Player not found: y"},
        {[&] { lkp.SetPlayerOnFirstFrame("y", {}); }, "SetPlayerOnFirstFrame - Player not found: y"},
        {[&] { lkp.ClearPlayer("y"); }, "ClearPlayer - Player not found: y"},
        {[&] { lkp.PlayGif(std::string(), static_cast<engine::Image*>(nullptr), "z"); }, "Gif path is null or empty!"},
        {[&] { lkp.PlayGif(static_cast<LoopkitRecorder*>(nullptr), static_cast<engine::Image*>(nullptr), "z"); },
         "GIF recorder not found!"},
        {[&] { Lkp::GetGifInfo(std::span<const std::uint8_t>()); }, "GIF file data set error."},
    };
    for (const Lookup& l : lookups) {
        // Without this, text logged by an earlier row could satisfy a later one.
        log.Clear();
        l.call();
        EXPECT_TRUE(log.Contains(l.warning)) << l.warning;
    }

    // Two plays of one name on one control: the control's player replays; the first onLoading
    // hears 1.0 once although the thread hand-off repeats it.
    engine::RawImage* raw = engine::New<engine::GameObject>("Raw")->AddComponent<engine::RawImage>();
    const std::string path = WriteGif("named.gif", Evenly(3));
    std::vector<float> loading;
    lkp.PlayGif(path, raw, "named", [&](float p) { loading.push_back(p); });
    // Holding the shared pointer keeps the first handle alive, so the later inequality cannot be
    // upset by a new handle allocated at the same address.
    std::shared_ptr<LoopkitPlayer> first = lkp.GetPlayer("named");
    ASSERT_TRUE(RunUntil([&] { return !loading.empty() && loading.back() >= 1.0f; }, 10));
    // Gives the repeated 1.0 reports time to arrive before they are counted.
    host.RunFrames(5);
    EXPECT_EQ(std::count(loading.begin(), loading.end(), 1.0f), 1);
    lkp.PlayGif(path, raw, "named");
    // The second play makes a new handle but reuses the component on the control, so there is
    // still one component.
    EXPECT_NE(lkp.GetPlayer("named"), first);
    EXPECT_EQ(raw->GetComponents<LoopkitPlayerRawImage>().size(), 1u);
    lkp.ClearPlayer("named");
    // Clearing empties the player but leaves the name in place, so a lookup still returns a
    // handle, now in state None.
    ASSERT_TRUE(lkp.GetPlayer("named"));
    EXPECT_EQ(lkp.GetPlayer("named")->State(), LoopkitPlayerComponent::PlayerState::None);

    // The synchronous summary.
    const std::optional<LoopkitDecoder::GifInfo> info = Lkp::GetGifInfo(path);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->m_TotalFrame, 3);
    EXPECT_EQ(info->m_ByteLength, 0);
    EXPECT_FALSE(Lkp::GetGifInfo((m_Folder / "none.gif").string()));
}

// Recording by name: one recorder per camera, a name moves to a new camera's recorder, the
// recorder's frames play under a player name, and the delayed clear waits for both the save and
// the import.
TEST_F(LoopkitPlayerHandleTest, TheFacadeRecordsPlaysAndClearsByName) {
    giftest::RecorderScene scene(90, 160);
    host.RunFrames(1);
    Lkp& lkp = Lkp::Instance();
    lkp.SetRecordSettings(false, 16, 16, 1, 10, 0, 10);
    std::vector<std::string> saved;
    lkp.StartRecord(scene.camera.Get(), "rec", {}, {}, {}, {}, [&](int, const std::string& p) { saved.push_back(p); }, false);
    LoopkitRecorder* recorder = lkp.GetRecorder("rec");
    ASSERT_TRUE(recorder);
    engine::LogCapture log;
    // The camera is already taken by "rec", so this start warns and must not replace the recorder
    // stored under that name.
    lkp.StartRecord(scene.camera.Get(), "other");
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "The target camera already has a recorder attached!"));
    EXPECT_EQ(lkp.GetRecorder("rec"), recorder);
    host.RunFrames(20);
    EXPECT_EQ(recorder->State(), LoopkitRecorder::RecorderState::Recording);
    EXPECT_GE(recorder->Frames().size(), 3u);

    engine::RawImage* raw = engine::New<engine::GameObject>("Raw")->AddComponent<engine::RawImage>();
    lkp.StopRecord("rec");
    lkp.PlayGif(recorder, raw, "rec");
    std::vector<std::string> cleared;
    // Asked for while the import is still running and the save has not begun, so that both
    // conditions are open. The import is finished first and the recorder is checked, and then the
    // save is started as the last thing the clear waits for.
    lkp.ClearRecorder_Delay("rec", "rec", [&](const std::string& name) { cleared.push_back(name); });
    ASSERT_TRUE(RunUntil([&] { return lkp.GetPlayer("rec")->playerComponent()->IsLoadingComplete(); }, 10));
    host.RunFrames(2);
    EXPECT_TRUE(recorder->recorderCom) << "not before the save";
    lkp.SaveRecord("rec", "named");
    ASSERT_TRUE(RunUntil([&] { return !cleared.empty(); }, 30));
    EXPECT_EQ(saved, std::vector<std::string>{(m_Folder / "named.gif").string()});
    EXPECT_EQ(cleared, std::vector<std::string>{"rec"});
    // Reading through the raw pointer is valid because the clear removes the recorder's component
    // and not the recorder object itself.
    EXPECT_FALSE(recorder->recorderCom);
    EXPECT_EQ(lkp.GetRecorder("rec"), recorder) << "the entry stays";
    EXPECT_EQ(lkp.GetPlayer("rec")->State(), LoopkitPlayerComponent::PlayerState::Playing);
}


// A caller keeps the handle it got by name while the name is played again. On the same control the
// old handle no longer steers the new play; on another control it still steers the first one,
// which keeps playing. Under ASan a freed handle would fail here.
TEST_F(LoopkitPlayerHandleTest, AHeldHandleStaysSoundWhenItsNameIsPlayedAgain) {
    Lkp& lkp = Lkp::Instance();
    const std::string path = WriteGif("held.gif", Evenly(3));
    // Looks the name up on each poll, so after a replay it follows the new handle and not the kept
    // one.
    const auto playing = [&](const std::string& name) {
        return RunUntil([&] { return lkp.GetPlayer(name)->State() == LoopkitPlayerComponent::PlayerState::Playing; }, 10);
    };
    // Plays the name on from, keeps its handle, then plays the name again on to; the kept handle.
    const auto replayed = [&](const std::string& name, engine::RawImage* from, engine::RawImage* to) {
        lkp.PlayGif(path, from, name);
        std::shared_ptr<LoopkitPlayer> kept = lkp.GetPlayer(name);
        // Waits until the first play really runs, so that the second one replaces a playing player
        // and not one still loading.
        EXPECT_TRUE(playing(name));
        lkp.PlayGif(path, to, name);
        EXPECT_TRUE(playing(name));
        return kept;
    };

    engine::RawImage* raw = engine::New<engine::GameObject>("Raw")->AddComponent<engine::RawImage>();
    engine::RawImage* extra = engine::New<engine::GameObject>("Extra")->AddComponent<engine::RawImage>();
    const std::shared_ptr<LoopkitPlayer> held = replayed("same", raw, raw);
    auto* component = raw->gameObject()->GetComponent<LoopkitPlayerRawImage>();
    engine::LogCapture log;
    // Any of these three calls would leave a mark on the new play if the old handle still reached
    // the component: an extra destination, a pause or a cleared player.
    held->AddExtraDestination(extra);
    held->Pause();
    held->Clear();
    EXPECT_TRUE(component->m_ExtraRawImages.empty());
    EXPECT_EQ(held->playerComponent(), nullptr);
    EXPECT_EQ(held->State(), LoopkitPlayerComponent::PlayerState::None);
    EXPECT_EQ(lkp.GetPlayer("same")->State(), LoopkitPlayerComponent::PlayerState::Playing) << "the new play runs on";
    held->SetOnPlayingCallback([](const std::shared_ptr<GifTexture>&) {});
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "Gif player not exist, please set callback after the player is set!"));
    // The counterpart to the empty list above: the same call through the current handle does
    // arrive, so the list was empty because the old handle was cut off.
    lkp.GetPlayer("same")->AddExtraDestination(extra);
    EXPECT_EQ(component->m_ExtraRawImages.size(), 1u) << "the current handle still reaches the player";

    engine::RawImage* first = engine::New<engine::GameObject>("First")->AddComponent<engine::RawImage>();
    engine::RawImage* second = engine::New<engine::GameObject>("Second")->AddComponent<engine::RawImage>();
    // Two controls mean two components, so both handles stay bound and pausing one must leave the
    // other playing.
    const std::shared_ptr<LoopkitPlayer> firstHandle = replayed("moved", first, second);
    EXPECT_EQ(firstHandle->playerComponent(), first->gameObject()->GetComponent<LoopkitPlayerRawImage>());
    firstHandle->Pause();
    EXPECT_EQ(firstHandle->State(), LoopkitPlayerComponent::PlayerState::Pause);
    EXPECT_EQ(lkp.GetPlayer("moved")->State(), LoopkitPlayerComponent::PlayerState::Playing);
}

}  // namespace
