#pragma once

#include <functional>

namespace engine {

// Runs job over consecutive row ranges covering [0, rowCount). Ranges may run at the same time on
// worker threads; the call returns when all are done.
void ParallelRows(int rowCount, const std::function<void(int rowBegin, int rowEnd)>& job);

}  // namespace engine
