/*
 * Collects quoted cells in strWriter and stores text under a final ".csv" name only once it is
 * completely on disk. Save hands the collected text to WriteTextToCSV, which writes a temporary
 * file in the target folder and then renames or links it to its final name. Saving leaves
 * strWriter as it is, so later cells extend the same text.
 */
#include "foundation/csv/CsvWriter.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "engine/Debug.h"

namespace Drov::CSV {
namespace {

bool WriteDurably(const std::filesystem::path& path, const std::string& text) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    // The order matters: fflush hands the stdio buffer to the system, and fsync can force out only
    // what has arrived there.
    bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size() && std::fflush(file) == 0 &&
                   ::fsync(::fileno(file)) == 0;
    // fclose stands first so that the file is closed even after a failed write.
    return std::fclose(file) == 0 && written;
}

}  // namespace

// The text a"b is stored as "a""b" followed by the delimiter.
void CsvWriter::AddCell(const std::string& text, char delimiter) {
    strWriter += '"';
    for (char c : text) {
        if (c == '"') strWriter += '"';
        strWriter += c;
    }
    strWriter += '"';
    strWriter += delimiter;
}

void CsvWriter::NewLine() { strWriter += '\n'; }

std::filesystem::path CsvWriter::Save(const std::string& folderPath, const std::string& fileName, bool replace) const {
    return WriteTextToCSV(strWriter, folderPath, fileName, replace);
}

std::filesystem::path CsvWriter::WriteTextToCSV(const std::string& text, const std::string& folderPath,
                                                const std::string& fileName, bool replace) {
    namespace fs = std::filesystem;
    fs::path folder(folderPath);
    std::error_code error;
    fs::create_directories(folder, error);

    // The temporary file shares the target's folder because rename and link do not work across
    // file systems. The process id keeps two processes saving the same name apart.
    fs::path temporary = folder / ("." + fileName + ".csv." + std::to_string(::getpid()) + ".tmp");
    if (!WriteDurably(temporary, text)) {
        engine::Debug::LogError("[CsvWriter] cannot write " + temporary.string());
        fs::remove(temporary, error);
        return {};
    }
    fs::path target = folder / (fileName + ".csv");
    if (replace) {
        fs::rename(temporary, target, error);
        if (error) {
            engine::Debug::LogError("[CsvWriter] cannot replace " + target.string() + ": " + error.message());
            fs::remove(temporary, error);
            return {};
        }
        return target;
    }
    // A hard link never replaces a file, so a name taken meanwhile is skipped, not overwritten.
    for (int n = 1; ::link(temporary.c_str(), target.c_str()) != 0; ++n) {
        // Only a taken name is worth another try; any other error would come back for each new
        // name and the loop would not end.
        if (errno != EEXIST) {
            engine::Debug::LogError("[CsvWriter] cannot create " + target.string());
            fs::remove(temporary, error);
            return {};
        }
        target = folder / (fileName + " (" + std::to_string(n) + ").csv");
    }
    // After link the file has two names, so removing this one leaves the target intact.
    fs::remove(temporary, error);
    return target;
}

}  // namespace Drov::CSV
