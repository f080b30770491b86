#pragma once

#include <memory>
#include <mutex>
#include <utility>

namespace platform {

// Holds the implementation of one platform service that the app reaches through its interface:
// the desktop one by default, a stand-in that tests put in with Use.
template <class Service, class Desktop>
class ServiceSlot {
public:
    std::shared_ptr<Service> Get() {
        std::lock_guard lock(m_Mutex);
        if (!m_Service) m_Service = std::make_shared<Desktop>();
        return m_Service;
    }
    // An empty pointer puts the desktop implementation back.
    void Use(std::shared_ptr<Service> service) {
        std::lock_guard lock(m_Mutex);
        m_Service = std::move(service);
    }

private:
    std::mutex m_Mutex;
    std::shared_ptr<Service> m_Service;
};

}  // namespace platform
