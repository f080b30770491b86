/*
 * Runs the CSV reading step on each input the fuzzer makes.
 */
#include "fuzz/FuzzTarget.h"
#include "fuzz/FoundationInputs.h"

LUMORA_FUZZ_TARGET(fuzzinput::ReadCsv)
