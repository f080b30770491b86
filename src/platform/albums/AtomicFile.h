#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

namespace platform {

// Writes a whole file under a temporary name beside it, syncs it and renames it into place, so the
// final name only ever holds complete bytes. False (and nothing at `path`) when any step fails.
bool WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

}  // namespace platform
