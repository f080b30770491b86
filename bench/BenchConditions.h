#pragma once

// What the Lumora benchmarks print beside their figures, and the file counts they wait on.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstddef>
#include <filesystem>
#include <string>

#include "engine/core/ThreadPool.h"

namespace BenchConditions {

// The load average and the shared pool's threads, so that a figure is never read without them.
inline void PrintLoad(benchmark::State& state) {
    double load[1] = {0};
    if (::getloadavg(load, 1) == 1) state.counters["load"] = load[0];
    state.counters["threads"] = static_cast<double>(engine::ThreadPool::Shared().threadCount());
}

// Visible files of one extension directly in folder (a save in progress is a hidden temporary).
inline std::size_t FilesWithExtension(const std::filesystem::path& folder, const std::string& extension) {
    std::size_t count = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        count += entry.path().extension() == extension && !entry.path().filename().string().starts_with(".");
    return count;
}

}  // namespace BenchConditions
