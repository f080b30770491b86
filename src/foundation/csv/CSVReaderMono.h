#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "foundation/csv/CsvReader.h"

// The CSV reading operations as a scene component with one live instance.
class CSVReaderMono : public engine::Behaviour {
public:
    // The live instance; made on a new object "[CSVReader_GO]" when there is none.
    static CSVReaderMono* GetInstance();

    // The table dialect's row split at "[NEWLINE]".
    std::optional<std::vector<std::string>> SplitCsvNewLine(const std::string& csvText) const;
    std::vector<std::string> SplitCsvLine(const std::string& line) const;
    // Each line also goes to the engine log.
    Drov::CSV::CellGrid SplitCsvGrid(const std::string& csvText) const;
    std::string DebugOutputGrid(const Drov::CSV::CellGrid& grid) const;

    static inline engine::Ref<CSVReaderMono> instance;

protected:
    void OnEnable() override;
};
