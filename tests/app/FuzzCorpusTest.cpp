#include <gtest/gtest.h>

#include "CorpusReplay.h"
#include "fuzz/CameraScreenInputs.h"

// Every path the camera screen's fuzz target kept must still be named cleanly.
TEST(CameraScreenFuzzCorpus, EveryListedPathIsNamedCleanly) {
    corpus::Replay(corpus::Folder("app", "shown_name"), fuzzinput::ReadShownNames, 5);
}
