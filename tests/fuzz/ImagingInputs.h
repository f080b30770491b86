#pragma once

// What the imaging fuzz target does with one input; the corpus test replays the same calls.
#include <algorithm>
#include <cstdint>
#include <span>
#include <string>

#include "foundation/DateTime.h"
#include "imaging/files/FileMimeAndExtension.h"
#include "imaging/files/FilePathName.h"

namespace fuzzinput {

// "name\0bytes": a picked or downloaded file's name and its first bytes; without a NUL, bytes only.
inline void NameAndSniffFile(std::span<const std::uint8_t> input) {
    const auto nul = std::find(input.begin(), input.end(), 0);
    const bool named = nul != input.end();
    const std::string name = named ? std::string(input.begin(), nul) : std::string();
    const std::span<const std::uint8_t> bytes = named ? input.subspan(name.size() + 1) : input;
    std::string mime, extension;
    FileMimeAndExtension().GetFileMimeAndExtension(bytes, mime, extension, name);
    FilePathName& names = FilePathName::Instance();
    names.CompareFileNameWithTime(name, *DateTime::FromParts(2024, 2, 29, 12, 30, 15, 500));
    names.EnsureValidFileName(name);
    names.EnsureLocalPath(name);
}

}  // namespace fuzzinput
