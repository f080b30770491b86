#include <gtest/gtest.h>

#include "CorpusReplay.h"
#include "fuzz/EngineInputs.h"

// Every input the engine's fuzz targets kept must still be read, or refused, cleanly.
TEST(EngineFuzzCorpus, EveryInputIsReadOrRefusedCleanly) {
    const struct {
        const char* target;
        void (*drive)(std::span<const std::uint8_t>);
    } targets[] = {{"picture_decode", fuzzinput::DecodePicture},
                   {"wav_reader", fuzzinput::ReadWav},
                   {"rich_text", fuzzinput::ParseRichText}};
    for (const auto& [target, drive] : targets) {
        SCOPED_TRACE(target);
        corpus::Replay(corpus::Folder("engine", target), drive, 5);
    }
}
