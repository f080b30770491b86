/*
 * Forwards splitting and replacing to the text and CSV helpers, fixing the separators and markers
 * of the table dialect.
 */
#include "foundation/CSVManager.h"

#include "foundation/TextCut.h"


std::string CSVManager::HandleAsRichText(const std::string& rawCsvText) {
    std::string text(TextCut::Trim(rawCsvText));
    // Trimming comes first, so a line break written as backslash-n at either end of the text
    // survives.
    TextCut::ReplaceAll(text, "\\n", "\n");
    return text;
}

std::optional<std::vector<std::string>> CSVManager::SplitCsvNewLine(const std::string& csvText) {
    return Drov::CSV::CsvReader::SplitCsvLines(csvText, "[NEWLINE]");
}

std::vector<std::string> CSVManager::SplitTextComma(const std::string& text) { return SplitTextByWord(text, ","); }

std::string CSVManager::HandleCommas(const std::string& text) {
    std::string converted = text;
    // Turns "a;;b" into "a,b". Cells must be split at their commas before this, or the restored
    // comma would cut the text in two.
    TextCut::ReplaceAll(converted, ";;", ",");
    return converted;
}

std::vector<std::string> CSVManager::SplitTextByWord(const std::string& text, const std::string& word) {
    return TextCut::Split(text, word);
}

Drov::CSV::CellGrid CSVManager::SplitCsvGrid(const std::string& csvText) {
    return Drov::CSV::CsvReader::SplitCsvGrid(csvText, true);
}

std::vector<std::string> CSVManager::SplitCsvLine(const std::string& line) { return Drov::CSV::Csv::SplitCsvLine(line); }

std::string CSVManager::_DebugOutputGrid(const Drov::CSV::CellGrid& grid) {
    return Drov::CSV::CsvReader::DebugStringGrid(grid);
}
