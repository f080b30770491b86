#pragma once

#include <string>

// The "_Temp" mark of unfinished GIF files.
namespace TempFileName {

// The path with "_Temp" taken off the end of the file's base name; a folder named with "_Temp"
// and a mark elsewhere in the name are left alone.
std::string WithoutTempSuffix(const std::string& path);

}  // namespace TempFileName
