#pragma once

// The decode settings a GIF player hands to its decoder. The player component names these
// enumerations as its own (LoopkitPlayerComponent::DecodeMode and so on).
struct LoopkitDecodeSettings {
    // Advanced decodes only the frames picked by FramePickingMethod.
    enum class DecodeMode { Normal = 0, Advanced = 1 };
    enum class FramePickingMethod {
        ContinuousFromBeginning = 0,
        AverageInterval = 1,
        OneHalf = 2,
        OneThird = 3,
        OneFourth = 4,
    };
    // Where the decode runs: one shared decode thread with a queue, frame-stepped on the main
    // thread, or a decode thread of its own.
    enum class Decoder { Loopkit_QueuedThread = 0, Loopkit_Coroutines = 1, Loopkit_MultiThreaded = 2 };
};
