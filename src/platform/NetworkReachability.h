#pragma once

#include <memory>

namespace platform {

// How the device reaches the internet, as a phone would report it.
enum class Reachability { NotReachable = 0, ViaCarrierDataNetwork = 1, ViaLocalAreaNetwork = 2 };

class NetworkReachability {
public:
    virtual ~NetworkReachability() = default;
    virtual Reachability Read() = 0;

    static std::shared_ptr<NetworkReachability> Current();
    // Tests put a fixed answer here; an empty pointer restores the desktop reading.
    static void Use(std::shared_ptr<NetworkReachability> reachability);
};

// Reads the system's interfaces: any interface other than loopback that is up and has an address
// counts as a local-area network; a desktop has no carrier network.
class DesktopNetworkReachability : public NetworkReachability {
public:
    Reachability Read() override;
};

// Stand-in for tests: answers what it was told.
class FixedNetworkReachability : public NetworkReachability {
public:
    explicit FixedNetworkReachability(Reachability answer = Reachability::NotReachable) : m_Answer(answer) {}
    Reachability Read() override { return m_Answer; }
    void Answer(Reachability answer) { m_Answer = answer; }

private:
    Reachability m_Answer;
};

}  // namespace platform
