/*
 * Fuzzes the weather and coin market reply readers with one text.
 */
#include "fuzz/FuzzTarget.h"
#include "fuzz/LibraryInputs.h"

LUMORA_FUZZ_TARGET(fuzzinput::ReadSampleReplies)
