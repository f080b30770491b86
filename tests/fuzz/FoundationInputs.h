/*
 * Passes one input through the readers for configuration tables, CSV text, single values and JSON
 * records, ignoring what they return. Where a reader may refuse a text by throwing, just that
 * exception type is caught, so a different one escapes and fails the run. Several drivers feed the
 * output of one step into the next, so later steps see text in the form earlier ones produce.
 */
#pragma once

// What the foundation's fuzz targets do with one input; the corpus tests replay the same calls.
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "foundation/CSVManager.h"
#include "foundation/CommonJson.h"
#include "foundation/ConfigTable.h"
#include "foundation/LoginData.h"
#include "foundation/MParser.h"
#include "foundation/csv/CsvReader.h"
#include "foundation/network/MyWordClass.h"

namespace fuzzinput {

// The length is passed along with the pointer, so zero bytes inside the input stay in the text
// instead of ending it.
inline std::string Text(std::span<const std::uint8_t> bytes) {
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// The three downloaded tables go through the same reading; the configuration rows write settings, so
// the caller gives the run a data folder of its own.
inline void ReadConfigTables(std::span<const std::uint8_t> bytes) {
    // A fixed time makes an input take the same path on each run, which replaying a corpus depends
    // on.
    constexpr int kNow = 1700000000;
    ConfigTable::Rows table = ConfigTable::Read(Text(bytes));
    ConfigTable::HeaderVersion(table.prepared);
    std::unordered_map<std::string, std::vector<std::string>> labels;
    ConfigTable::ReadLabels(table.rows, labels);
    ConfigTable::Entries tips;
    ConfigTable::ReadTips(table.rows, kNow, tips);
    LoginData login;
    login.ApplyAll(table.rows, kNow, "1.0");
}

inline void ReadCsv(std::span<const std::uint8_t> bytes) {
    using namespace Drov::CSV;
    const std::string text = Text(bytes);
    for (const Csv& csv : {CsvReader::ParseCsv(text), CsvReader::ParseCsv(text, "[NEWLINE]")}) {
        // The range goes one below the first line and one past the last: 3 lines give -1, 0, 1, 2
        // and 3. The flag below is true for even numbers; -1 % 2 is -1 in C++, so line -1 gets
        // false.
        for (int line = -1; line <= csv.lineCount(); ++line) {
            csv.GetLineSplite(line);
            csv.GetLineSplite(line, ',', line % 2 == 0);
        }
    }
    try {
        CSVManager::SplitCsvNewLine(text);
    } catch (const CsvFormatError&) {
    }
    CsvReader::DebugStringGrid(CSVManager::SplitCsvGrid(text));
    const std::string prepared = CSVManager::HandleAsRichText(text);
    // The cells come from the prepared text, not the raw input, so the splitters below work on
    // what HandleAsRichText returned.
    for (const std::string& cell : CSVManager::SplitTextComma(prepared)) {
        CSVManager::SplitTextByWord(CSVManager::HandleCommas(cell), "[LANG]");
        CSVManager::SplitCsvLine(cell);
    }
}

// The first byte is the list separator, the rest the serialised record.
inline void ParseValues(std::span<const std::uint8_t> bytes) {
    // Reading bytes[0] and taking subspan(1) both need at least one byte.
    if (bytes.empty()) return;
    // The gap between 1 and 7 leaves numbers, such as 3, that match no listed kind.
    enum class Kind { None = 0, Some = 1, Many = 7 };
    static constexpr std::pair<std::string_view, Kind> kKinds[] = {{"None", Kind::None}, {"Some", Kind::Some}, {"Many", Kind::Many}};
    const char separator = static_cast<char>(bytes[0]);
    const std::string text = Text(bytes.subspan(1));
    MParser::ParseToString(text, "");
    MParser::ParseToInt(text, 0);
    MParser::ParseToInt64(text, 0);
    MParser::ParseToFloat(text, 0);
    MParser::ParseToBool(text, false);
    MParser::ParseToIntArray(text, separator, {});
    MParser::ParseToFloatArray(text, separator, {});
    MParser::ParseToBoolArray(text, separator, {});
    const std::vector<std::string> list = MParser::ParseToStringArray(text, separator, {});
    // The last index equals the list's size, one past its end, so each item reader also meets a
    // missing item; an empty list still gets one pass, with index 0.
    for (int index = 0; index <= static_cast<int>(list.size()); ++index) {
        MParser::ArrayItemParseToString(list, index, "");
        MParser::ArrayItemParseToInt(list, index, 0);
        MParser::ArrayItemParseToFloat(list, index, 0);
        MParser::ArrayItemParseToBool(list, index, false);
        MParser::ArrayItemParseToStringArray(list, index, ':', {});
        MParser::ArrayItemParseToIntArray(list, index, ':', {});
        MParser::ArrayItemParseToFloatArray(list, index, ':', {});
        MParser::ArrayItemParseToBoolArray(list, index, ':', {});
        // The try sits inside the loop so that one refused name does not skip the items after it.
        try {
            MParser::ArrayItemParseToEnum(list, index, Kind::Some, std::span<const std::pair<std::string_view, Kind>>(kKinds));
        } catch (const std::invalid_argument&) {
        }
    }
}

inline void ReadJsonRecords(std::span<const std::uint8_t> bytes) {
    const std::string text = Text(bytes);
    MyWordClass record;
    platform::Json::FromText(text, record);
    // Only the array reader may refuse with invalid_argument; FromText above stands outside the
    // try, so an exception from it would fail the run.
    try {
        Common::JsonCommon::JsonArray<MyWordClass>(text);
    } catch (const std::invalid_argument&) {
    }
}

}  // namespace fuzzinput
