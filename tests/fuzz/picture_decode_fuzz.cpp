/*
 * Runs the engine's picture decoding step on each fuzzer input.
 */
#include "fuzz/FuzzTarget.h"
#include "fuzz/EngineInputs.h"

LUMORA_FUZZ_TARGET(fuzzinput::DecodePicture)
