#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/csv/CsvReader.h"
#include "foundation/network/ConfigurationManager.h"

// The configuration manager's text operations for the app's table dialect: rows separated by the
// marker "[NEWLINE]", cells by commas, ";;" for a comma inside a text, "[LANG]" between the
// language versions of a tip or announcement. None keeps state.
class CSVManager : public ConfigurationManager {
public:
    // Trims the whole text and turns every backslash-n into a line feed.
    static std::string HandleAsRichText(const std::string& rawCsvText);
    // The rows after the header piece, each without one leading comma. Empty when the text holds no
    // "[NEWLINE]"; an empty row throws Drov::CSV::CsvFormatError.
    static std::optional<std::vector<std::string>> SplitCsvNewLine(const std::string& csvText);
    static std::vector<std::string> SplitTextComma(const std::string& text);
    static std::string HandleCommas(const std::string& text);
    static std::vector<std::string> SplitTextByWord(const std::string& text, const std::string& word);

    // The quoted-CSV grid reader; each line also goes to the engine log.
    static Drov::CSV::CellGrid SplitCsvGrid(const std::string& csvText);
    static std::vector<std::string> SplitCsvLine(const std::string& line);
    static std::string _DebugOutputGrid(const Drov::CSV::CellGrid& grid);
};
