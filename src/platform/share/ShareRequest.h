#pragma once

#include <filesystem>
#include <string>

namespace platform {

// What the app hands to the share sheet.
struct ShareRequest {
    std::string body;
    std::filesystem::path file;  // empty for text alone
    std::string link;
    std::string subject;
    std::string contentType;  // "image/png", ...
    bool useChooser = true;
    std::string chooserTitle;
};

}  // namespace platform
