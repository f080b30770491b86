/*
 * Tests the permission policy, which stands in for a user answering permission questions.
 * UserAnswer or a setting text fixes what the user would say, Request puts the question, and the
 * callback gets the answer when the main thread next runs its posted work. The policy remembers
 * the outcome for each kind, and that decides whether a later request asks again. All of this
 * lives in one shared instance.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/Debug.h"
#include "engine/core/MainThread.h"
#include "platform/permissions/PermissionPolicy.h"

namespace platform {
namespace {

// Resets the shared policy on both sides of a test: before, so that no earlier answer or count is
// met, and after, so that none is left for other tests in the process.
class PermissionPolicyTest : public ::testing::Test {
protected:
    void SetUp() override { policy.Reset(); }
    void TearDown() override { policy.Reset(); }

    // Puts one request through the full cycle and returns its answer. The callback writes to a
    // local variable by reference, so the posted work has to run before this method returns. An
    // empty result means that the callback was not called.
    std::optional<PermissionStatus> Ask(PermissionKind kind) {
        std::optional<PermissionStatus> answer;
        policy.Request(kind, [&](PermissionStatus status) { answer = status; });
        EXPECT_FALSE(answer) << "answers never arrive inside the request";
        engine::MainThread::RunPosted();
        return answer;
    }

    PermissionPolicy& policy = PermissionPolicy::Instance();
};

TEST_F(PermissionPolicyTest, GrantsByDefaultInALaterFrameAndAsksOnlyOnce) {
    EXPECT_EQ(policy.Status(PermissionKind::Camera), PermissionStatus::NotDetermined);
    EXPECT_EQ(Ask(PermissionKind::Camera), PermissionStatus::Granted);
    EXPECT_EQ(Ask(PermissionKind::Camera), PermissionStatus::Granted);
    EXPECT_EQ(policy.TimesAsked(PermissionKind::Camera), 1);
    EXPECT_TRUE(policy.IsAuthorized(PermissionKind::Camera));
    EXPECT_EQ(policy.Status(PermissionKind::Microphone), PermissionStatus::NotDetermined);
}

// Separates the two refusals. After Denied the next request asks again and picks up the new
// answer. After DeniedForever the stored status is returned without asking, so changing the user's
// answer to Granted has no effect and the count stays at 1.
TEST_F(PermissionPolicyTest, ARefusalIsAskedAgainButRefusedForEverIsNot) {
    policy.UserAnswer(PermissionKind::Microphone, PermissionStatus::Denied);
    EXPECT_EQ(Ask(PermissionKind::Microphone), PermissionStatus::Denied);
    policy.UserAnswer(PermissionKind::Microphone, PermissionStatus::Granted);
    EXPECT_EQ(Ask(PermissionKind::Microphone), PermissionStatus::Granted) << "a plain refusal may change its mind";

    policy.UserAnswer(PermissionKind::Camera, PermissionStatus::DeniedForever);
    EXPECT_EQ(Ask(PermissionKind::Camera), PermissionStatus::DeniedForever);
    policy.UserAnswer(PermissionKind::Camera, PermissionStatus::Granted);
    EXPECT_EQ(Ask(PermissionKind::Camera), PermissionStatus::DeniedForever);
    EXPECT_EQ(policy.TimesAsked(PermissionKind::Camera), 1);
    EXPECT_FALSE(policy.IsAuthorized(PermissionKind::Camera));
}

TEST_F(PermissionPolicyTest, LimitedStorageCountsAsAuthorized) {
    policy.UserAnswer(PermissionKind::Storage, PermissionStatus::Limited);
    EXPECT_EQ(Ask(PermissionKind::Storage), PermissionStatus::Limited);
    EXPECT_TRUE(policy.IsAuthorized(PermissionKind::Storage));
}

// The inner request is posted while the queue is being run. It has to wait for the next run, or a
// callback that keeps asking would hold the main thread in one frame without end.
TEST_F(PermissionPolicyTest, AnswersAskedForInsideACallbackWaitForTheNextFrame) {
    int answers = 0;
    policy.Request(PermissionKind::Camera, [&](PermissionStatus) {
        ++answers;
        policy.Request(PermissionKind::Camera, [&](PermissionStatus) { ++answers; });
    });
    engine::MainThread::RunPosted();
    EXPECT_EQ(answers, 1);
    engine::MainThread::RunPosted();
    EXPECT_EQ(answers, 2);
    policy.Request(PermissionKind::Camera, {});  // no callback: allowed
    engine::MainThread::RunPosted();
}

// Entries are split at commas and trimmed, and the empty one between two commas is skipped
// silently. An unknown kind or answer is logged with the entry quoted and changes nothing:
// microphone keeps its default of Granted, while the entries before it still apply.
TEST_F(PermissionPolicyTest, SettingTextSetsTheAnswersAndSkipsWhatItCannotRead) {
    engine::LogCapture log;
    policy.ApplySetting(" camera=denied-forever, storage = limited,,gps=granted,microphone=maybe");
    EXPECT_EQ(policy.UserAnswer(PermissionKind::Camera), PermissionStatus::DeniedForever);
    EXPECT_EQ(policy.UserAnswer(PermissionKind::Storage), PermissionStatus::Limited);
    EXPECT_EQ(policy.UserAnswer(PermissionKind::Microphone), PermissionStatus::Granted);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "'gps=granted'"));
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "'microphone=maybe'"));
}

}  // namespace
}  // namespace platform
