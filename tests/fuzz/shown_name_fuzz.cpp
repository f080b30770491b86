/*
 * Runs the camera screen's shown name reading on each fuzzer input.
 */
#include "fuzz/CameraScreenInputs.h"
#include "fuzz/FuzzTarget.h"

LUMORA_FUZZ_TARGET(fuzzinput::ReadShownNames)
