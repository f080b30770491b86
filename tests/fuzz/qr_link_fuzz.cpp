/*
 * Runs the camera's link test step on each fuzzer input.
 */
#include "fuzz/CameraInputs.h"
#include "fuzz/FuzzTarget.h"

LUMORA_FUZZ_TARGET(fuzzinput::LinkTest)
