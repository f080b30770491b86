#include <gtest/gtest.h>

#include "CorpusReplay.h"
#include "TempDataFolder.h"
#include "fuzz/FoundationInputs.h"

// Every input the foundation's fuzz targets kept must still be read, or refused, cleanly. The data
// folder catches the settings that configuration rows write.
class FoundationFuzzCorpus : public TempDataFolderTest {};

TEST_F(FoundationFuzzCorpus, EveryInputIsReadOrRefusedCleanly) {
    const struct {
        const char* target;
        void (*drive)(std::span<const std::uint8_t>);
    } targets[] = {{"config_table", fuzzinput::ReadConfigTables},
                   {"csv_reader", fuzzinput::ReadCsv},
                   {"mparser", fuzzinput::ParseValues},
                   {"json_record", fuzzinput::ReadJsonRecords}};
    for (const auto& [target, drive] : targets) {
        SCOPED_TRACE(target);
        corpus::Replay(corpus::Folder("foundation", target), drive, 5);
    }
}
