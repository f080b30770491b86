#include <gtest/gtest.h>

#include "CorpusReplay.h"
#include "fuzz/CameraInputs.h"

// Every text the link test's fuzz target kept must still be judged cleanly.
TEST(CameraFuzzCorpus, EveryKeptTextPassesTheLinkTestCleanly) {
    corpus::Replay(corpus::Folder("camera", "qr_link"), fuzzinput::LinkTest, 5);
}
