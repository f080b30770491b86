/*
 * Turns table text, held in one string, into rows and then into settings. ConfigTable::Read splits
 * the text at [NEWLINE] into a status and rows of cells; ReadLabels and ReadTips fill maps from
 * those rows, and LoginData::ApplyAll spreads them over the settings store, the promotion
 * singleton and its own members. The first tests check the text rules and row readers alone, the
 * LoginDataTest ones send whole tables through Apply. Time windows are judged against a fixed
 * moment, so the date of the run does not matter.
 */
#include <gtest/gtest.h>

#include "TempDataFolder.h"
#include "engine/Debug.h"
#include "foundation/CSVManager.h"
#include "foundation/Common.h"
#include "foundation/ConfigTable.h"
#include "foundation/DPlayerPref.h"
#include "foundation/LoginData.h"

namespace {

using Status = ConfigTable::Rows::Status;
using Rows = std::vector<ConfigTable::Row>;

// Dereferenced unchecked, so the literal must stay one the parser accepts. Window tests place a
// start and an end exactly on this moment.
const int kNow = *Common::ParseMyCSVTimeStamp("2021-6-1-12-0-0");

TEST(ConfigTableDialectTest, TextOperations) {
    // Outer blanks are trimmed before the written \n becomes a line feed; the other way round, the
    // line feed at the end would be trimmed too.
    EXPECT_EQ(CSVManager::HandleAsRichText("  a\\nb,c\\n \n"), "a\nb,c\n");
    EXPECT_EQ(CSVManager::HandleCommas("Wait;;please;;;"), "Wait,please,;");
    EXPECT_EQ(CSVManager::SplitTextComma(",a,,b,"), (std::vector<std::string>{"", "a", "", "b", ""}));
    EXPECT_EQ(CSVManager::SplitTextByWord("Hi[LANG]你好[LANG]", "[LANG]"), (std::vector<std::string>{"Hi", "你好", ""}));
    EXPECT_FALSE(CSVManager::SplitCsvNewLine("").has_value());
    EXPECT_FALSE(CSVManager::SplitCsvNewLine("a,b").has_value());
    // The header is dropped and one leading comma per line removed: ",a,b" gives "a,b", while
    // ",,c" keeps one comma and so an empty first cell.
    EXPECT_EQ(*CSVManager::SplitCsvNewLine("h[NEWLINE],a,b[NEWLINE],,c"), (std::vector<std::string>{"a,b", ",c"}));
    EXPECT_FALSE(CSVManager::SplitCsvNewLine("h[newline]a").has_value()) << "the marker is case-sensitive";
}

// Without a marker, a text with commas is Malformed and one without commas has NoRows. One empty
// line spoils the whole table: even the good row a,b before it is not returned. Trimming comes
// first, so a last marker followed by blanks also leaves an empty line.
TEST(ConfigTableDialectTest, RowsOfATableText) {
    struct Case {
        const char* text;
        Status status;
        Rows rows;
    };
    const Case cases[] = {
        {"Label_7,ENG,ZH,CN", Status::Malformed, {}},
        {"Label_7 ENG ZH CN", Status::NoRows, {}},
        {"", Status::NoRows, {}},
        {"LABEL_1,a,b,c[NEWLINE]LABEL_2,d,e,f", Status::Rows, {{"LABEL_2", "d", "e", "f"}}},
        {"h,x[NEWLINE],k,v", Status::Rows, {{"k", "v"}}},
        {"h,x[NEWLINE],,k,v", Status::Rows, {{"", "k", "v"}}},
        {"h,x[NEWLINE]a\\nb,c\\nd", Status::Rows, {{"a\nb", "c\nd"}}},
        {"h,x[NEWLINE]a,b[NEWLINE][NEWLINE]c,d", Status::Malformed, {}},
        {"h,x[NEWLINE]a,b[NEWLINE]", Status::Malformed, {}},
        {"h,x[NEWLINE]a,b[NEWLINE]  \n", Status::Malformed, {}},
        {"  h,x[NEWLINE]a,b  ", Status::Rows, {{"a", "b"}}},
    };
    engine::LogCapture log;
    for (const Case& c : cases) {
        ConfigTable::Rows result = ConfigTable::Read(c.text);
        EXPECT_EQ(result.status, c.status) << c.text;
        EXPECT_EQ(result.rows, c.rows) << c.text;
    }
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "[CSVManager] malformed table"));
}

// The number follows the first underscore of the first cell, so "Tips_12_x" gives 12. Missing,
// non-numeric and negative versions read as 0, the same as a real "Label_0".
TEST(ConfigTableDialectTest, HeaderVersion) {
    struct Case {
        const char* text;
        int version;
    };
    const Case cases[] = {{"Label_7,ENG", 7},     {"Tips_12_x,a", 12}, {"Label_0,a", 0}, {"Label,a", 0},
                          {"Label_x,a", 0},      {"Label_-3,a", 0},   {"_5,a", 5},      {"Label_7", 7}};
    for (const Case& c : cases) EXPECT_EQ(ConfigTable::HeaderVersion(c.text), c.version) << c.text;
}

TEST(ConfigTableDialectTest, LabelRowsTheExampleTable) {
    std::unordered_map<std::string, std::vector<std::string>> labels;
    ConfigTable::Rows table =
        ConfigTable::Read("Label_7,ENG,ZH,CN[NEWLINE]LABEL_1,Yes,Y2,Y3[NEWLINE]LABEL_2,Wait;;please\\nnow,W2,W3");
    ASSERT_TRUE(ConfigTable::ReadLabels(table.rows, labels));
    EXPECT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels["LABEL_2"], (std::vector<std::string>{"Wait,please\nnow", "W2", "W3"}));
    EXPECT_EQ(ConfigTable::HeaderVersion(table.prepared), 7);

    labels.clear();
    // Only the texts turn ;; into a comma, not the key, and a row may have more than the four
    // cells it needs.
    table = ConfigTable::Read("h,x[NEWLINE]KEY;;1,a;;b,c,d,extra");
    ASSERT_TRUE(ConfigTable::ReadLabels(table.rows, labels));
    EXPECT_EQ(labels.count("KEY;;1"), 1u) << "keys keep their semicolons";
    EXPECT_EQ(labels["KEY;;1"][0], "a,b");
}

// ReadLabels fills the caller's map row by row without undoing it on failure. B lacks its third
// text, the second A repeats a key: both return false, keep the first A and never reach C.
TEST(ConfigTableDialectTest, LabelRowsStopAtTheFault) {
    engine::LogCapture log;
    struct Case {
        const char* text;
        std::size_t keptBeforeFault;
    };
    const Case cases[] = {
        {"h,x[NEWLINE]A,1,2,3[NEWLINE]B,1,2[NEWLINE]C,1,2,3", 1},
        {"h,x[NEWLINE]A,1,2,3[NEWLINE]A,4,5,6[NEWLINE]C,1,2,3", 1},
    };
    for (const Case& c : cases) {
        std::unordered_map<std::string, std::vector<std::string>> labels;
        EXPECT_FALSE(ConfigTable::ReadLabels(ConfigTable::Read(c.text).rows, labels)) << c.text;
        EXPECT_EQ(labels.size(), c.keptBeforeFault) << c.text;
        EXPECT_EQ(labels.count("C"), 0u) << c.text;
    }
}

// Both window ends are exclusive, so a tip starting or ending exactly at kNow stays out. Skipping
// a row for its time is no error: the reading still returns true.
TEST(ConfigTableDialectTest, TipsEnterOnlyWhileTheirWindowIsOpen) {
    const std::string start = "2021-6-1-12-0-0";  // equals now
    ConfigTable::Rows table = ConfigTable::Read(
        "Tips_3,a,b,c,d,e[NEWLINE]"
        "TIPS_1,2021-1-1-0-0-0,2022-1-1-0-0-0,Title;;1[LANG]标题,Body,NA[NEWLINE]"
        "TIPS_2," + start + ",2022-1-1-0-0-0,t,b,NA[NEWLINE]"
        "TIPS_3,2021-1-1-0-0-0," + start + ",t,b,NA[NEWLINE]"
        "TIPS_4,2020-1-1-0-0-0,2020-2-1-0-0-0,t,b,https://example.com");
    ConfigTable::Entries tips;
    ASSERT_TRUE(ConfigTable::ReadTips(table.rows, kNow, tips));
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips["TIPS_1"], (std::vector<std::string>{std::to_string(*Common::ParseMyCSVTimeStamp("2021-1-1-0-0-0")),
                                                         std::to_string(*Common::ParseMyCSVTimeStamp("2022-1-1-0-0-0")),
                                                         "Title,1[LANG]标题", "Body", "NA"}));

    engine::LogCapture log;
    // Unlike a closed window, these fail the reading: a time of five parts instead of six, 30
    // February, and a row with five cells instead of six.
    for (const char* bad : {"h,x[NEWLINE]T,2021-1-1-0-0,2022-1-1-0-0-0,t,b,NA",
                            "h,x[NEWLINE]T,2021-2-30-0-0-0,2022-1-1-0-0-0,t,b,NA",
                            "h,x[NEWLINE]T,2021-1-1-0-0-0,2022-1-1-0-0-0,t,b"}) {
        ConfigTable::Entries none;
        EXPECT_FALSE(ConfigTable::ReadTips(ConfigTable::Read(bad).rows, kNow, none)) << bad;
    }
}

TEST(ConfigTableDialectTest, SwitchesAreOnOnlyForExactlyON) {
    EXPECT_TRUE(ConfigTable::IsOn("ON"));
    for (const char* off : {"on", " ON", "ON ", "On", "", "1", "TRUE"}) EXPECT_FALSE(ConfigTable::IsOn(off)) << off;
}

// Apply chains Read and ApplyAll on one m_Data, so a second Apply within a test starts from what
// the first left there. The read status is not checked here; only ApplyAll's result is returned.
class LoginDataTest : public TempDataFolderTest {
protected:
    bool Apply(const std::string& text, const std::string& appVersion = "3.5") {
        ConfigTable::Rows table = ConfigTable::Read(text);
        return m_Data.ApplyAll(table.rows, kNow, appVersion);
    }
    LoginData m_Data;
};

TEST_F(LoginDataTest, SwitchesAndLimitsGoToTheSettingsStore) {
    // Cell 1 holds a switch, cell 5 the id list, cell 6 the address and cell 9 the count limit.
    // Neither the bare Reward row nor the unknown SomethingNew fails the table.
    ASSERT_TRUE(Apply("LoginData,x[NEWLINE]GiphyGif,ON[NEWLINE]GiphyUpload,ON[NEWLINE]TwitterUpload,on"
                      "[NEWLINE]GiphyMaker,ON,,,,,https://maker.example/[NEWLINE]ESelection_GIF,,,,,a|b|c"
                      "[NEWLINE]GiphyGif_TotalCount_Limit,,,,,,,,,1500[NEWLINE]Reward[NEWLINE]SomethingNew,1,2"));
    EXPECT_TRUE(DPlayerPref::LumoraEnableGiphyGif());
    EXPECT_TRUE(DPlayerPref::LumoraEnableGiphyUpload());
    EXPECT_FALSE(DPlayerPref::LumoraEnableTwitterUpload());
    EXPECT_TRUE(DPlayerPref::LumoraEnableGiphyEditor());
    EXPECT_EQ(DPlayerPref::LumoraGiphyEditorURL(), "https://maker.example/");
    EXPECT_EQ(DPlayerPref::LumoraGiphyEditorSelectionIds(), "a|b|c");
    EXPECT_EQ(DPlayerPref::LumoraGiphyGifTotalCountMax(), 1500);
}

TEST_F(LoginDataTest, ShortRowsOfOptionalCellsHaveNoEffect) {
    // The first two rows end one cell before their value: at cell 5 with the address due in cell
    // 6, and at cell 4 with the ids due in cell 5. The switch in cell 1 still applies.
    ASSERT_TRUE(Apply("LoginData,x[NEWLINE]GiphyMaker,ON,,,,[NEWLINE]ESelection_GIF,,,,"
                      "[NEWLINE]GiphyGif_TotalCount_Limit,,,,,,,,,"));
    EXPECT_TRUE(DPlayerPref::LumoraEnableGiphyEditor());
    EXPECT_EQ(DPlayerPref::LumoraGiphyEditorURL(), "");
    EXPECT_EQ(DPlayerPref::LumoraGiphyEditorSelectionIds().substr(0, 13), "UYgkFrfCaPJEk");
    EXPECT_EQ(DPlayerPref::LumoraGiphyGifTotalCountMax(), 2021) << "ten cells with cell 9 empty store 2021";
}

TEST_F(LoginDataTest, PromotionLinksByTarget) {
    ASSERT_TRUE(Apply("LoginData,x[NEWLINE]AppPromote,,,,MainPage,,https://home.example/"
                      "[NEWLINE]AppPromote,,,,GooglePlay,Store title,https://store.example/"
                      "[NEWLINE]AppPromote,,,,AppStore,Other,https://other.example/"
                      "[NEWLINE]AppPromote,,,,Elsewhere"));
    Common::AppPromote& promote = Common::AppPromote::Instance();
    EXPECT_EQ(promote.MainPageUrl(), "https://home.example/");
    EXPECT_EQ(promote.GooglePlayUrlTitle(), "Store title");
    EXPECT_EQ(promote.GooglePlayUrl(), "https://store.example/");
    EXPECT_EQ(promote.AppStoreUrlTitle(), "Other");
    EXPECT_EQ(promote.AppPageUrl(), "https://www.drovane.com/lumora/") << "untouched: its default";
}

// Switches, platforms and versions are lists split at | and matched by position. 3.51 is newer
// than the app's 3.5, while 3.5 itself is not. In the last case 9 has no platform at its position,
// so Android is judged by 3.4.
TEST_F(LoginDataTest, UpdatePromptCountsOnlyAnAndroidEntryThatIsOnAndNewer) {
    struct Case {
        const char* row;
        bool required;
    };
    const Case cases[] = {
        {"Version,ON|ON,,,iOS|Android,9.0|9.0", true},
        {"Version,ON|OFF,,,iOS|Android,9.0|9.0", false},
        {"Version,ON,,,Android,3.5", false},
        {"Version,ON,,,Android,3.51", true},
        {"Version,ON,,,Android,x", false},
        {"Version,ON,,,android,9", false},
        {"Version,ON|ON,,,Android,3.4|9", false},
    };
    for (const Case& c : cases) {
        // Preset to the opposite value, so a row that leaves the flag untouched fails the check.
        m_Data._showForceUpdate = !c.required;
        ASSERT_TRUE(Apply(std::string("LoginData,x[NEWLINE]") + c.row)) << c.row;
        EXPECT_EQ(m_Data._showForceUpdate, c.required) << c.row;
    }
    engine::LogCapture log;
    EXPECT_FALSE(Apply("LoginData,x[NEWLINE]Version,ON,,,iOS|Android,9")) << "lists shorter than the platforms";
}

TEST_F(LoginDataTest, TheLastSwitchedOnMessageDecides) {
    ASSERT_TRUE(Apply("LoginData,x[NEWLINE]Message,ON,2021-1-1-0-0-0,2022-1-1-0-0-0,Hello;; all,Body[LANG]正文,NA"));
    ASSERT_EQ(m_Data.messageDict.size(), 1u);
    EXPECT_EQ(m_Data.messageDict["MESSAGE_0"][2], "Hello, all");
    EXPECT_EQ(m_Data.messageDict["MESSAGE_0"][4], "NA");

    ASSERT_TRUE(Apply("LoginData,x[NEWLINE]Message,OFF"));
    EXPECT_EQ(m_Data.messageDict.size(), 1u) << "a row switched off is ignored";

    // The first message is open at kNow, the second ended in 2020. The second comes last and
    // decides, so nothing remains, not even the MESSAGE_0 kept from the earlier tables.
    ASSERT_TRUE(Apply("LoginData,x[NEWLINE]Message,ON,2021-1-1-0-0-0,2022-1-1-0-0-0,A,B,NA"
                      "[NEWLINE]Message,ON,2020-1-1-0-0-0,2020-2-1-0-0-0,C,D,NA"));
    EXPECT_TRUE(m_Data.messageDict.empty());
}

TEST_F(LoginDataTest, TableRowsAnnounceVersionAndAddress) {
    ASSERT_TRUE(Apply("LoginData,x[NEWLINE]Label_CSV,8,,,,,https://t.example/label"
                      "[NEWLINE]Tips_CSV,x,,,,,https://t.example/tips"));
    ASSERT_TRUE(m_Data.labelTable && m_Data.tipsTable);
    EXPECT_EQ(m_Data.labelTable->version, 8);
    EXPECT_EQ(m_Data.labelTable->address, "https://t.example/label");
    EXPECT_EQ(m_Data.tipsTable->version, 0) << "not an integer counts as 0";
}

TEST_F(LoginDataTest, AMalformedRowStopsTheReadingWithEarlierRowsApplied) {
    engine::LogCapture log;
    // Label_CSV has no address cell, so reading ends there. The switch before it is already stored
    // and is not rolled back; the one after it is never applied.
    EXPECT_FALSE(Apply("LoginData,x[NEWLINE]GiphyGif,ON[NEWLINE]Label_CSV,8[NEWLINE]GiphyUpload,ON"));
    EXPECT_TRUE(DPlayerPref::LumoraEnableGiphyGif());
    EXPECT_FALSE(DPlayerPref::LumoraEnableGiphyUpload());
    EXPECT_FALSE(Apply("LoginData,x[NEWLINE]Message,ON,2021-13-1-0-0-0,2022-1-1-0-0-0,A,B,NA"));
    EXPECT_FALSE(Apply("LoginData,x[NEWLINE]GiphyUpload"));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "[CSVManager] malformed table"));
}

}  // namespace
