#pragma once

#include <cstddef>
#include <string>

// Copies a GIF the user picked into the app's GIF folder, all or nothing: the file is read once,
// checked to be a whole GIF of a size we can show, written under a "_Temp" name beside the target
// and renamed onto it. A process killed meanwhile leaves at most that "_Temp" file, which the
// galleries refuse and the GIF-library screen's clean-up deletes. Main thread.
class GifImportCopy {
public:
    enum class Outcome { Copied, Gone, Damaged, TooLarge, NotWritten };

    // Picked files above this are refused before they are read.
    static constexpr std::size_t kMaxBytes = std::size_t{100} << 20;
    // The temporary file's name in the target's folder.
    static constexpr const char* kTemporaryName = "Import_Temp.gif";

    GifImportCopy() = delete;

    static Outcome Copy(const std::string& pickedPath, const std::string& targetPath);
    // The label key of the message that tells the user why nothing was imported; empty for Copied.
    static const char* MessageKey(Outcome outcome);
};
