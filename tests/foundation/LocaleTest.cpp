/*
 * Loads a label table from a fixture through ConfigTable into the static Locale::labelDict, then
 * checks what Locale::t and Locale::d return for it. The dictionary outlives a test, so the
 * fixture empties it before and after each one. The language goes through DPlayerPref into stored
 * settings, which is why the tests sit on the temporary data folder. One test also routes the log
 * to a console sink to catch a warning.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "TempDataFolder.h"
#include "engine/Debug.h"
#include "foundation/ConfigTable.h"
#include "foundation/DebugConsoleSink.h"
#include "foundation/DebugManager.h"
#include "foundation/Locale.h"

namespace {

using Lang = DPlayerPref::Language;

std::string ReadFixture(const std::string& name) {
    std::ifstream in(std::string(LUMORA_FIXTURES_DIR) + "/foundation/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Keeps the lines that reach the on-screen console.
struct ConsoleLines : DebugConsoleSink {
    bool Alive() const override { return true; }
    void WriteRow(const std::string& line, int) override { lines.push_back(line); }
    void Dismiss() override {}
    std::vector<std::string> lines;
};

class LocaleTest : public TempDataFolderTest {
protected:
    void SetUp() override {
        TempDataFolderTest::SetUp();
        Locale::labelDict.clear();
    }
    void TearDown() override {
        Locale::labelDict.clear();
        TempDataFolderTest::TearDown();
    }
    void LoadFixture() {
        ConfigTable::Rows table = ConfigTable::Read(ReadFixture("Label_CSV.csv"));
        // The fatal asserts end only this helper, not the test that called it; the caller would go
        // on with whatever labels were read.
        ASSERT_EQ(table.status, ConfigTable::Rows::Status::Rows);
        ASSERT_TRUE(ConfigTable::ReadLabels(table.rows, Locale::labelDict));
        EXPECT_EQ(ConfigTable::HeaderVersion(table.prepared), 3);
    }
};

TEST_F(LocaleTest, BeforeAnyTableTheKeyComesBackUntouched) {
    EXPECT_EQ(Locale::t("LABEL_43", {"@num1", "5"}), "LABEL_43");
    EXPECT_EQ(Locale::d("LABEL_43", "fallback"), "LABEL_43");
}

TEST_F(LocaleTest, LabelsResolveInEachLanguageWithPlaceholders) {
    LoadFixture();
    struct Case {
        Lang language;
        const char* expected;
    };
    // NONE gives an empty text for a known key, unlike a missing key, which gives the key itself.
    const Case cases[] = {
        {Lang::ENG, "Saved 3 of 10"},
        {Lang::ZH, "已保存 3 / 10"},
        {Lang::CN, "已儲存 3 / 10"},
        {Lang::NONE, ""},
    };
    for (const Case& c : cases) {
        Locale::Language(c.language);
        EXPECT_EQ(Locale::t("LABEL_43", {"@num1", "3", "@num2", "10"}), c.expected) << static_cast<int>(c.language);
    }
    Locale::Language(Lang::ENG);
    EXPECT_EQ(Locale::t("LABEL_1"), "Yes");
    EXPECT_EQ(Locale::t("LABEL_ThankYou", {"@name1", "Ada"}), "Thank you, Ada!\nSee you");
    EXPECT_EQ(Locale::t("LABEL_404"), "LABEL_404") << "a missing key shows as itself";
    EXPECT_EQ(DPlayerPref::UserLanguage(), Lang::ENG) << "Language is the stored user language";
}

TEST_F(LocaleTest, AnEmptyTextFallsBackOnlyInD) {
    LoadFixture();
    Locale::Language(Lang::ZH);
    EXPECT_EQ(Locale::t("LABEL_ThankYou"), "");
    EXPECT_EQ(Locale::d("LABEL_ThankYou", "Thanks"), "Thanks");
    // The fallback stands in for an empty text only, so an unknown key still comes back as the
    // key.
    EXPECT_EQ(Locale::d("LABEL_404", "Thanks"), "LABEL_404") << "a missing key is not empty";
    Locale::Language(Lang::CN);
    EXPECT_EQ(Locale::d("LABEL_ThankYou", "Thanks", {"@name1", "Ada"}), "謝謝 Ada");
}

TEST_F(LocaleTest, AnOddArgumentListIsLoggedAndNothingIsReplaced) {
    LoadFixture();
    auto console = std::make_shared<ConsoleLines>();
    DebugManager::EnabledUIConsole = true;
    ASSERT_TRUE(DebugManager::RegisterConsole(console));
    // Three arguments leave @num2 without a value, and then even the complete @num1 pair is left
    // unapplied.
    EXPECT_EQ(Locale::t("LABEL_43", {"@num1", "3", "@num2"}), "Saved @num1 of @num2");
    DebugManager::EnabledUIConsole = false;
    // With the flag already off, this call does not reach the sink: the size check below still
    // finds just the one error line.
    DebugManager::Log("closes the console");
    ASSERT_EQ(console->lines.size(), 1u);
    EXPECT_EQ(console->lines[0], "<color=#ff0000ff>[CSVManager] args[] pair not matched!</color>");
}

TEST_F(LocaleTest, PairsApplyInOrderAndAValueIsNotExpandedByItsOwnPlaceholder) {
    LoadFixture();
    // The first pair turns the text into "Saved @num2! of @num2", so the second pair fills both
    // places. In the next case @num1 is done after its own pass, and the copies its value brought
    // in stay.
    EXPECT_EQ(Locale::t("LABEL_43", {"@num1", "@num2!", "@num2", "10"}), "Saved 10! of 10");
    EXPECT_EQ(Locale::t("LABEL_43", {"@num1", "@num1@num1", "@num2", "x"}), "Saved @num1@num1 of x");
    EXPECT_EQ(Locale::t("LABEL_43", {"@num1", "", "@num2", ""}), "Saved  of ") << "an absent value removes it";
}

}  // namespace
