/*
 * Stitches random tables from dialect tokens and pushes each through the config table, label, tip,
 * CSV, timestamp and colour readers. Return values are ignored: a round passes if nothing crashes
 * or throws.
 */
#include <gtest/gtest.h>

#include <random>

#include "engine/Debug.h"
#include "foundation/Common.h"
#include "foundation/ConfigTable.h"
#include "foundation/csv/Csv.h"
#include "foundation/csv/CsvReader.h"

namespace {

// Downloaded tables are outside input: texts stitched from the dialect's own tokens must never
// crash the readers, whatever their order.
std::string RandomTableText(std::mt19937& random) {
    static const char* tokens[] = {"[NEWLINE]", "[LANG]", ",", ",,", ";;", "\\n", "\"", "\"\"", "\r", "\n", " ",
                                   "Label_", "7", "-", "2021-3-5-10-0-0", "ON", "LABEL_1", "x", "\xe4\xb8\xad", "_"};
    // Both bounds are inclusive, hence the minus one; a count of 0 gives an empty text.
    std::uniform_int_distribution<int> count(0, 40), pick(0, static_cast<int>(std::size(tokens)) - 1);
    std::string text;
    for (int i = count(random); i > 0; --i) text += tokens[pick(random)];
    return text;
}

TEST(OutsideTextRobustnessTest, RandomTablesAreReadOrRefusedButNeverCrash) {
    engine::Debug::EchoLevel(engine::LogType::Error);
    engine::LogCapture quiet;
    // The constant seed repeats the same texts on each run of a build, so a failure can be
    // reproduced.
    std::mt19937 random(20211);
    for (int round = 0; round < 3000; ++round) {
        std::string text = RandomTableText(random);
        ConfigTable::Rows table = ConfigTable::Read(text);
        std::unordered_map<std::string, std::vector<std::string>> labels;
        ConfigTable::Entries tips;
        // The table's status is not checked first, so the readers also meet the rows of a refused
        // table.
        ConfigTable::ReadLabels(table.rows, labels);
        ConfigTable::ReadTips(table.rows, 1'700'000'000, tips);
        ConfigTable::HeaderVersion(table.prepared);
        Drov::CSV::CsvReader::SplitCsvGrid(text);
        for (const std::string& piece : Drov::CSV::Csv::SplitCsvLine(text)) Common::ParseMyCSVTimeStamp(piece);
        Common::HexToVector4(text);
    }
    engine::Debug::EchoLevel(engine::LogType::Info);
}

}  // namespace
