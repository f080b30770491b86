#pragma once

#include <functional>

namespace engine {

// Runs job over consecutive row ranges covering [0, rowCount), spread over the engine's thread pool
// and the calling thread; returns when all are done. Small counts run in one piece right here.
void ParallelRows(int rowCount, const std::function<void(int rowBegin, int rowEnd)>& job);

// The same for a pass over a picture's pixels, run in one piece right here below a quarter of a
// million pixels: for a memory-bound pass over a small picture, waking the workers costs more
// (in process CPU) than it saves.
void ParallelPixelRows(int rowCount, int rowWidth, const std::function<void(int rowBegin, int rowEnd)>& job);

}  // namespace engine
