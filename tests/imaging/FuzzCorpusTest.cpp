#include <gtest/gtest.h>

#include "CorpusReplay.h"
#include "fuzz/ImagingInputs.h"

// Every file name and head the sniffer's fuzz target kept must still be read cleanly.
TEST(ImagingFuzzCorpus, EveryNameAndHeadIsReadCleanly) {
    corpus::Replay(corpus::Folder("imaging", "file_name_sniff"), fuzzinput::NameAndSniffFile, 5);
}
