/*
 * Fuzzes file naming and type sniffing, splitting input at its first NUL.
 */
#include "fuzz/FuzzTarget.h"
#include "fuzz/ImagingInputs.h"

LUMORA_FUZZ_TARGET(fuzzinput::NameAndSniffFile)
