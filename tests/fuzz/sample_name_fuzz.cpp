/*
 * Runs the colour picker's sample name reading on each fuzzer input.
 */
#include "fuzz/ColorPickerInputs.h"
#include "fuzz/FuzzTarget.h"

LUMORA_FUZZ_TARGET(fuzzinput::ReadSampleName)
