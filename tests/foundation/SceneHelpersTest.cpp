/*
 * Runs the Common helpers that create or move scene objects, and the CSVReaderMono component,
 * inside a TestHost. Placement tests give target and child known poses, call the helper once and
 * read back the world result; misuse is checked through the captured log. The screen ratio is
 * cached in a static of Common, so the fixture clears it and resets the screen after each test.
 */
#include <gtest/gtest.h>

#include "engine/Debug.h"
#include "engine/core/Behaviour.h"
#include "engine/host/TestHost.h"
#include "engine/input/Screen.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Common.h"
#include "foundation/csv/CSVReaderMono.h"

namespace {

using engine::Vector3;

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

struct Marker : engine::Behaviour {};

class SceneHelpersTest : public ::testing::Test {
protected:
    void TearDown() override {
        engine::Screen::Reset();
        // A ratio of zero by zero marks the cache as empty; left filled, it would carry one test's
        // screen into the next.
        Common::_LegacyScreenResolutionRatio = {0, 0};
    }
    engine::TestHost host;
};

TEST_F(SceneHelpersTest, CreatedObjectsWaitFarOutOfView) {
    Marker* marker = Common::CreateObject<Marker>("[Holder]");
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->gameObject()->Name(), "[Holder]");
    ExpectNear(marker->transform()->localPosition(), {100000, 100000, 100000});
    Marker* other = Common::CreateObject<Marker>("[Other]");
    // The result follows the order of the list passed in, not the order of creation.
    EXPECT_EQ(Common::RetrieveGameObjects<Marker>({other, marker}),
              (std::vector<engine::GameObject*>{other->gameObject(), marker->gameObject()}));
}

TEST_F(SceneHelpersTest, PlacingAroundATargetTurnsTheOffsetWithTheTarget) {
    engine::GameObject* target = engine::New<engine::GameObject>("target").Get();
    target->transform()->position({10, 0, 0});
    // Turned by 90 degrees, the target's own x axis points up in the world.
    target->transform()->eulerAngles({0, 0, 90});
    engine::GameObject* child = engine::New<engine::GameObject>("child").Get();
    child->transform()->position({1, 0, 0});
    child->transform()->eulerAngles({0, 0, 30});

    Common::SetObjectAroundTarget(child, target, 1.0f, 0.0f, 0.5f);
    EXPECT_EQ(child->transform()->parent(), target->transform());
    // The child lies two units along that turned axis, which changes y and leaves x at the
    // target's 10; the last argument becomes its z.
    ExpectNear(child->transform()->position(), {10, 2, 0.5f});
    ExpectNear(child->transform()->eulerAngles(), {0, 0, 90});  // same rotation: the target's
    // The helper object used for the placement must not be left in the scene.
    EXPECT_EQ(engine::GameObject::Find("TempGO"), nullptr);

    engine::LogCapture log;
    // A null child must warn and return, not be dereferenced.
    Common::SetObjectAroundTarget(nullptr, target, 1, 0);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "[Common]"));
}

TEST_F(SceneHelpersTest, PlacingAUiElementAroundATarget) {
    auto makeUi = [](const char* name) {
        engine::GameObject* go = engine::New<engine::GameObject>(name, std::make_unique<engine::RectTransform>()).Get();
        auto* rect = static_cast<engine::RectTransform*>(go->transform());
        rect->sizeDelta({0, 0});
        return go;
    };
    engine::GameObject* target = makeUi("target");
    static_cast<engine::RectTransform*>(target->transform())->anchoredPosition({40, 0});
    engine::GameObject* child = makeUi("child");

    Common::SetObjectAroundTarget_UGUI(child, target, 10.0f, 90.0f);
    EXPECT_EQ(child->transform()->parent(), target->transform());
    EXPECT_EQ(engine::GameObject::Find("TempGO"), nullptr);
    // At 90 degrees the distance of 10 goes entirely into y; the 40 equals the target's own
    // anchored x.
    ExpectNear(child->transform()->position() - target->transform()->position(), {40, 10, 0});

    engine::GameObject* plain = engine::New<engine::GameObject>("plain").Get();
    engine::LogCapture log;
    Common::SetObjectAroundTarget_UGUI(plain, target, 10.0f, 0.0f);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "both objects need a RectTransform"));
    // A refused call leaves the object where it was, without a parent.
    EXPECT_EQ(plain->transform()->parent(), nullptr);
}

TEST_F(SceneHelpersTest, TheScreenRatioIsWorkedOutOnceARun) {
    engine::Screen::SetResolution(1080, 1920);
    EXPECT_EQ(Common::LegacyScreenResolutionRatio(), engine::Vector2(16, 9));
    engine::Screen::SetResolution(1080, 2340);
    // A fresh calculation for 1080x2340 would give 13:6, so 16:9 shows that the first answer was
    // kept.
    EXPECT_EQ(Common::LegacyScreenResolutionRatio(), engine::Vector2(16, 9));
}

TEST_F(SceneHelpersTest, TheCsvReaderComponentHasOneLiveInstance) {
    CSVReaderMono* reader = CSVReaderMono::GetInstance();
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->gameObject()->Name(), "[CSVReader_GO]");
    EXPECT_EQ(CSVReaderMono::GetInstance(), reader);
    // The part before the first [NEWLINE] is dropped as the header, and so is the comma that
    // begins the next row.
    EXPECT_EQ(*reader->SplitCsvNewLine("h[NEWLINE],a,b"), (std::vector<std::string>{"a,b"}));
    EXPECT_EQ(reader->SplitCsvLine("\"x,y\",z"), (std::vector<std::string>{"x,y", "z"}));

    engine::LogCapture log;
    Drov::CSV::CellGrid grid = reader->SplitCsvGrid("first,line\nsecond");
    EXPECT_TRUE(log.Contains("first,line"));
    // The grid is one larger than the text in both directions: two rows of at most two cells print
    // as three rows of three, with the spare cells empty.
    EXPECT_EQ(reader->DebugOutputGrid(grid), "first|line||\nsecond|||\n|||\n");

    CSVReaderMono* placed = engine::New<engine::GameObject>("placed")->AddComponent<CSVReaderMono>();
    EXPECT_EQ(CSVReaderMono::GetInstance(), placed) << "an enabled component makes itself the instance";
    engine::Object::DestroyImmediate(placed->gameObject());
    // Destroying the current instance must not leave GetInstance with a dead pointer or null.
    EXPECT_NE(CSVReaderMono::GetInstance(), nullptr);
}

}  // namespace
