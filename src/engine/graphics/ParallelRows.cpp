#include "engine/graphics/ParallelRows.h"

namespace engine {

// The engine's thread pool takes these ranges once it exists; until then they run here, in one piece.
void ParallelRows(int rowCount, const std::function<void(int rowBegin, int rowEnd)>& job) {
    if (rowCount > 0) job(0, rowCount);
}

}  // namespace engine
