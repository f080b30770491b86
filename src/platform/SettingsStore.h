#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// The persistent key-value settings: int, float and string values by key in one SQLite database
// (WAL mode, full sync), so that every set is on disk when it returns and a crash loses nothing.
// A key holds one value of one kind; reading it as another kind gives the caller's default.
// Nothing here throws into the frame loop: a file that is not a database is moved aside as
// "settings.sqlite3.broken-<stamp>" and a fresh store starts; a store another process holds is waited
// for; a write that still fails is logged and kept in memory, read back from there and written again
// at the next write. Two processes may share one data folder.
class SettingsStore {
public:
    explicit SettingsStore(std::filesystem::path file);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // The app's store: "settings.sqlite3" in the persistent data folder. It is reopened when the data
    // folder has changed since it was opened (tests point the folder elsewhere).
    static SettingsStore& Instance();
    static constexpr const char* FileName = "settings.sqlite3";

    const std::filesystem::path& File() const { return m_File; }
    // Values and deletions that did not reach the disk yet.
    std::size_t PendingCount();

    int GetInt(const std::string& key, int defaultValue = 0);
    float GetFloat(const std::string& key, float defaultValue = 0.0f);
    std::string GetString(const std::string& key, const std::string& defaultValue = "");
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);

    bool HasKey(const std::string& key);
    void DeleteKey(const std::string& key);
    void DeleteAll();
    // Folds the write-ahead log into the database file; sets are durable without it.
    void Flush();

private:
    enum class Kind { Int = 0, Float = 1, String = 2 };
    struct Value {
        Kind kind = Kind::Int;
        std::int64_t integer = 0;
        double real = 0.0;
        std::string text;
    };

    // How Open went: open, the file is not a database, or it cannot be opened now.
    enum class OpenResult { Open, NotADatabase, Failed };

    OpenResult Open();
    void Close();
    void MoveBrokenFileAside();
    std::optional<Value> Read(const std::string& key);
    void Write(const std::string& key, std::optional<Value> value);
    bool Store(const std::string& key, const std::optional<Value>& value);
    void WritePending();
    int Execute(const char* sql, std::string* error);

    std::filesystem::path m_File;
    sqlite3* m_Db = nullptr;
    sqlite3_stmt* m_Select = nullptr;
    sqlite3_stmt* m_Upsert = nullptr;
    sqlite3_stmt* m_Delete = nullptr;
    // Key to the value (or, when empty, the deletion) still to be written.
    std::map<std::string, std::optional<Value>> m_Pending;
    bool m_PendingDeleteAll = false;
    std::mutex m_Mutex;
};

}  // namespace platform
