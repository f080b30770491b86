#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace engine {

// Whole-file reads and writes for the codecs and for whoever saves pictures.
class FileBytes {
public:
    static constexpr std::uintmax_t kDefaultMaxBytes = 256ULL * 1024 * 1024;

    // The file's bytes; nothing (and a logged error) when it is missing, unreadable or larger
    // than maxBytes.
    static std::optional<std::vector<std::uint8_t>> Read(const std::filesystem::path& path,
                                                         std::uintmax_t maxBytes = kDefaultMaxBytes);
    // Writes to a temporary name beside the target, flushes it to disk and renames it into place,
    // so a reader never sees half a file. Missing parent folders are not created.
    static bool WriteAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
};

}  // namespace engine
