#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/Application.h"
#include "fuzz/FoundationInputs.h"
#include "fuzz/FuzzTarget.h"

namespace {

// Configuration rows write settings: into a folder of this run, not the user's.
void ReadConfigTablesAside(std::span<const std::uint8_t> bytes) {
    static const bool aside = [] {
        engine::Application::OverridePersistentDataPath(std::filesystem::temp_directory_path() /
                                                        ("lumora-config-table-fuzz-" + std::to_string(::getpid())));
        return true;
    }();
    (void)aside;
    fuzzinput::ReadConfigTables(bytes);
}

}  // namespace

LUMORA_FUZZ_TARGET(ReadConfigTablesAside)
