/*
 * Checks how the code creator's panel appears and goes away: its objects animated together, one
 * after another, or not at all. Each test calls Show and Hide with a callback that counts in done,
 * moves the host's clock by fixed steps, and reads the objects' scales and the panel's active
 * state. When the callback comes depends on the mode, so the count is checked between the steps.
 */
#include <gtest/gtest.h>

#include "QRScene.h"

namespace qrtest {
namespace {

class LenscoreQREncodeShowTest : public QRScene {
protected:
    // The empty camera service replaces the one in place before Open, so no feed runs beside the
    // animations. The creator is read only after Open.
    void SetUp() override {
        QRScene::SetUp();
        platform::CameraService::Install(std::make_unique<platform::CameraService>(
            "none", [] { return std::vector<std::shared_ptr<platform::MediaDevice>>{}; }));
        Open();
        panel = creator->canvasTransform->gameObject();
    }
    // Goes by the present place in the list, which a queued show or hide reverses; use a saved
    // copy of the list to follow one object.
    float Scale(int index) const { return creator->m_AnimationObjects[index]->transform()->localScale().x; }

    engine::GameObject* panel = nullptr;
    int done = 0;
};

TEST_F(LenscoreQREncodeShowTest, TogetherTheShowReportsAfterItsTimeAndTheHideAtOnce) {
    creator->Show([this] { ++done; });
    EXPECT_TRUE(panel->activeSelf());
    host.RunFor(0.6f);
    EXPECT_EQ(done, 0);
    host.RunFor(0.2f);
    EXPECT_EQ(done, 1);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(Scale(i), 1);

    creator->Hide([this] { ++done; });
    EXPECT_EQ(done, 2);
    EXPECT_TRUE(panel->activeSelf());
    host.RunFor(0.8f);
    EXPECT_FALSE(panel->activeSelf());

    // A show while a hide is under way keeps the panel up.
    creator->Show({});
    host.RunFor(0.8f);
    creator->Hide({});
    host.RunFor(0.2f);
    creator->Show({});
    // Runs longer than the interrupted hide had left, so a switch-off still pending from it would
    // show up here.
    host.RunFor(1);
    EXPECT_TRUE(panel->activeSelf());
}

TEST_F(LenscoreQREncodeShowTest, QueuedTheObjectsPlayOneAfterAnotherAndTurnTheOrderRound) {
    creator->m_QueueAnimation = true;
    // A copy, because the show turns the creator's own list round and the checks below need the
    // first order.
    const std::vector<engine::Ref<SelfAnimation>> order = creator->m_AnimationObjects;
    creator->Show([this] { ++done; });
    EXPECT_EQ(done, 1);  // at once
    EXPECT_FLOAT_EQ(Scale(1), 0);
    EXPECT_FLOAT_EQ(Scale(2), 0);
    host.RunFor(0.15f);  // the first of 0.1 s each is done, the second under way
    EXPECT_FLOAT_EQ(Scale(0), 1);
    EXPECT_GT(Scale(1), 0);
    EXPECT_FLOAT_EQ(Scale(2), 0);
    host.RunFor(0.3f);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(order[i]->transform()->localScale().x, 1);
    EXPECT_EQ(creator->m_AnimationObjects.front(), order.back());

    // The hide starts from the object shown last and puts the panel away after the first.
    creator->Hide([this] { ++done; });
    EXPECT_EQ(done, 2);
    // The list now starts with order[2], so halfway through the second turn that object is gone
    // while order[0], now last, is still at full size.
    host.RunFor(0.15f);
    EXPECT_FLOAT_EQ(order[2]->transform()->localScale().x, 0);
    EXPECT_FLOAT_EQ(order[0]->transform()->localScale().x, 1);
    EXPECT_TRUE(panel->activeSelf());
    host.RunFor(0.3f);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(creator->m_AnimationObjects.front(), order.front());
}

TEST_F(LenscoreQREncodeShowTest, WithoutAnimationBothReportAtOnce) {
    creator->m_EnableAnimation = false;
    // No frames are run in this test, so the panel and the callbacks must change within the calls
    // themselves.
    creator->Show([this] { ++done; });
    EXPECT_TRUE(panel->activeSelf());
    creator->Hide([this] { ++done; });
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(done, 2);
}

}  // namespace
}  // namespace qrtest
