#include <gtest/gtest.h>

#include "CorpusReplay.h"
#include "fuzz/ColorPickerInputs.h"

// Every stored row, hex text and file name the colour picker's fuzz targets kept must still be read cleanly.
TEST(ColorPickerFuzzCorpus, EveryStoredPresetRowIsReadCleanly) {
    corpus::Replay(corpus::Folder("colorpicker", "preset_text"), fuzzinput::ReadPresetText, 5);
}

TEST(ColorPickerFuzzCorpus, EveryHexTextIsReadCleanly) {
    corpus::Replay(corpus::Folder("colorpicker", "hex_text"), fuzzinput::ReadHexText, 5);
}

TEST(ColorPickerFuzzCorpus, EverySampleNameIsReadCleanly) {
    corpus::Replay(corpus::Folder("colorpicker", "sample_name"), fuzzinput::ReadSampleName, 5);
}
