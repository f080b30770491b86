/*
 * Checks a word table built from JSON and searched without regard to case. The first test lets the
 * component build its own table when its object starts and reads the answers from the log; the
 * second passes in a table directly.
 */
#include <gtest/gtest.h>

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/host/TestHost.h"
#include "foundation/network/HashTableHelper.h"

namespace {

TEST(HashTableHelperTest, SelfCheckLogsItsAnswersWhenItsObjectStarts) {
    engine::TestHost host;
    engine::LogCapture log;
    auto* helper = engine::New<engine::GameObject>("words")->AddComponent<HashTableHelper>();
    // The component's start step runs in this frame and writes the lines checked below, so the
    // capture is set up before it.
    host.RunFrames(1);
    for (const char* line : {"hashTable.Count: 3", "Has Apple? True", "Has Apple Pie? False", "Has App? False",
                             "Has Application? False", "Has Oringe? False", "Has orAngE? True", "Has PEAR? True",
                             "Has pear? True"})
        EXPECT_TRUE(log.Contains(line)) << line;
    EXPECT_TRUE(helper->SearchKeywordInHashTable("aPPLE"));
    EXPECT_FALSE(helper->SearchKeywordInHashTable("apples"));
    // The key is the lower-case word, while the value keeps the original spelling. Lookups match
    // whole words, so "App" and "apples" both miss.
    EXPECT_EQ(helper->hashTable.at("orange"), "Orange");
}

TEST(HashTableHelperTest, RepeatedWordStopsTheTableAtThatWord) {
    engine::TestHost host;
    auto* helper = engine::New<engine::GameObject>("words")->AddComponent<HashTableHelper>();
    engine::LogCapture log;
    // "KIWI" has the same lower-case key as "Kiwi", so the build stops there and returns false.
    // "Fig" comes after it and is not added.
    EXPECT_FALSE(helper->CreateHashTable(R"({"words": ["Kiwi", "", "Lime", "KIWI", "Fig"]})"));
    EXPECT_EQ(helper->hashTable.size(), 2u) << "the words before the repeat stay, the empty one is skipped";
    EXPECT_FALSE(helper->SearchKeywordInHashTable("Fig"));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "KIWI"));
    EXPECT_FALSE(helper->CreateHashTable("not json"));
}

}  // namespace
