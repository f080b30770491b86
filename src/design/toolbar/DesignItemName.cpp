/*
 * Builds names from a prefix and a time stamp, keeping each prefix's last stamp and count in
 * shared static state so that repeats get a suffix.
 */
#include "design/toolbar/DesignItemName.h"

#include "foundation/Common.h"

std::string DesignItemName::Next(const std::string& prefix) { return Next(prefix, Common::TimeStampNow()); }

std::string DesignItemName::Next(const std::string& prefix, int timeStamp) {
    Last& last = _last[prefix];
    last.count = last.timeStamp == timeStamp ? last.count + 1 : 1;
    last.timeStamp = timeStamp;
    const std::string name = prefix + std::to_string(timeStamp);
    return last.count == 1 ? name : name + "_" + std::to_string(last.count);
}
