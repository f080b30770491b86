/*
 * Offers the static CSV readers as methods of a scene component. The methods hold no parsing state
 * and forward their arguments; only the instance reference is shared.
 */
#include "foundation/csv/CSVReaderMono.h"

#include "foundation/csv/Csv.h"

CSVReaderMono* CSVReaderMono::GetInstance() {
    if (!instance) instance = engine::New<engine::GameObject>("[CSVReader_GO]")->AddComponent<CSVReaderMono>();
    return instance.Get();
}

// The component enabled last becomes the one GetInstance returns, so one placed in a scene is used
// without creating another.
void CSVReaderMono::OnEnable() { instance = this; }

std::optional<std::vector<std::string>> CSVReaderMono::SplitCsvNewLine(const std::string& csvText) const {
    return Drov::CSV::CsvReader::SplitCsvLines(csvText, "[NEWLINE]");
}

std::vector<std::string> CSVReaderMono::SplitCsvLine(const std::string& line) const {
    return Drov::CSV::Csv::SplitCsvLine(line);
}

Drov::CSV::CellGrid CSVReaderMono::SplitCsvGrid(const std::string& csvText) const {
    return Drov::CSV::CsvReader::SplitCsvGrid(csvText, true);
}

std::string CSVReaderMono::DebugOutputGrid(const Drov::CSV::CellGrid& grid) const {
    return Drov::CSV::CsvReader::DebugStringGrid(grid);
}
