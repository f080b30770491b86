#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/Debug.h"

// Defines the libFuzzer entry point as a call of one input driver. Refusals are logged as errors by
// design, so only errors are echoed to keep the runs fast.
#define LUMORA_FUZZ_TARGET(drive)                                                    \
    extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) { \
        static const bool quiet = (engine::Debug::EchoLevel(engine::LogType::Error), true); \
        (void)quiet;                                                                 \
        drive({data, size});                                                         \
        return 0;                                                                    \
    }
