/*
 * Brings up the app's labels, tips and settings in stages, from local tables first and then from
 * downloaded ones. Initialize stores the built-in labels, loads them, and requests the
 * configuration table, whose rows _OnLoginData passes to _LoadLabels, _LoadTips or _SetCommonData.
 * Downloads report back through callbacks, which swap in new data only after it parses. The stored
 * table versions and the two pending-update flags decide what is fetched again; a flag is cleared
 * once the new table is both read and kept on disk. UpdateLoginData repeats the configuration step
 * later on request.
 */
#include "foundation/network/ConfigurationManager.h"

#include <cstdlib>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "foundation/CSVManager.h"
#include "foundation/Common.h"
#include "foundation/DebugManager.h"
#include "foundation/Locale.h"
#include "foundation/NumberText.h"
#include "foundation/network/CacheFolder.h"
#include "platform/http/Url.h"

namespace {

constexpr const char* kLabelName = "Label_CSV";
constexpr const char* kLabelFolder = "Label";
constexpr const char* kTipsName = "Tips_CSV";
constexpr const char* kTipsFolder = "Tips";
constexpr const char* kDailyCheck = "ShowDailyLoginMessage";
constexpr float kTableTimeOut = 5.0f;
constexpr float kTipsTimeOut = 10.0f;
constexpr int kTipsRetry = 5;

engine::Ref<ConfigurationManager> g_Instance;

// A failed download and an empty body are treated alike.
bool IsEmpty(const std::optional<std::string>& text) { return !text || text->empty(); }

// getenv gives null for an unset variable, and building a std::string from null is undefined.
std::string FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// A whole label table, or nothing when the text has no rows or breaks the table dialect.
struct ReadLabelTable {
    std::unordered_map<std::string, std::vector<std::string>> labels;
    int headerVersion = 0;
    bool ok = false;

    // ok stays false on the early return, so callers must test it before they take labels.
    explicit ReadLabelTable(const std::string& text) {
        ConfigTable::Rows table = ConfigTable::Read(text);
        if (table.status != ConfigTable::Rows::Status::Rows) return;
        ok = ConfigTable::ReadLabels(table.rows, labels);
        headerVersion = ConfigTable::HeaderVersion(table.prepared);
    }
};

}  // namespace

// The address is read from the environment at construction, so a value assigned to m_LoginDataUrl
// afterwards, but before Initialize, wins.
ConfigurationManager::ConfigurationManager()
    : m_LoginDataUrl(FromEnvironment("LUMORA_CONFIG_URL")), m_AppVersionText(engine::Application::Version()) {}

// Does not set g_Instance itself; Awake of the new component does. The cast relies on the
// registered manager being a CSVManager.
CSVManager* ConfigurationManager::Instance() {
    if (g_Instance) return static_cast<CSVManager*>(g_Instance.Get());
    engine::Ref<engine::GameObject> host = engine::New<engine::GameObject>("[CSV_Manager]");
    return host->AddComponent<CSVManager>();
}

void ConfigurationManager::Awake() {
    ForceReplaceLocalLocale_Editor = false;
    if (!g_Instance) {
        g_Instance = this;
        engine::Object::DontDestroyOnLoad(gameObject());
    } else {
        engine::Object::Destroy(gameObject());
    }
    // Going through Instance() means that a duplicate marked for destruction starts the registered
    // manager, not itself. _Loading turns the call away if that one is still waiting for its
    // table.
    if (m_AutoLoadAtStart) Instance()->Initialize();
    if (DPlayerPref::UserLanguage() == DPlayerPref::Language::NONE) DPlayerPref::UserLanguage(DPlayerPref::Language::ENG);
}

void ConfigurationManager::OnDestroy() {
    // A duplicate's destruction must not clear the reference to the manager that stays.
    if (g_Instance.Get() == this) g_Instance.Reset();
}

double ConfigurationManager::AppVersion() const {
    std::optional<double> version = NumberText::ParseDecimal(m_AppVersionText);
    if (!version)
        engine::Debug::LogWarning("[CSVManager] the app's version \"" + m_AppVersionText +
                                  "\" is no decimal number; install and update checks read it as 0");
    return version.value_or(0.0);
}

std::filesystem::path ConfigurationManager::BuiltInLabelTable() {
    return engine::Application::StreamingAssetsPath() / "AppData - Label.csv";
}

void ConfigurationManager::Initialize() {
    if (_Loading) return;
    _Loading = true;

    bool versionGrew = false;
    // Narrowed to float to match the stored value. As a float 3.3 is slightly below the double
    // 3.3, so without the cast that version would look newer at every start.
    auto appVersion = static_cast<float>(AppVersion());
    float storedVersion = DPlayerPref::Lumora_Version();
    if (appVersion > storedVersion) {
        // A stored 1.0 stands for no earlier run. With app version 3.21, a stored 1.0 sets both
        // flags, while a stored 3.2 sets just FirstLoginAfterUpdate.
        FirstInstall = storedVersion == 1.0f;
        DPlayerPref::Lumora_Version(appVersion);
        FirstLoginAfterUpdate = true;
        versionGrew = true;
    }

    // Has to precede LoadLocalLabels, which reads the table back under the same folder and file
    // name.
    if (std::optional<std::string> builtIn = CacheFolder::ReadFile(BuiltInLabelTable(), SingleCSVDownloader::kMaxTableBytes))
        SingleCSVDownloader::WriteCSVToPath(*builtIn, kLabelFolder, kLabelName, versionGrew || ForceReplaceLocalLocale_Editor);
    else
        engine::Debug::LogError("[CSVManager] the built-in label table is missing: " + BuiltInLabelTable().string());
    LoadLocalLabels();

    if (m_LoginDataUrl.empty()) {
        engine::Debug::Log("[CSVManager] no configuration address; running on the bundled tables");
        // No callback will follow on this path, so the flag is cleared here; otherwise later calls
        // of Initialize would be ignored.
        _Loading = false;
        return;
    }
    // The callback holds this reference and tests it before touching the manager, since the answer
    // arrives later.
    engine::Ref<ConfigurationManager> self(this);
    Download(0, m_LoginDataUrl, "LoginData", "Login", false, LoginDataRetry, kTableTimeOut,
             [self](const std::optional<std::string>& text, int) {
                 if (self) self->_OnLoginData(text);
             });
}

void ConfigurationManager::LoadLocalLabels() {
    engine::Ref<ConfigurationManager> self(this);
    // With an empty address and the cache switched on, this goes through the same downloader as
    // the web tables but asks for the local copy.
    Download(0, "", kLabelName, kLabelFolder, true, 1, kTableTimeOut, [self](const std::optional<std::string>& text, int) {
        if (self) self->_OnLocalLabels(text);
    });
}

// A table without rows leaves the current labels alone yet still reports them ready. A missing,
// malformed or partly readable one returns without reporting, which leaves that to the
// configuration table's label row.
void ConfigurationManager::_OnLocalLabels(const std::optional<std::string>& text) {
    if (IsEmpty(text)) return;
    ConfigTable::Rows table = ConfigTable::Read(*text);
    if (table.status == ConfigTable::Rows::Status::Malformed) return;
    if (table.status == ConfigTable::Rows::Status::Rows) {
        std::unordered_map<std::string, std::vector<std::string>> labels;
        if (!ConfigTable::ReadLabels(table.rows, labels)) return;
        // Swapped in only after the whole table was read into a local map, so a bad row cannot
        // leave a mix of old and new labels.
        Locale::labelDict = std::move(labels);
    }
    _LabelsReady();
}

void ConfigurationManager::_OnLoginData(const std::optional<std::string>& text) {
    // Cleared before any check, so that Initialize can be called again after a failed download
    // too.
    _Loading = false;
    if (IsEmpty(text)) return;
    ConfigTable::Rows table = ConfigTable::Read(*text);
    if (table.status != ConfigTable::Rows::Status::Rows) return;
    for (const ConfigTable::Row& row : table.rows) {
        // The first cell picks the handler. Label and tips rows start their downloads from here,
        // so _SetCommonData sees just the other kinds on this path.
        bool applied = row[0] == kTipsName    ? _LoadTips(row)
                       : row[0] == kLabelName ? _LoadLabels(row)
                                              : _SetCommonData(row);
        // Rows applied before the bad one keep their effect; those after it are not read.
        if (!applied) return;
    }
}

bool ConfigurationManager::_LoadLabels(const ConfigTable::Row& data) {
    std::optional<LoginData::TableAnnouncement> table = LoginData::ReadTableRow(data);
    if (!table) return false;
    // With version 12 stored, an announced 12 needs no download and 13 does. A pending flag forces
    // the download even for an equal version, as after a copy that could not be written.
    if (DPlayerPref::LabelDataVersion() >= table->version && !m_HasLabelsCsvUpdate) {
        _LabelsReady();
        return true;
    }
    // The cached table stays until a newer one has been read whole.
    m_HasLabelsCsvUpdate = true;
    m_LabelsCsvUrl = table->address;
    const std::string address = table->address;
    const int version = table->version;
    // An address that is not https takes the failure path without a request, so whoever waits for
    // the labels is still told. The result is true because the row itself was well formed, and
    // reading goes on with the next one.
    if (!platform::Url::IsHttps(address)) {
        _OnRemoteLabels(address, version, std::nullopt);
        return true;
    }
    engine::Ref<ConfigurationManager> self(this);
    Download(0, address, kLabelName, kLabelFolder, false, LoginDataRetry, kTableTimeOut,
             [self, address, version](const std::optional<std::string>& text, int) {
                 if (self) self->_OnRemoteLabels(address, version, text);
             });
    return true;
}

// Ends each label update, failed or not, with _LabelsReady, so that waiting code goes on with the
// labels loaded earlier if the new ones are unusable.
void ConfigurationManager::_OnRemoteLabels(const std::string& address, int announcedVersion,
                                           const std::optional<std::string>& text) {
    std::optional<ReadLabelTable> table;
    if (!IsEmpty(text)) table.emplace(*text);
    if (!table || !table->ok) {
        DebugManager::Log("Fail to load Labels CSV: " + address);
        _LabelsReady();
        return;
    }
    Locale::labelDict = std::move(table->labels);
    // The stored version names the copy on disk: one that could not be kept is fetched again.
    if (SingleCSVDownloader::WriteCacheFile(kLabelFolder, kLabelName, *text)) {
        // The version in the table's own header takes precedence; if it is 0, an announced 13 is
        // stored instead.
        DPlayerPref::LabelDataVersion(table->headerVersion > 0 ? table->headerVersion : announcedVersion);
        m_HasLabelsCsvUpdate = false;
    }
    _LabelsReady();
    Invoke(kDailyCheck, [this] {
        if (onShowDailyLoginMessage) onShowDailyLoginMessage(*this, AppName() + " " + m_AppVersionText);
    }, 0.2f);
}

bool ConfigurationManager::_LoadTips(const ConfigTable::Row& data) {
    std::optional<LoginData::TableAnnouncement> table = LoginData::ReadTableRow(data);
    if (!table) return false;
    // The pending flag counts as newer, so an update that failed before is tried again even if the
    // version matches.
    bool newer = DPlayerPref::TipsDataVersion() < table->version || m_HasTipsCsvUpdate;
    if (newer) m_HasTipsCsvUpdate = true;
    m_TipsCsvUrl = table->address;
    const std::string address = table->address;
    const int version = table->version;

    // With version 7 stored and 7 announced, the cached file is used. If that file is gone,
    // control falls through to the download.
    if (!newer) {
        std::optional<std::string> cached =
            SingleCSVDownloader::GetFileByPath(CacheFolder::PathOf(kTipsFolder) / (std::string(kTipsName) + ".csv"));
        if (cached) {
            // The false tells _OnTips that the text came from disk and need not be written back.
            _OnTips(address, version, false, cached);
            return true;
        }
    }
    if (!platform::Url::IsHttps(address)) {
        _OnTips(address, version, true, std::nullopt);
        return true;
    }
    engine::Ref<ConfigurationManager> self(this);
    Download(0, address, kTipsName, kTipsFolder, false, kTipsRetry, kTipsTimeOut,
             [self, address, version](const std::optional<std::string>& text, int) {
                 if (self) self->_OnTips(address, version, true, text);
             });
    return true;
}

// Any failure leaves tipsDict, the stored version and the pending flag as they were, so the old
// tips stay in use and the update stays due.
void ConfigurationManager::_OnTips(const std::string& address, int announcedVersion, bool fromWeb,
                                   const std::optional<std::string>& text) {
    if (IsEmpty(text)) {
        DebugManager::Log("Fail to load Tips CSV: " + address);
        return;
    }
    ConfigTable::Rows table = ConfigTable::Read(*text);
    ConfigTable::Entries tips;
    if (table.status != ConfigTable::Rows::Status::Rows || !ConfigTable::ReadTips(table.rows, Common::TimeStampNow(), tips)) {
        DebugManager::Log("Fail to load Tips CSV: " + address);
        return;
    }
    tipsDict = std::move(tips);
    // If the copy cannot be kept, the new tips still serve this run, but the return skips the
    // version update so that they are fetched again.
    if (fromWeb && !SingleCSVDownloader::WriteCacheFile(kTipsFolder, kTipsName, *text)) return;
    int headerVersion = ConfigTable::HeaderVersion(table.prepared);
    DPlayerPref::TipsDataVersion(headerVersion > 0 ? headerVersion : announcedVersion);
    m_HasTipsCsvUpdate = false;
}

// For label and tips rows this only notes that an update is available; CheckUpdateLabels and
// CheckUpdateTips do the fetching. Rows of other kinds go to loginData.
bool ConfigurationManager::_SetCommonData(const ConfigTable::Row& data, const std::string& debugCode) {
    const std::string& kind = data[0];
    if (kind != kLabelName && kind != kTipsName)
        return loginData.Apply(data, Common::TimeStampNow(), m_AppVersionText);

    std::optional<LoginData::TableAnnouncement> table = LoginData::ReadTableRow(data);
    if (!table) return false;
    // Strictly greater: an equal or older announcement changes nothing and leaves an earlier
    // pending flag set.
    if (kind == kLabelName && table->version > DPlayerPref::LabelDataVersion()) {
        m_LabelsCsvUpdateVersion = table->version;
        m_HasLabelsCsvUpdate = true;
        m_LabelsCsvUrl = table->address;
        engine::Debug::Log("Has Labels Csv Update, new version number : " + std::to_string(table->version));
    } else if (kind == kTipsName && table->version > DPlayerPref::TipsDataVersion()) {
        m_TipsCsvUpdateVersion = table->version;
        m_HasTipsCsvUpdate = true;
        m_TipsCsvUrl = table->address;
        engine::Debug::Log("Has Tips Csv Update, new version number : " + std::to_string(table->version));
    }
    return true;
}

// Exactly one of the two actions runs if the manager still exists: onFail for a missing or empty
// text, onComplete otherwise, even if the text has no rows or reading stopped early. It does not
// use _Loading, so it can overlap a start-up.
void ConfigurationManager::UpdateLoginData(Action onComplete, Action onFail, bool checkUpdateAllCsv) {
    engine::Ref<ConfigurationManager> self(this);
    Download(0, m_LoginDataUrl, "LoginData", "Login", false, 1, kTableTimeOut,
             [self, onComplete, onFail, checkUpdateAllCsv](const std::optional<std::string>& text, int) {
                 if (!self) return;
                 if (IsEmpty(text)) {
                     if (onFail) onFail();
                     return;
                 }
                 ConfigTable::Rows table = ConfigTable::Read(*text);
                 if (table.status == ConfigTable::Rows::Status::Rows)
                     for (const ConfigTable::Row& row : table.rows)
                         if (!self->_SetCommonData(row, "Setting Panel")) break;
                 if (onComplete) onComplete();
                 if (!checkUpdateAllCsv) return;
                 // Checked after the rows were applied, because _SetCommonData raises these flags.
                 // They may also be left over from an update that failed earlier.
                 if (self->m_HasLabelsCsvUpdate) self->CheckUpdateLabels();
                 if (self->m_HasTipsCsvUpdate) self->CheckUpdateTips();
             });
}

void ConfigurationManager::CheckUpdateLabels() {
    // Builds a stand-alone row so that the update takes the same path as an announced one. Only
    // cell 1, the version, and cell 6, the address, carry data; the rest fill up the positions.
    _LoadLabels({"[0]", std::to_string(m_LabelsCsvUpdateVersion), "[2]", "[3]", "[4]", "[5]", m_LabelsCsvUrl.value_or("")});
}

void ConfigurationManager::CheckUpdateTips() {
    _LoadTips({"[0]", std::to_string(m_TipsCsvUpdateVersion), "[2]", "[3]", "[4]", "[5]", m_TipsCsvUrl.value_or("")});
}

// The action is kept after its first run and called at each later _LabelsReady, for instance once
// for the local labels and again for downloaded ones, so it must bear repeated calls.
void ConfigurationManager::SetOnLabelReadyCallback(Action onLabelReady) {
    _onLabelReady = std::move(onLabelReady);
    if (m_LabelsReady && _onLabelReady) _onLabelReady();
}

void ConfigurationManager::SetOnDailyUpdateCheckingCallback(Action onDailyUpdateChecking) {
    _onDailyUpdateChecking = std::move(onDailyUpdateChecking);
}

void ConfigurationManager::_LabelsReady() {
    // Set before the action runs, so that an action registered from inside it is also called at
    // once.
    m_LabelsReady = true;
    if (_onLabelReady) _onLabelReady();
}

void ConfigurationManager::SetLanguage(DPlayerPref::Language lang, bool forceUpdate) {
    if (lang == DPlayerPref::UserLanguage() && !forceUpdate) return;
    // Stored before relabelAll runs, so that code reading the language while relabelling gets the
    // new one.
    DPlayerPref::UserLanguage(lang);
    if (relabelAll) relabelAll();
}

std::string ConfigurationManager::AppName() const {
    return Locale::d(m_AppNameLabel, engine::Application::ProductName());
}

// Each call makes its own host object and component, so label and tips downloads can run side by
// side without sharing state.
void ConfigurationManager::Download(int index, const std::string& url, const std::string& fileName,
                                    const std::string& folderName, bool useCache, int retry, float timeOut,
                                    SingleCSVDownloader::Callback onComplete) {
    engine::Ref<engine::GameObject> host = engine::New<engine::GameObject>("[CSV_Downloader_" + fileName + "]");
    // The manager outlives scene changes; its loads must too, or a start-up would wait for ever.
    engine::Object::DontDestroyOnLoad(host.Get());
    host->AddComponent<SingleCSVDownloader>()->Load(index, url, fileName, folderName, useCache, retry, timeOut,
                                                    std::move(onComplete));
}
