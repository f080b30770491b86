/*
 * Gives steady-clock seconds from an unspecified starting point; only differences mean anything.
 */
#include "engine/core/Clock.h"

#include <chrono>

namespace engine {

double SystemClock::Now() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace engine
