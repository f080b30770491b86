#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

// Copies a file the user picked into one of the app's folders, all or nothing: the file is read
// once, checked whole, written under a temporary name beside the target and renamed onto it. A
// process killed meanwhile leaves at most that temporary "Import_Temp" file, which the galleries
// refuse and the GIF-library screen's clean-up deletes. The check sees the very bytes that are
// written, so a file changed after the check cannot slip through. Main thread.
class PickedFileCopy {
public:
    enum class Problem { None, Gone, Damaged, TooLarge, NotWritten };
    using Check = std::function<Problem(std::span<const std::uint8_t>)>;

    // Picked files above this are refused before they are read.
    static constexpr std::size_t kMaxBytes = std::size_t{100} << 20;
    // The temporary file's name in the target's folder, before the target's extension.
    static constexpr const char* kTemporaryStem = "Import_Temp";

    PickedFileCopy() = delete;

    // The whole file, or Gone (missing, not a file, unreadable) or TooLarge (over kMaxBytes).
    static Problem Read(const std::string& pickedPath, std::vector<std::uint8_t>& bytes);
    // A whole GIF of a size the decoder will show: it ends in the trailer and holds a picture.
    static Problem CheckGif(std::span<const std::uint8_t> bytes);
    static Problem Copy(const std::string& pickedPath, const std::string& targetPath, const Check& check);
    static Problem CopyGif(const std::string& pickedPath, const std::string& targetPath) {
        return Copy(pickedPath, targetPath, CheckGif);
    }
    // The label key of the GIF import's message that tells why nothing was imported; empty for None.
    static const char* ImportMessageKey(Problem problem);
};
