/*
 * Checks that a store of GIF share info survives a restart, decodes its records by fixed separator
 * rules and copes with bad keys, names and files. A test writes through the manager and then looks
 * at the result from two sides: the raw dictionary from the record store, and a manager fetched
 * anew after its memory is forgotten. Both sides share the record files in a temporary data
 * folder, so the manager must be forgotten before a reload proves anything about the file.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "LibraryTestSupport.h"
#include "engine/Debug.h"
#include "library/share/SaveManager.h"
#include "platform/records/RecordStore.h"

namespace {

class SaveManagerTest : public ::testing::Test {
protected:
    // Managers are cached per process, so one test's entries would leak into the next. The members
    // are built before this body and destroyed after the destructor's, so the temporary folder
    // exists at both calls.
    SaveManagerTest() { SaveManager::ForgetAll(); }
    ~SaveManagerTest() override { SaveManager::ForgetAll(); }

    // The store as the next start of the app reads it.
    static SaveManager& AfterRestart() {
        // Without this the cached manager would answer from memory and the file would not be read
        // again.
        SaveManager::ForgetAll();
        return SaveManager::GetSaveManager("SharedGif");
    }

    librarytest::TemporaryDataFolder data;
};

TEST_F(SaveManagerTest, ValuesAreEncodedSavedWholeAndReadBackAfterARestart) {
    SaveManager& store = SaveManager::GetSaveManager("SharedGif");
    EXPECT_EQ(&SaveManager::GetSaveManager("SharedGif"), &store);
    store.SaveGifGalleryDict("GIF_A", true, "abc", "", "");
    store.SaveGifGalleryDict("GIF_B", false, "x", "https://g/x", "https://s/x");
    store.SaveGifGalleryDict("GIF_B", true, "y", "https://g/y", "https://s/y");

    const auto saved = platform::RecordStore::Load("SharedGif");
    ASSERT_TRUE(saved);
    // An entry is flag|id,url,short link. Empty texts still leave their commas, giving "1|abc,,",
    // and the second save of GIF_B replaces the first instead of adding to it.
    EXPECT_EQ(*saved, (platform::RecordStore::Dictionary{{"GIF_A", "1|abc,,"}, {"GIF_B", "1|y,https://g/y,https://s/y"}}));

    SaveManager& again = AfterRestart();
    const SaveManager::GifGalleryInfo a = again.LoadGifGalleryInfo("GIF_A");
    EXPECT_TRUE(a.isSaved);
    EXPECT_EQ(a.giphyGifId, "abc");
    EXPECT_EQ(a.giphyGifUrl, "") << "empty, not absent";
    EXPECT_EQ(a.giphyGifBitlyUrl, "");
    EXPECT_EQ(again.LoadGifGalleryInfo("GIF_B").giphyGifBitlyUrl, "https://s/y");

    const SaveManager::GifGalleryInfo other = again.LoadGifGalleryInfo("GIF_Other");
    EXPECT_FALSE(other.isSaved);
    EXPECT_FALSE(other.giphyGifId || other.giphyGifUrl || other.giphyGifBitlyUrl);
}

TEST_F(SaveManagerTest, DecodingFollowsTheSeparatorsAsWritten) {
    struct Case {
        std::string encoded;
        bool saved;
        std::optional<std::string> id, url, bitly;
    };
    // Cutting at "|" comes first, then at ",": "1|a,b,c|ignored" gives the flag 1 and the list
    // a,b,c, and the third part is dropped. In the list, pieces count by position, so a fourth is
    // lost. A piece that is missing stays absent, which differs from an empty one.
    const std::vector<Case> cases = {
        {"", false, {}, {}, {}},
        {"0", false, {}, {}, {}},
        {"True", true, {}, {}, {}},
        {"0|id", false, "id", {}, {}},
        {"1|id,u", true, "id", "u", {}},
        {"1|id,https://g/a,b,https://s/a", true, "id", "https://g/a", "b"},  // a "," in the link is not escaped
        {"1|a,b,c|ignored", true, "a", "b", "c"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.encoded);
        const SaveManager::GifGalleryInfo info(test.encoded);
        EXPECT_EQ(info.isSaved, test.saved);
        EXPECT_EQ(info.giphyGifId, test.id);
        EXPECT_EQ(info.giphyGifUrl, test.url);
        EXPECT_EQ(info.giphyGifBitlyUrl, test.bitly);
    }
}

TEST_F(SaveManagerTest, RemovingTheLastKeySavesAnEmptyDictionary) {
    SaveManager& store = SaveManager::GetSaveManager("SharedGif");
    store.SaveGifGalleryDict("GIF_A", true, "abc", "u", "s");
    store.DeleteGifGalleryInfo("GIF_A");
    // Deleting an unknown key must leave the saved record as it is.
    store.DeleteGifGalleryInfo("GIF_Never");
    // A missing record would compare unequal here, so this proves that an empty one was written.
    EXPECT_EQ(platform::RecordStore::Load("SharedGif"), platform::RecordStore::Dictionary{});
    EXPECT_FALSE(AfterRestart().LoadGifGalleryInfo("GIF_A").isSaved);
}

TEST_F(SaveManagerTest, AnEmptyKeyIsRefusedAndStoresAreKeptApart) {
    engine::LogCapture log;
    SaveManager& store = SaveManager::GetSaveManager("SharedGif");
    store.SaveGifGalleryDict("", true, "abc", "", "");
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Dictionary Key is empty: gifFileNameAsKey"));
    EXPECT_FALSE(platform::RecordStore::Has("SharedGif"));

    SaveManager::GetSaveManager("OtherGifs").SaveGifGalleryDict("GIF_A", true, "other", "", "");
    EXPECT_FALSE(store.LoadGifGalleryInfo("GIF_A").giphyGifId);
}

TEST_F(SaveManagerTest, TheRecordStoreRefusesUnsafeNamesAndUnreadableFiles) {
    engine::LogCapture log;
    for (const char* name : {"", "../escape", "a/b", "dot.name", "with space"})
        EXPECT_FALSE(platform::RecordStore::Save(name, {{"k", "v"}})) << name;
    // Both sides of the length limit: 65 characters are refused and 64 are accepted.
    EXPECT_FALSE(platform::RecordStore::Save(std::string(65, 'a'), {}));
    EXPECT_TRUE(platform::RecordStore::Save(std::string(64, 'a'), {}));

    // A broken or foreign file reads as no record, so the store starts empty instead of failing.
    std::filesystem::create_directories(platform::RecordStore::FileOf("SharedGif").parent_path());
    // Text cut short, an array in place of an object, and a value that is not a string.
    for (const char* text : {"{\"GIF_A\":", "[1,2]", "{\"GIF_A\":3}"}) {
        std::ofstream(platform::RecordStore::FileOf("SharedGif")) << text;
        EXPECT_FALSE(platform::RecordStore::Load("SharedGif")) << text;
        EXPECT_FALSE(AfterRestart().LoadGifGalleryInfo("GIF_A").isSaved) << text;
    }
    AfterRestart().SaveGifGalleryDict("GIF_A", true, "new", "", "");
    EXPECT_EQ(platform::RecordStore::Load("SharedGif")->at("GIF_A"), "1|new,,");
    // No temporary file is left beside the record.
    int files = 0;
    // Counts by name prefix, so a leftover named after the record would raise the count to 2.
    for (const auto& entry : std::filesystem::directory_iterator(platform::RecordStore::FileOf("SharedGif").parent_path()))
        files += entry.path().filename().string().starts_with("SharedGif") ? 1 : 0;
    EXPECT_EQ(files, 1);
}

}  // namespace
