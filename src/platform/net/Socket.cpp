/*
 * Manages one IPv4 descriptor and its last error text for the TCP and UDP classes. Open resolves
 * the host and creates a non-blocking descriptor but does not connect it; the derived class does
 * that with the peer address it gets back. Because the descriptor never blocks, Wait does the
 * waiting through poll. Fail stores a message and returns false, so a failing method can return
 * its result directly.
 */
#include "platform/net/Socket.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

Socket::~Socket() { Close(); }

void Socket::Close() {
    if (m_Fd >= 0) ::close(m_Fd);
    // The -1 makes a second Close do nothing; Open closes first, so an object can be opened again.
    m_Fd = -1;
}

std::uint16_t Socket::LocalPort() const {
    if (m_Fd < 0) return 0;
    sockaddr_in address{};
    socklen_t length = sizeof address;
    if (::getsockname(m_Fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) return 0;
    return ntohs(address.sin_port);
}

bool Socket::Send(const void* data, std::size_t size) {
    if (m_Fd < 0) return Fail("not connected");
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        // MSG_NOSIGNAL makes a write to a closed connection return an error instead of raising
        // SIGPIPE, which would by default end the process. A stream may accept only part: 4096 of
        // 10000 bytes leaves 5904 for the next pass.
        ssize_t sent = ::send(m_Fd, bytes, size, MSG_NOSIGNAL);
        if (sent < 0) {
            if (errno == EINTR) continue;
            return FailWithErrno("send");
        }
        bytes += sent;
        size -= static_cast<std::size_t>(sent);
    }
    return true;
}

bool Socket::Open(const std::string& host, std::uint16_t port, void* peerAddress) {
    Close();
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = m_Type;
    addrinfo* found = nullptr;
    int status = ::getaddrinfo(host.c_str(), nullptr, &hints, &found);
    if (status != 0 || !found) return Fail("cannot resolve " + host + ": " + ::gai_strerror(status));
    sockaddr_in address{};
    std::memcpy(&address, found->ai_addr, sizeof address);
    ::freeaddrinfo(found);
    address.sin_port = htons(port);
    // The caller must provide room for a whole sockaddr_in.
    std::memcpy(peerAddress, &address, sizeof address);

    m_Fd = ::socket(AF_INET, m_Type | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (m_Fd < 0) return FailWithErrno("socket");
    return true;
}

bool Socket::Wait(bool forWriting, int timeoutMs) {
    pollfd entry{m_Fd, static_cast<short>(forWriting ? POLLOUT : POLLIN), 0};
    for (;;) {
        int ready = ::poll(&entry, 1, timeoutMs);
        // An error or hang-up on the socket also counts as ready, so the caller still has to check
        // its next call.
        if (ready > 0) return true;
        if (ready == 0) return Fail("timed out");
        if (errno != EINTR) return FailWithErrno("poll");
    }
}

bool Socket::Fail(std::string error) {
    m_Error = std::move(error);
    return false;
}

bool Socket::FailWithErrno(const char* what) { return Fail(std::string(what) + ": " + std::strerror(errno)); }

}  // namespace platform
