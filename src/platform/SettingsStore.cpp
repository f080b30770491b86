#include "platform/SettingsStore.h"

#include <sqlite3.h>

#include <memory>
#include <system_error>

#include "engine/Application.h"
#include "engine/Debug.h"

namespace platform {

struct SettingsStore::Value {
    Kind kind = Kind::Int;
    sqlite3_int64 integer = 0;
    double real = 0.0;
    std::string text;
};

namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS settings ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL,"
    " value NOT NULL) WITHOUT ROWID";

// Resets a statement when the scope ends, whatever path leaves it.
struct StatementScope {
    sqlite3_stmt* statement;
    ~StatementScope() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};

}  // namespace

SettingsStore::SettingsStore(std::filesystem::path file) : m_File(std::move(file)) {
    std::error_code error;
    if (m_File.has_parent_path()) std::filesystem::create_directories(m_File.parent_path(), error);
    if (sqlite3_open_v2(m_File.c_str(), &m_Db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        engine::Debug::LogError("[SettingsStore] cannot open " + m_File.string() + ": " +
                                (m_Db ? sqlite3_errmsg(m_Db) : "out of memory"));
        sqlite3_close(m_Db);
        m_Db = nullptr;
        return;
    }
    sqlite3_busy_timeout(m_Db, 2000);
    try {
        Execute("PRAGMA journal_mode=WAL");
        // In WAL mode FULL syncs the log at every commit: a set that returned survives a power cut.
        Execute("PRAGMA synchronous=FULL");
        Execute(kSchema);
    } catch (const SettingsStoreError&) {
        sqlite3_close(m_Db);
        m_Db = nullptr;
        return;
    }
    sqlite3_prepare_v2(m_Db, "SELECT kind, value FROM settings WHERE key = ?1", -1, &m_Select, nullptr);
    sqlite3_prepare_v2(m_Db,
                       "INSERT INTO settings(key, kind, value) VALUES(?1, ?2, ?3) "
                       "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                       -1, &m_Upsert, nullptr);
}

SettingsStore::~SettingsStore() {
    sqlite3_finalize(m_Select);
    sqlite3_finalize(m_Upsert);
    sqlite3_close(m_Db);
}

SettingsStore& SettingsStore::Instance() {
    static std::mutex mutex;
    static std::unique_ptr<SettingsStore> store;
    std::lock_guard lock(mutex);
    std::filesystem::path file = engine::Application::PersistentDataPath() / FileName;
    if (!store || store->File() != file) {
        store.reset();
        store = std::make_unique<SettingsStore>(file);
    }
    return *store;
}

void SettingsStore::Execute(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(m_Db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        std::string text = message ? message : "unknown error";
        sqlite3_free(message);
        Fail(text);
    }
}

void SettingsStore::Fail(const std::string& what) {
    std::string text = "[SettingsStore] " + m_File.string() + ": " + what;
    engine::Debug::LogError(text);
    throw SettingsStoreError(text);
}

std::optional<SettingsStore::Value> SettingsStore::Read(const std::string& key) {
    std::lock_guard lock(m_Mutex);
    if (!m_Select) return std::nullopt;
    StatementScope scope{m_Select};
    sqlite3_bind_text(m_Select, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    int step = sqlite3_step(m_Select);
    if (step == SQLITE_DONE) return std::nullopt;
    if (step != SQLITE_ROW) {
        engine::Debug::LogError("[SettingsStore] cannot read \"" + key + "\": " + sqlite3_errmsg(m_Db));
        return std::nullopt;
    }
    Value value;
    value.kind = static_cast<Kind>(sqlite3_column_int(m_Select, 0));
    switch (value.kind) {
        case Kind::Int: value.integer = sqlite3_column_int64(m_Select, 1); break;
        case Kind::Float: value.real = sqlite3_column_double(m_Select, 1); break;
        case Kind::String: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_Select, 1));
            value.text.assign(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(m_Select, 1)));
            break;
        }
    }
    return value;
}

void SettingsStore::Write(const std::string& key, Kind kind, const Value& value) {
    std::lock_guard lock(m_Mutex);
    if (!m_Upsert) Fail("the store is not open; \"" + key + "\" was not written");
    StatementScope scope{m_Upsert};
    sqlite3_bind_text(m_Upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(m_Upsert, 2, static_cast<int>(kind));
    switch (kind) {
        case Kind::Int: sqlite3_bind_int64(m_Upsert, 3, value.integer); break;
        case Kind::Float: sqlite3_bind_double(m_Upsert, 3, value.real); break;
        case Kind::String:
            sqlite3_bind_text(m_Upsert, 3, value.text.data(), static_cast<int>(value.text.size()), SQLITE_TRANSIENT);
            break;
    }
    if (sqlite3_step(m_Upsert) != SQLITE_DONE) Fail("cannot write \"" + key + "\": " + sqlite3_errmsg(m_Db));
}

int SettingsStore::GetInt(const std::string& key, int defaultValue) {
    auto value = Read(key);
    return value && value->kind == Kind::Int ? static_cast<int>(value->integer) : defaultValue;
}

float SettingsStore::GetFloat(const std::string& key, float defaultValue) {
    auto value = Read(key);
    return value && value->kind == Kind::Float ? static_cast<float>(value->real) : defaultValue;
}

std::string SettingsStore::GetString(const std::string& key, const std::string& defaultValue) {
    auto value = Read(key);
    return value && value->kind == Kind::String ? value->text : defaultValue;
}

void SettingsStore::SetInt(const std::string& key, int value) {
    Value stored;
    stored.integer = value;
    Write(key, Kind::Int, stored);
}

void SettingsStore::SetFloat(const std::string& key, float value) {
    Value stored;
    stored.real = value;
    Write(key, Kind::Float, stored);
}

void SettingsStore::SetString(const std::string& key, const std::string& value) {
    Value stored;
    stored.text = value;
    Write(key, Kind::String, stored);
}

bool SettingsStore::HasKey(const std::string& key) { return Read(key).has_value(); }

void SettingsStore::DeleteKey(const std::string& key) {
    std::lock_guard lock(m_Mutex);
    if (!m_Db) Fail("the store is not open; \"" + key + "\" was not deleted");
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(m_Db, "DELETE FROM settings WHERE key = ?1", -1, &statement, nullptr);
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> owner(statement, sqlite3_finalize);
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(statement) != SQLITE_DONE) Fail("cannot delete \"" + key + "\": " + sqlite3_errmsg(m_Db));
}

void SettingsStore::DeleteAll() {
    std::lock_guard lock(m_Mutex);
    if (!m_Db) Fail("the store is not open; nothing was deleted");
    Execute("DELETE FROM settings");
}

void SettingsStore::Flush() {
    std::lock_guard lock(m_Mutex);
    if (!m_Db) return;
    Execute("PRAGMA wal_checkpoint(TRUNCATE)");
}

}  // namespace platform
