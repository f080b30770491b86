#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace platform {

// Named text-to-text dictionaries kept across runs, one JSON file per name in the "Records" folder
// of the private data folder. A save writes a temporary file and renames it into place, so a crash
// leaves the old record or the new one, never half of one. Names are restricted to letters, digits,
// "_" and "-" (at most 64), so a name can never reach outside the folder.
class RecordStore {
public:
    using Dictionary = std::map<std::string, std::string>;

    RecordStore() = delete;

    static bool IsValidName(const std::string& name);
    static bool Has(const std::string& name);
    // The saved dictionary; nothing when there is none, the name is not valid or the file does not
    // read as a dictionary of texts (logged).
    static std::optional<Dictionary> Load(const std::string& name);
    // False (logged) when the name is not valid or the file could not be written.
    static bool Save(const std::string& name, const Dictionary& dictionary);

    static std::filesystem::path FileOf(const std::string& name);

    // Records larger than this are not read.
    static constexpr std::size_t kMaxRecordBytes = 16u * 1024u * 1024u;
};

}  // namespace platform
