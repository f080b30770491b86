/*
 * Ties a datagram socket to one peer and reads one datagram per call. Connect comes first; Receive
 * then waits until the socket is readable before it reads.
 */
#include "platform/net/UdpSocket.h"

#include <netinet/in.h>
#include <sys/socket.h>

#include <cerrno>

namespace platform {

UdpSocket::UdpSocket() : Socket(SOCK_DGRAM) {}

bool UdpSocket::Connect(const std::string& host, std::uint16_t port) {
    sockaddr_in peer{};
    if (!Open(host, port, &peer)) return false;
    // This sends no packet, so success does not show that the peer is there.
    if (::connect(m_Fd, reinterpret_cast<sockaddr*>(&peer), sizeof peer) != 0) return FailWithErrno("connect");
    return true;
}

long UdpSocket::Receive(void* buffer, std::size_t capacity, int timeoutMs) {
    if (m_Fd < 0) {
        Fail("not connected");
        return -1;
    }
    for (;;) {
        if (!Wait(false, timeoutMs)) return -1;
        ssize_t received = ::recv(m_Fd, buffer, capacity, 0);
        // Zero is an empty datagram, not a closed connection as in TCP.
        if (received >= 0) return static_cast<long>(received);
        if (errno == EINTR || errno == EAGAIN) continue;
        FailWithErrno("receive");
        return -1;
    }
}

}  // namespace platform
