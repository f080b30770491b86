#pragma once

#include <functional>

namespace engine {

// Runs job over consecutive row ranges covering [0, rowCount), spread over the engine's thread pool
// and the calling thread; returns when all are done. Small counts run in one piece right here.
void ParallelRows(int rowCount, const std::function<void(int rowBegin, int rowEnd)>& job);

}  // namespace engine
