#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

// Tells a file's type from its first bytes. Signatures shared by two kinds (RIFF, ASF, ZIP, OGG)
// are told apart by the file name's extension. Nothing matching gives "application/octet-stream"
// and ".unknown".
class FileMimeAndExtension {
public:
    void GetFileMimeAndExtension(std::span<const std::uint8_t> fileBytes, std::string& mime, std::string& extensionName,
                                 const std::string& fileName = "") const;
    // Reads the head of the file; a missing file matches nothing.
    void GetFileMimeAndExtension(const std::filesystem::path& filePath, std::string& mime,
                                 std::string& extensionName) const;
    std::string GetFileMime(std::span<const std::uint8_t> fileBytes, const std::string& fileName = "") const;
    std::string GetFileExtension(std::span<const std::uint8_t> fileBytes, const std::string& fileName = "") const;
    void _LogByteSequence(std::span<const std::uint8_t> fileBytes, const std::string& fileName) const;

    // The longest signature: how many leading bytes the sniffer looks at.
    static constexpr std::size_t kHeadBytes = 16;
};
