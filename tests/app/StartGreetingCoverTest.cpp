/*
 * Follows the greeting cover from its creation to its destruction on the engine's clock. MakeCover
 * records when the ready callback runs. The tests then set the two readiness flags and call
 * CheckReadyToStart, or let the countdown run out. Leaving means the callback first, then the wipe
 * of the background, then the fade of the texts, and finally the end of the object.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "AppShellFixture.h"
#include "app/cover/StartGreetingCover.h"
#include "app/cover/StartGreetingCoverBuild.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "ui/DTopCanvas.h"

namespace {

// Frames of 50 ms: the cover's times are tenths of seconds.
class StartGreetingCoverTest : public AppShellFixture {
protected:
    StartGreetingCoverTest() : AppShellFixture(0.05f) {}

    // A countdown of 0 means no forced start: the first case below waits 10.5 s for its second
    // flag.
    StartGreetingCover* MakeCover(float countdown, float minAnimationDelay = 0) {
        auto canvas = engine::New<engine::GameObject>("Canvas", std::make_unique<engine::RectTransform>());
        canvas->AddComponent<engine::Canvas>();
        CoverStyle style;
        style.forceStartByCountdown = countdown;
        style.minAnimationDelay = minAnimationDelay;
        StartGreetingCover* cover = BuildStartGreetingCover(canvas->transform(), style, "Lumora", "", "Drovane");
        // Counting the calls, and not just noting one, lets a test notice a cover that reports
        // ready twice.
        cover->SetOnReadyCallback([this] {
            ++ready;
            readyAt = engine::Time::time();
        });
        return cover;
    }
    int ready = 0;
    float readyAt = -1;
};

// Seconds at which flags arrive (negative: never) and what the cover does about them.
struct FlagCase {
    const char* name;
    float countdown;
    float labelsAt;
    float deviceAt;
    // Counted from the cover's creation. With both flags it is the later one, so 3 and 1 give 3. A
    // countdown that ends sooner wins, and one flag alone does not count, so 1 and never with a
    // countdown of 5 give 5.
    float expectedReadyAt;
};

TEST_F(StartGreetingCoverTest, LeavesOnceAtTheFirstCompletePairOfFlagsOrAtTheCountdown) {
    const FlagCase cases[] = {
        {"labels first, device 10 s later", 0, 0.5f, 10.5f, 10.5f},
        {"device first", 0, 3, 1, 3},
        {"countdown alone", 5, -1, -1, 5},
        {"flags before the countdown", 5, 2, 2, 2},
        {"one flag, then the countdown", 5, 1, -1, 5},
    };
    for (const FlagCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture and one running clock, so the counters are reset and times
        // are taken relative to `start`.
        ready = 0;
        readyAt = -1;
        const float start = engine::Time::time();
        engine::Ref<StartGreetingCover> cover(MakeCover(c.countdown));
        EXPECT_EQ(StartGreetingCover::Instance(), cover.Get());
        // Flags once set are set again every frame, as repeated readiness signals would be.
        const float end = std::max(c.expectedReadyAt + 3.2f, c.countdown + 0.2f);
        // Runs on past the cover's end. With flags at 2 s and a countdown of 5 s the loop lasts
        // 5.2 s, so a second callback from the countdown would show in `ready`.
        while (engine::Time::time() - start < end) {
            host->RunFrames(1);
            const float t = engine::Time::time() - start;
            if (!cover) continue;
            if (c.labelsAt >= 0 && t >= c.labelsAt) cover->localeReady = true;
            if (c.deviceAt >= 0 && t >= c.deviceAt) cover->deviceComponentReady = true;
            if ((c.labelsAt >= 0 && t >= c.labelsAt) || (c.deviceAt >= 0 && t >= c.deviceAt)) cover->CheckReadyToStart();
        }
        EXPECT_EQ(ready, 1);
        // The tolerance is a little more than one 50 ms frame, because a flag is only noticed at
        // the first frame at or after its time.
        EXPECT_NEAR(readyAt - start, c.expectedReadyAt, 0.06f);
        EXPECT_FALSE(cover) << "gone 3 s after leaving";
        EXPECT_FALSE(DDialogManager::HasDialogGO());
    }
}

TEST_F(StartGreetingCoverTest, TheFadeWaitsForTheMinimumAnimationTime) {
    host->RunFor(0.5f);
    // The steps below run up to fixed clock times, the first being 1 s, so the clock must not have
    // passed that yet.
    ASSERT_LT(engine::Time::time(), 1);
    // The delay of 3 s counts on the engine's clock, not from the cover's creation. Created at 0.5
    // s or later, a cover counting from there would still be whole at 3.3 s, yet the wipe is
    // expected to have begun by then. The texts follow from 4 s and the object goes at about 6 s.
    engine::Ref<StartGreetingCover> cover(MakeCover(0, 3));
    host->RunFor(1 - engine::Time::time());
    cover->localeReady = cover->deviceComponentReady = true;
    cover->CheckReadyToStart();
    EXPECT_EQ(ready, 1) << "the ready callback runs at once";
    EXPECT_TRUE(cover->hasEntered);
    host->RunFor(2.9f - engine::Time::time());
    EXPECT_FLOAT_EQ(cover->img_CoverBG->fillAmount(), 1) << "no wipe before 3 s";
    host->RunFor(3.3f - engine::Time::time());
    EXPECT_LT(cover->img_CoverBG->fillAmount(), 1);
    host->RunFor(3.9f - engine::Time::time());
    EXPECT_FLOAT_EQ(cover->text_AppTitle->color().a, 1) << "the texts fade from 4 s";
    host->RunFor(5 - engine::Time::time());
    EXPECT_LT(cover->text_AppTitle->color().a, 1);
    EXPECT_FLOAT_EQ(cover->text_Studio->color().a, cover->text_AppTitle->color().a);
    host->RunFor(5.85f - engine::Time::time());
    EXPECT_TRUE(cover);
    host->RunFor(6.15f - engine::Time::time());
    EXPECT_FALSE(cover);
}

TEST_F(StartGreetingCoverTest, CountsAsAnOpenObjectButNotAsADialogAndKeepsTextsItIsNotGiven) {
    StartGreetingCover* cover = MakeCover(0);
    EXPECT_TRUE(DDialogManager::HasDialogGO());
    EXPECT_FALSE(DDialogManager::HasDDialog());
    EXPECT_FALSE(DDialogManager::LockFramerate());
    EXPECT_EQ(cover->text_AppTitle->text(), "Lumora");
    EXPECT_EQ(cover->text_Studio->text(), "Drovane");
    // The cover was built with an empty subtitle. This text stands for one already in the scene,
    // and the empty arguments of SetTexts must leave it alone.
    cover->text_AppSubtitle->text("Scene text");
    cover->SetTexts("", "", "New studio");
    EXPECT_EQ(cover->text_AppSubtitle->text(), "Scene text");
    EXPECT_EQ(cover->text_AppTitle->text(), "Lumora");
    EXPECT_EQ(cover->text_Studio->text(), "New studio");
    EXPECT_TRUE(cover->img_CoverBG->raycastTarget());
    cover->localeReady = cover->deviceComponentReady = true;
    cover->CheckReadyToStart();
    EXPECT_FALSE(cover->img_CoverBG->raycastTarget()) << "touches pass once the screen is ready";
}

}  // namespace
