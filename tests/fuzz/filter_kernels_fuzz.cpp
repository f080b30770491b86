/*
 * Runs one camera filter kernel step on each fuzzer input.
 */
#include "fuzz/FuzzTarget.h"
#include "fuzz/CameraInputs.h"

LUMORA_FUZZ_TARGET(fuzzinput::RunFilterKernel)
