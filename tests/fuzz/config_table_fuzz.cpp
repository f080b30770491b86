#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/Application.h"
#include "fuzz/FoundationInputs.h"
#include "fuzz/FuzzTarget.h"

namespace {

const std::filesystem::path& DataFolder() {
    static const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("lumora-config-table-fuzz-" + std::to_string(::getpid()));
    return folder;
}

// Configuration rows write settings: into a folder of this run, not the user's, gone when it ends.
void ReadConfigTablesAside(std::span<const std::uint8_t> bytes) {
    static const bool aside = [] {
        engine::Application::OverridePersistentDataPath(DataFolder());
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(DataFolder(), ignored);
        });
        return true;
    }();
    (void)aside;
    fuzzinput::ReadConfigTables(bytes);
}

}  // namespace

LUMORA_FUZZ_TARGET(ReadConfigTablesAside)
