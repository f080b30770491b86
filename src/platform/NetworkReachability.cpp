/*
 * Answers whether the machine has a usable network interface, through a replaceable service. The
 * desktop reading inspects interface flags and addresses and sends nothing, so a positive answer
 * does not prove that the internet responds.
 */
#include "platform/NetworkReachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include "platform/ServiceSlot.h"

namespace platform {
namespace {

ServiceSlot<NetworkReachability, DesktopNetworkReachability>& Slot() {
    static ServiceSlot<NetworkReachability, DesktopNetworkReachability> slot;
    return slot;
}

}  // namespace

std::shared_ptr<NetworkReachability> NetworkReachability::Current() { return Slot().Get(); }
void NetworkReachability::Use(std::shared_ptr<NetworkReachability> reachability) {
    Slot().Use(std::move(reachability));
}

Reachability DesktopNetworkReachability::Read() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return Reachability::NotReachable;
    bool reachable = false;
    for (ifaddrs* entry = list; entry && !reachable; entry = entry->ifa_next) {
        // An interface can be listed without an address, so the pointer is tested before the
        // family is read.
        if (!entry->ifa_addr || (entry->ifa_flags & IFF_LOOPBACK) || !(entry->ifa_flags & IFF_UP)) continue;
        int family = entry->ifa_addr->sa_family;
        // Other families, such as link-layer entries, do not count; the first match ends the loop.
        reachable = family == AF_INET || family == AF_INET6;
    }
    freeifaddrs(list);
    return reachable ? Reachability::ViaLocalAreaNetwork : Reachability::NotReachable;
}

}  // namespace platform
