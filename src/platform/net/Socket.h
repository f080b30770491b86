#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

// An IPv4 socket with its last error. Every wait has a time-out, so a silent peer never blocks the
// caller for longer than it asked.
class Socket {
public:
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    virtual ~Socket();

    bool IsOpen() const { return m_Fd >= 0; }
    void Close();
    // What the last failed call ran into ("timed out", "connection refused", ...).
    const std::string& Error() const { return m_Error; }
    // The local port once bound or connected; 0 otherwise.
    std::uint16_t LocalPort() const;

    bool Send(const void* data, std::size_t size);

protected:
    explicit Socket(int type) : m_Type(type) {}

    // Resolves `host` and opens a socket for its first IPv4 address; fills the peer address.
    bool Open(const std::string& host, std::uint16_t port, void* peerAddress);
    // Waits until the socket can be read (or written); false on time-out or error.
    bool Wait(bool forWriting, int timeoutMs);
    bool Fail(std::string error);
    bool FailWithErrno(const char* what);

    int m_Fd = -1;
    int m_Type;
    std::string m_Error;
};

}  // namespace platform
