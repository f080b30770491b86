/*
 * Checks the SQLite-backed settings store against real files: typed values and defaults, deletion,
 * reopening, and what happens when the file is damaged, locked or shared between processes. The
 * tests usually write through one store and then read through another on the same file, which
 * shows that the value reached the disk and not just memory. Writes that cannot reach the file are
 * counted by PendingCount, so zero there means that nothing is waiting. The fixture gives each
 * test a folder of its own and removes it afterwards.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <vector>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "platform/SettingsStore.h"

namespace {

namespace fs = std::filesystem;

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name together keep tests that run at the same time out of
        // each other's files.
        m_Folder = fs::temp_directory_path() /
                   ("lumora-settings-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_Folder);
    }
    void TearDown() override {
        // Only the Instance test sets this path, but clearing it here also covers that test
        // stopping halfway.
        engine::Application::OverridePersistentDataPath({});
        fs::remove_all(m_Folder);
    }
    fs::path File() const { return m_Folder / "settings.sqlite3"; }

    fs::path m_Folder;
};

TEST_F(SettingsStoreTest, AbsentKeysGiveTheCallersDefaultAndReadsWriteNothing) {
    platform::SettingsStore store(File());
    EXPECT_EQ(store.GetInt("missing", -7), -7);
    EXPECT_FLOAT_EQ(store.GetFloat("missing", 0.25f), 0.25f);
    EXPECT_EQ(store.GetString("missing", "fallback"), "fallback");
    // Still absent after three reads with defaults: a default is handed back to the caller and not
    // stored under the key.
    EXPECT_FALSE(store.HasKey("missing"));
}

TEST_F(SettingsStoreTest, KeepsEachKindAndAnswersTheDefaultForAnotherKind) {
    platform::SettingsStore store(File());
    store.SetInt("count", std::numeric_limits<int>::min());
    store.SetFloat("strength", 0.1f);
    // The length is given because a plain literal would end at the NUL: 3 bytes for "two", 1 for
    // the NUL, 6 for "parts " and 3 for the UTF-8 character make 13.
    store.SetString("name", std::string("two\0parts \xe4\xb8\xad", 13));
    EXPECT_EQ(store.GetInt("count"), std::numeric_limits<int>::min());
    EXPECT_EQ(store.GetFloat("strength"), 0.1f) << "a float comes back bit for bit";
    EXPECT_EQ(store.GetString("name"), std::string("two\0parts \xe4\xb8\xad", 13));

    // Values are not converted between kinds. The key exists, but as an int, so asking for a float
    // gives the caller's default.
    EXPECT_EQ(store.GetFloat("count", 9.0f), 9.0f);
    EXPECT_EQ(store.GetInt("name", 3), 3);
    // A key holds one value of one kind: storing text replaces the int, which can then no longer
    // be read.
    store.SetString("count", "now text");
    EXPECT_EQ(store.GetInt("count", 5), 5);
    EXPECT_EQ(store.GetString("count"), "now text");
}

TEST_F(SettingsStoreTest, DeleteKeyAndDeleteAll) {
    platform::SettingsStore store(File());
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    store.DeleteKey("a");
    // Deleting an absent key is allowed and must leave the other keys alone.
    store.DeleteKey("never there");
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_TRUE(store.HasKey("b"));
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("b"));
}

TEST_F(SettingsStoreTest, KeysAreTakenLiterally) {
    platform::SettingsStore store(File());
    // Pasted into an SQL statement, the quote would end the text and the rest would drop the
    // table. The second key, "plain", shows that the table still works afterwards.
    const std::string hostile = "x'); DROP TABLE settings; --";
    store.SetString(hostile, "kept");
    store.SetString("plain", "also kept");
    EXPECT_EQ(store.GetString(hostile), "kept");
    EXPECT_EQ(store.GetString("plain"), "also kept");
}

TEST_F(SettingsStoreTest, ValuesSurviveReopeningTheFileAndAFlush) {
    {
        // The inner block destroys this store before the file is opened again, so the values read
        // below come from the disk.
        platform::SettingsStore store(File());
        store.SetInt("LumoraQualitySetting", 2);
        store.SetFloat("LumoraLastChromaStrength", 0.35f);
        store.Flush();
        store.SetString("USER_GUID", "abc");  // after the flush: only in the write-ahead log
    }
    platform::SettingsStore reopened(File());
    EXPECT_EQ(reopened.GetInt("LumoraQualitySetting"), 2);
    EXPECT_EQ(reopened.GetFloat("LumoraLastChromaStrength"), 0.35f);
    EXPECT_EQ(reopened.GetString("USER_GUID"), "abc");
}

TEST_F(SettingsStoreTest, ASetIsDurableWhenItReturnsEvenIfTheProcessDiesAtOnce) {
    // The parent opens its own store only after the child has ended, because an SQLite connection
    // must not be carried across a fork.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        platform::SettingsStore store(File());
        store.SetInt("written by the child", 41);
        store.SetString("text", "from the child");
        ::_exit(0);  // no destructor, no close: as if the app were killed
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // WEXITSTATUS means something only after a normal exit, so WIFEXITED is asked first.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    platform::SettingsStore store(File());
    EXPECT_EQ(store.GetInt("written by the child"), 41);
    EXPECT_EQ(store.GetString("text"), "from the child");
}

TEST_F(SettingsStoreTest, InstanceFollowsTheDataFolder) {
    engine::Application::OverridePersistentDataPath(m_Folder / "first");
    platform::SettingsStore::Instance().SetInt("where", 1);
    // Instance() has to notice the changed folder on its next call. "where" is absent in the
    // second folder and is 1 again once the path goes back to the first.
    engine::Application::OverridePersistentDataPath(m_Folder / "second");
    EXPECT_FALSE(platform::SettingsStore::Instance().HasKey("where"));
    EXPECT_TRUE(fs::exists(m_Folder / "first" / "settings.sqlite3"));
    engine::Application::OverridePersistentDataPath(m_Folder / "first");
    EXPECT_EQ(platform::SettingsStore::Instance().GetInt("where"), 1);
}

TEST_F(SettingsStoreTest, AFileThatIsNotADatabaseIsMovedAsideAndAFreshStoreStarts) {
    fs::create_directories(m_Folder);
    // An SQLite file begins with a fixed header text, which this does not match. The braces below
    // close the stream, so the junk is on disk before the store opens it.
    const std::string junk = "this is not a database, just some text that fills the header page";
    { std::ofstream(File()) << junk; }
    engine::LogCapture log;
    platform::SettingsStore store(File());
    EXPECT_EQ(store.GetInt("any", 4), 4);
    store.SetInt("any", 1);
    // Nothing waiting means that the set went into the fresh file and was not merely held in
    // memory.
    EXPECT_EQ(store.PendingCount(), 0u);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "moved aside"));

    // Only the start of the new name is fixed, so the folder is searched for it. Exactly one such
    // file must exist, with the old content unchanged.
    std::vector<fs::path> broken;
    for (const auto& entry : fs::directory_iterator(m_Folder))
        if (entry.path().filename().string().rfind("settings.sqlite3.broken-", 0) == 0) broken.push_back(entry.path());
    ASSERT_EQ(broken.size(), 1u);
    std::ifstream kept(broken[0]);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), junk);
    platform::SettingsStore reopened(File());
    EXPECT_EQ(reopened.GetInt("any"), 1);
}

TEST_F(SettingsStoreTest, AWriteToALockedStoreIsKeptInMemoryAndWrittenOnceTheLockIsGone) {
    platform::SettingsStore store(File());
    store.SetInt("before", 1);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
    // Holds the write lock from a second connection until the COMMIT below, so the store's own
    // writes cannot get through.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    engine::LogCapture log;
    EXPECT_NO_THROW(store.SetString("during", "kept"));
    EXPECT_NO_THROW(store.DeleteKey("before"));
    // Reads must already reflect the waiting changes: the new text is found and the deleted key is
    // gone, although the file has neither change yet. The set and the delete make the count of 2.
    EXPECT_EQ(store.GetString("during"), "kept");
    EXPECT_FALSE(store.HasKey("before"));
    EXPECT_EQ(store.PendingCount(), 2u);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "kept in memory"));

    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // The next write after the lock is released takes the two waiting changes to the file along
    // with its own.
    store.SetInt("after", 3);
    EXPECT_EQ(store.PendingCount(), 0u);
    platform::SettingsStore reopened(File());
    EXPECT_EQ(reopened.GetString("during"), "kept");
    EXPECT_FALSE(reopened.HasKey("before"));
    EXPECT_EQ(reopened.GetInt("after"), 3);
}

// Six children open the same new file at about the same time, so creating it and writing to it
// both compete. Each writes 0 to 19 under its own key, and the parent then expects 19 for every
// key.
TEST_F(SettingsStoreTest, ProcessesStartingTogetherOnOneDataFolderAllWrite) {
    constexpr int kProcesses = 6;
    constexpr int kWrites = 20;
    std::vector<pid_t> children;
    for (int index = 0; index < kProcesses; ++index) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            platform::SettingsStore store(File());
            // Exit code 3 marks a child whose writes were still waiting at the end, which tells it
            // apart from one that crashed.
            for (int write = 0; write < kWrites; ++write) store.SetInt("process " + std::to_string(index), write);
            ::_exit(store.PendingCount() == 0 ? 0 : 3);
        }
        children.push_back(child);
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    }
    platform::SettingsStore store(File());
    for (int index = 0; index < kProcesses; ++index)
        EXPECT_EQ(store.GetInt("process " + std::to_string(index), -1), kWrites - 1);
}

}  // namespace
