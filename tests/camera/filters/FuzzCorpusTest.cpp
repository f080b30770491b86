#include <gtest/gtest.h>

#include "CorpusReplay.h"
#include "fuzz/CameraInputs.h"

// Every frame and parameter set the filter kernels' fuzz target kept must still run cleanly.
TEST(CameraFuzzCorpus, EveryKernelRunsCleanlyOnEveryKeptInput) {
    corpus::Replay(corpus::Folder("camera", "filter_kernels"), fuzzinput::RunFilterKernel, 48);
}
