#pragma once

#include <filesystem>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// A write the settings store could not make durable.
class SettingsStoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The persistent key-value settings: int, float and string values by key in one SQLite database
// (WAL mode, full sync), so that every set is on disk when it returns and a crash loses nothing.
// A key holds one value of one kind; reading it as another kind gives the caller's default.
// Reads never fail (a broken store answers with the default and logs); writes throw
// SettingsStoreError when the value did not reach the disk.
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
    struct Value;

    std::optional<Value> Read(const std::string& key);
    void Write(const std::string& key, Kind kind, const Value& value);
    void Execute(const char* sql);
    [[noreturn]] void Fail(const std::string& what);

    std::filesystem::path m_File;
    sqlite3* m_Db = nullptr;
    sqlite3_stmt* m_Select = nullptr;
    sqlite3_stmt* m_Upsert = nullptr;
    std::mutex m_Mutex;
};

}  // namespace platform
