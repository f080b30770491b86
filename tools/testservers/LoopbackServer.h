#pragma once

#include <atomic>
#include <cstdint>
#include <thread>

namespace testservers {

// A socket bound to 127.0.0.1 on an ephemeral port, served on a thread of its own until destroyed.
// Subclasses answer in Serve() whenever the socket can be read; they call Start() at the end of their
// constructor and Stop() at the start of their destructor.
class LoopbackServer {
public:
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;
    virtual ~LoopbackServer();

    std::uint16_t Port() const { return m_Port; }
    int RequestCount() const { return m_Requests.load(); }

protected:
    explicit LoopbackServer(int socketType);
    void Start();
    void Stop();
    virtual void Serve(int fd) = 0;
    void CountRequest() { ++m_Requests; }

private:
    int m_Fd = -1;
    std::uint16_t m_Port = 0;
    std::atomic<bool> m_Stopping{false};
    std::atomic<int> m_Requests{0};
    std::thread m_Thread;
};

}  // namespace testservers
