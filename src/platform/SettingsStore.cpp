/*
 * Keeps typed settings in an SQLite table and holds in memory what could not be written. Reads
 * look at the pending changes first and then at the file, so callers see their latest value even
 * while the file refuses writes. Each write first retries the pending ones, and a new change joins
 * them if any remain or its own write fails. One mutex guards the connection, its prepared
 * statements and the pending state; the private helpers Store and WritePending expect it to be
 * held already. A store that never opened works the same way, from memory alone.
 */
#include "platform/SettingsStore.h"

#include <sqlite3.h>

#include <chrono>
#include <memory>
#include <system_error>

#include "engine/Application.h"
#include "engine/Debug.h"

namespace platform {

namespace {

// The value column has no declared type, so SQLite keeps integers, reals and text as they were
// bound. The key is the primary key, which the upsert's conflict clause needs.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS settings ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL,"
    " value NOT NULL) WITHOUT ROWID";

// Long enough to outlast another process's write or its start-up; short enough not to hang the app.
constexpr int kBusyTimeoutMs = 4000;
// Opening can meet a second process that is creating the same file; it is tried again a few times.
constexpr int kOpenAttempts = 3;

// Resets a statement when the scope ends, whatever path leaves it.
struct StatementScope {
    // The statements are reused. One that is not reset cannot take new bindings, and a SELECT left
    // on its row would keep its read transaction open.
    sqlite3_stmt* statement;
    ~StatementScope() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};

bool IsNotADatabase(int code) {
    // The low byte of an extended code is the primary one: 267 & 0xff is 11, SQLITE_CORRUPT.
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

}  // namespace

SettingsStore::SettingsStore(std::filesystem::path file) : m_File(std::move(file)) {
    std::error_code error;
    // A failure here is not reported on its own; opening the file then fails and logs it.
    if (m_File.has_parent_path()) std::filesystem::create_directories(m_File.parent_path(), error);
    for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
        OpenResult result = Open();
        if (result == OpenResult::Open) return;
        // With the broken file out of the way, the next attempt creates a fresh one.
        if (result == OpenResult::NotADatabase) MoveBrokenFileAside();
    }
    engine::Debug::LogError("[SettingsStore] " + m_File.string() +
                            " could not be opened; settings are kept in memory for this run");
}

SettingsStore::~SettingsStore() {
    // Pending changes are counted here, not written, so a last attempt has to come from Flush
    // beforehand.
    if (!m_Pending.empty() || m_PendingDeleteAll)
        engine::Debug::LogError("[SettingsStore] " + std::to_string(m_Pending.size()) +
                                " setting(s) could not be written to " + m_File.string());
    Close();
}

SettingsStore::OpenResult SettingsStore::Open() {
    if (sqlite3_open_v2(m_File.c_str(), &m_Db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // A failed open normally still yields a handle, which carries the error and must be
        // closed; it is null only when memory ran out.
        int code = m_Db ? sqlite3_extended_errcode(m_Db) : SQLITE_NOMEM;
        engine::Debug::LogError("[SettingsStore] cannot open " + m_File.string() + ": " +
                                (m_Db ? sqlite3_errmsg(m_Db) : "out of memory"));
        Close();
        return IsNotADatabase(code) ? OpenResult::NotADatabase : OpenResult::Failed;
    }
    sqlite3_busy_timeout(m_Db, kBusyTimeoutMs);
    std::string error;
    // In WAL mode FULL syncs the log at every commit: a set that returned survives a power cut.
    for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL", kSchema}) {
        // SQLite reads the file lazily, so a file that is not a database usually shows up here
        // rather than at the open call.
        int code = Execute(sql, &error);
        if (code == SQLITE_OK) continue;
        engine::Debug::LogError("[SettingsStore] cannot open " + m_File.string() + ": " + error);
        Close();
        return IsNotADatabase(code) ? OpenResult::NotADatabase : OpenResult::Failed;
    }
    // The table must exist before these can be prepared. A statement that fails to prepare stays
    // null, which Read and Store check for.
    sqlite3_prepare_v2(m_Db, "SELECT kind, value FROM settings WHERE key = ?1", -1, &m_Select, nullptr);
    sqlite3_prepare_v2(m_Db,
                       "INSERT INTO settings(key, kind, value) VALUES(?1, ?2, ?3) "
                       "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                       -1, &m_Upsert, nullptr);
    sqlite3_prepare_v2(m_Db, "DELETE FROM settings WHERE key = ?1", -1, &m_Delete, nullptr);
    return OpenResult::Open;
}

void SettingsStore::Close() {
    // Statements go first, because sqlite3_close refuses while any are left. Null is accepted by
    // all these calls, so a half-opened store can be closed too.
    sqlite3_finalize(m_Select);
    sqlite3_finalize(m_Upsert);
    sqlite3_finalize(m_Delete);
    sqlite3_close(m_Db);
    m_Select = m_Upsert = m_Delete = nullptr;
    m_Db = nullptr;
}

void SettingsStore::MoveBrokenFileAside() {
    // The time in milliseconds keeps the names of files set aside at different moments apart.
    auto stamp = std::chrono::duration_cast<std::chrono::milliseconds>(
                     std::chrono::system_clock::now().time_since_epoch())
                     .count();
    std::filesystem::path aside = m_File;
    aside += ".broken-" + std::to_string(stamp);
    std::error_code error;
    std::filesystem::rename(m_File, aside, error);
    if (error) {
        engine::Debug::LogError("[SettingsStore] " + m_File.string() + " is not a database and cannot be moved aside: " +
                                error.message());
        return;
    }
    // Its log and index belong to the broken file, not to the fresh one.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::filesystem::path side = m_File;
        side += suffix;
        std::filesystem::path sideAside = aside;
        // SQLite finds the log by the database's name plus suffix, so the moved pair still belongs
        // together.
        sideAside += suffix;
        if (std::filesystem::exists(side, error)) std::filesystem::rename(side, sideAside, error);
    }
    engine::Debug::LogError("[SettingsStore] " + m_File.string() + " is not a database; moved aside to " +
                            aside.string() + " and started with defaults");
}

// Opens the store on first use and again when the data path changes. The second case destroys the
// old store, so ask for the instance each time instead of keeping the reference.
SettingsStore& SettingsStore::Instance() {
    static std::mutex mutex;
    static std::unique_ptr<SettingsStore> store;
    std::lock_guard lock(mutex);
    std::filesystem::path file = engine::Application::PersistentDataPath() / FileName;
    if (!store || store->File() != file) {
        // Closes the old database before the new one is opened.
        store.reset();
        store = std::make_unique<SettingsStore>(file);
    }
    return *store;
}

int SettingsStore::Execute(const char* sql, std::string* error) {
    char* message = nullptr;
    int code = sqlite3_exec(m_Db, sql, nullptr, nullptr, &message);
    if (code != SQLITE_OK) {
        // The extended code says more than the returned one; IsNotADatabase reduces it again.
        code = sqlite3_extended_errcode(m_Db);
        if (error) *error = message ? message : sqlite3_errstr(code);
    }
    sqlite3_free(message);
    return code;
}

std::size_t SettingsStore::PendingCount() {
    std::lock_guard lock(m_Mutex);
    // A pending wipe counts as one: two changes and a wipe give 3.
    return m_Pending.size() + (m_PendingDeleteAll ? 1 : 0);
}

std::optional<SettingsStore::Value> SettingsStore::Read(const std::string& key) {
    std::lock_guard lock(m_Mutex);
    // A pending deletion is stored as an empty optional, so it comes back as "no value" and hides
    // the row still in the file.
    if (auto pending = m_Pending.find(key); pending != m_Pending.end()) return pending->second;
    // A wipe not yet carried out hides the whole file. If "a" was set after it, "a" is answered
    // above and every other key has no value.
    if (m_PendingDeleteAll || !m_Select) return std::nullopt;
    StatementScope scope{m_Select};
    sqlite3_bind_text(m_Select, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    int step = sqlite3_step(m_Select);
    // DONE without a row means the key is not there, which is no error.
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
            // The byte count is asked for after the text, so it refers to the UTF-8 form just
            // fetched; passing it keeps any zero bytes inside the string.
            value.text.assign(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(m_Select, 1)));
            break;
        }
    }
    return value;
}

// Writes one change: a value is inserted or replaces the old one, an empty optional deletes the
// key. Deleting a key that is not there also succeeds. On false the caller has to keep the change.
bool SettingsStore::Store(const std::string& key, const std::optional<Value>& value) {
    sqlite3_stmt* statement = value ? m_Upsert : m_Delete;
    if (!statement) return false;
    StatementScope scope{statement};
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (value) {
        sqlite3_bind_int(statement, 2, static_cast<int>(value->kind));
        switch (value->kind) {
            case Kind::Int: sqlite3_bind_int64(statement, 3, value->integer); break;
            case Kind::Float: sqlite3_bind_double(statement, 3, value->real); break;
            case Kind::String:
                sqlite3_bind_text(statement, 3, value->text.data(), static_cast<int>(value->text.size()),
                                  SQLITE_TRANSIENT);
                break;
        }
    }
    if (sqlite3_step(statement) == SQLITE_DONE) return true;
    engine::Debug::LogError("[SettingsStore] cannot write \"" + key + "\" to " + m_File.string() + ": " +
                            sqlite3_errmsg(m_Db) + "; it is kept in memory");
    return false;
}

void SettingsStore::WritePending() {
    if (!m_Db) return;
    // The wipe goes first: the pending changes were made after it and would be deleted if they
    // were written before.
    if (m_PendingDeleteAll) {
        if (Execute("DELETE FROM settings", nullptr) != SQLITE_OK) return;
        m_PendingDeleteAll = false;
    }
    for (auto entry = m_Pending.begin(); entry != m_Pending.end();) {
        // Stops at the first failure; an entry leaves the map only once it is stored, so this one
        // and the rest wait for the next try.
        if (!Store(entry->first, entry->second)) return;
        entry = m_Pending.erase(entry);
    }
}

void SettingsStore::Write(const std::string& key, std::optional<Value> value) {
    std::lock_guard lock(m_Mutex);
    WritePending();
    // A new change must not overtake pending ones. If "a" = 1 were waiting and "a" = 2 went
    // straight to the file, the later retry would put 1 back.
    if (m_Pending.empty() && !m_PendingDeleteAll && Store(key, value)) return;
    // Replaces an older pending change to the same key, so only the latest is written.
    m_Pending[key] = std::move(value);
}

int SettingsStore::GetInt(const std::string& key, int defaultValue) {
    auto value = Read(key);
    // A value of another kind is not converted: a key set with SetFloat gives the default here.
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
    // The kind is left at Value's default, which therefore has to be Int for GetInt to find the
    // value.
    stored.integer = value;
    Write(key, stored);
}

void SettingsStore::SetFloat(const std::string& key, float value) {
    Value stored;
    stored.kind = Kind::Float;
    // Widening to double is exact, so GetFloat gets the same float back.
    stored.real = value;
    Write(key, stored);
}

void SettingsStore::SetString(const std::string& key, const std::string& value) {
    Value stored;
    stored.kind = Kind::String;
    stored.text = value;
    Write(key, stored);
}

bool SettingsStore::HasKey(const std::string& key) { return Read(key).has_value(); }

// An empty optional travels the same path as a value, so a deletion that fails is kept and retried
// too.
void SettingsStore::DeleteKey(const std::string& key) { Write(key, std::nullopt); }

void SettingsStore::DeleteAll() {
    std::lock_guard lock(m_Mutex);
    // Earlier changes are pointless once everything goes. The flag is raised before the attempt,
    // so a failed wipe stays pending and already hides the old rows from Read.
    m_Pending.clear();
    m_PendingDeleteAll = true;
    WritePending();
    if (m_PendingDeleteAll)
        engine::Debug::LogError("[SettingsStore] cannot clear " + m_File.string() + "; the clearing is kept in memory");
}

void SettingsStore::Flush() {
    std::lock_guard lock(m_Mutex);
    // Runs before the checkpoint so that these changes are in the log when it is copied.
    WritePending();
    // Moves the log into the database file and cuts it to zero length. Should it fail, the
    // committed settings are still in the log.
    if (m_Db) Execute("PRAGMA wal_checkpoint(TRUNCATE)", nullptr);
}

}  // namespace platform
