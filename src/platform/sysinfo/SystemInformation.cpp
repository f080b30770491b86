/*
 * Holds the process-wide source of system information in one slot, which Current reads and Use
 * replaces.
 */
#include "platform/sysinfo/SystemInformation.h"

#include "platform/ServiceSlot.h"
#include "platform/sysinfo/OsSystemInformation.h"

namespace platform {
namespace {

// A function-local static is built at first use, so callers during start-up find it ready.
ServiceSlot<SystemInformationSource, OsSystemInformation>& Slot() {
    static ServiceSlot<SystemInformationSource, OsSystemInformation> slot;
    return slot;
}

}  // namespace

std::shared_ptr<SystemInformationSource> SystemInformationSource::Current() { return Slot().Get(); }
void SystemInformationSource::Use(std::shared_ptr<SystemInformationSource> source) { Slot().Use(std::move(source)); }

}  // namespace platform
