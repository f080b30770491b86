#pragma once

#include <string>

#include "platform/sysinfo/SystemInformation.h"

// The text of the settings panel's system-information view: a green heading, then each label with
// its value in green; unknown values read "NA".
namespace SystemInfoText {

std::string Build(const platform::SystemInformation& info);

}  // namespace SystemInfoText
