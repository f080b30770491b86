#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/Debug.h"

namespace corpus {

using Bytes = std::vector<std::uint8_t>;

// The fixtures folder of a fuzz target's corpus: inputs that once reached new code.
inline std::filesystem::path Folder(const std::string& testFolder, const std::string& target) {
    return std::filesystem::path(LUMORA_FIXTURES_DIR) / testFolder / "fuzz-corpus" / target;
}

// Runs every input of a corpus folder through drive, in name order, with the log captured: refusals
// are logged by design. A crash, leak or undefined behaviour fails the test under the sanitizers.
inline void Replay(const std::filesystem::path& folder, const std::function<void(const Bytes&)>& drive,
                   std::size_t minimumInputs = 1) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    ASSERT_GE(files.size(), minimumInputs) << folder;
    engine::LogCapture quiet;
    engine::Debug::EchoLevel(engine::LogType::Error);
    for (const auto& file : files) {
        SCOPED_TRACE(file.string());
        std::ifstream in(file, std::ios::binary);
        drive(Bytes(std::istreambuf_iterator<char>(in), {}));
    }
    engine::Debug::EchoLevel(engine::LogType::Info);
}

}  // namespace corpus
