#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "foundation/ConfigTable.h"
#include "foundation/DPlayerPref.h"
#include "foundation/LoginData.h"
#include "foundation/network/SingleCSVDownloader.h"

class CSVManager;

// The run-time configuration of the app, kept by the single CSVManager on "[CSV_Manager]", which
// survives scene changes. At start-up it detects an install or update, puts the built-in label table
// in place and reads it, then fetches the configuration table and applies it: switches and limits
// to the settings store, the announcement and update requirement to itself, and newer label and
// tips tables are downloaded. Tables named by a downloaded table are fetched only over https, and a
// downloaded table replaces the labels, tips and cached copy only once it has been read whole.
class ConfigurationManager : public engine::Behaviour {
public:
    using Action = std::function<void()>;

    bool m_AutoLoadAtStart = true;
    std::string m_AppNameLabel;
    // The configuration table's address: $LUMORA_CONFIG_URL unless the screen sets one. Without
    // one the app runs offline on its bundled tables.
    std::string m_LoginDataUrl;
    // The app's version text, read as a decimal number (3.21) for install and update checks.
    std::string m_AppVersionText;
    int LoginDataRetry = 1;
    bool ForceReplaceLocalLocale_Editor = false;
    bool FirstInstall = false;
    bool FirstLoginAfterUpdate = false;
    bool _Loading = false;
    Action _onLabelReady;
    Action _onDailyUpdateChecking;
    ConfigTable::Entries tipsDict;
    LoginData loginData;
    ConfigTable::Entries& messageDict = loginData.messageDict;
    bool& _showForceUpdate = loginData._showForceUpdate;

    // The daily announcement check, run 0.2 s after a newer label table was read; set by the layer
    // that shows dialogs.
    static inline std::function<void(ConfigurationManager& manager, const std::string& dialogTitle)>
        onShowDailyLoginMessage;
    // Relabels every live label and toggle after a language change; set by the UI layer.
    static inline Action relabelAll;

    bool HasLabelsCsvUpdate() const { return m_HasLabelsCsvUpdate; }
    int LabelsCsvUpdateVersion() const { return m_LabelsCsvUpdateVersion; }
    const std::optional<std::string>& LabelsCsvUrl() const { return m_LabelsCsvUrl; }
    bool HasTipsCsvUpdate() const { return m_HasTipsCsvUpdate; }
    int TipsCsvUpdateVersion() const { return m_TipsCsvUpdateVersion; }
    const std::optional<std::string>& TipsCsvUrl() const { return m_TipsCsvUrl; }

    // The live manager, made on "[CSV_Manager]" when there is none.
    static CSVManager* Instance();

    // The start-up; ignored while a start-up waits for the configuration table.
    void Initialize();
    // Runs the action at once as well when the labels are ready already.
    void SetOnLabelReadyCallback(Action onLabelReady);
    void SetOnDailyUpdateCheckingCallback(Action onDailyUpdateChecking);
    // The settings panel's refresh.
    void UpdateLoginData(Action onComplete, Action onFail, bool checkUpdateAllCsv);
    void CheckUpdateLabels();
    void CheckUpdateTips();
    void LoadLocalLabels();
    void SetLanguage(DPlayerPref::Language lang, bool forceUpdate = false);
    std::string AppName() const;

    static void Download(int index, const std::string& url, const std::string& fileName, const std::string& folderName,
                         bool useCache = true, int retry = 0, float timeOut = 10,
                         SingleCSVDownloader::Callback onComplete = {});

    // One row each; false (and the reading stops) at a row that lacks the cells its kind reads.
    bool _LoadLabels(const ConfigTable::Row& data);
    bool _LoadTips(const ConfigTable::Row& data);
    bool _SetCommonData(const ConfigTable::Row& data, const std::string& debugCode = "");

    // The built-in label table's file among the read-only assets.
    static std::filesystem::path BuiltInLabelTable();

protected:
    ConfigurationManager();
    void Awake() override;
    void OnDestroy() override;

private:
    void _OnLoginData(const std::optional<std::string>& text);
    void _OnLocalLabels(const std::optional<std::string>& text);
    void _OnRemoteLabels(const std::string& address, int announcedVersion, const std::optional<std::string>& text);
    void _OnTips(const std::string& address, int announcedVersion, bool fromWeb, const std::optional<std::string>& text);
    void _LabelsReady();
    double AppVersion() const;

    bool m_HasLabelsCsvUpdate = false;
    int m_LabelsCsvUpdateVersion = 0;
    std::optional<std::string> m_LabelsCsvUrl;
    bool m_HasTipsCsvUpdate = false;
    int m_TipsCsvUpdateVersion = 0;
    std::optional<std::string> m_TipsCsvUrl;
    bool m_LabelsReady = false;
};
