#pragma once

#include <filesystem>
#include <string>

#include "platform/sysinfo/SystemInformation.h"

namespace platform {

// Reads the system information of a Linux machine from /proc, /sys and /etc under a root folder
// ("/" for the machine itself; tests give a folder laid out the same way). Lumora draws on the CPU,
// so every value about a graphics device stays unknown.
class OsSystemInformation : public SystemInformationSource {
public:
    explicit OsSystemInformation(std::filesystem::path root = "/") : m_Root(std::move(root)) {}

    SystemInformation Read() override;

    // The app-specific identifier of a machine id of 32 hex digits: HMAC-SHA256 keyed by the id over
    // Lumora's own application key, as 32 lower-case hex digits; empty for any other id.
    static std::string AppSpecificIdentifier(const std::string& machineId);

private:
    std::filesystem::path m_Root;
};

}  // namespace platform
