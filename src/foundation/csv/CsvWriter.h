#pragma once

#include <filesystem>
#include <string>

namespace Drov::CSV {

// Builds a quoted comma-separated text cell by cell and saves it as a ".csv" file.
class CsvWriter {
public:
    // A quote, the text with its quotes doubled, a quote, then the delimiter (after every cell).
    void AddCell(const std::string& text, char delimiter = ',');
    void NewLine();
    std::filesystem::path Save(const std::string& folderPath, const std::string& fileName, bool replace = false) const;

    // Writes folderPath/fileName.csv, creating the folder. Without replace an existing file is kept
    // and the text goes to "fileName (n).csv" with the first free n. Returns the path written, or an
    // empty path when the text could not be written.
    static std::filesystem::path WriteTextToCSV(const std::string& text, const std::string& folderPath,
                                                const std::string& fileName, bool replace = false);

    std::string strWriter;
};

}  // namespace Drov::CSV
