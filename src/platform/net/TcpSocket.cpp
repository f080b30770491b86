/*
 * Opens a stream connection and collects what the peer sends until it closes its side. Connect has
 * to succeed first; ReceiveAll then alternates between Wait and recv, and hands back text only
 * after the peer has closed, never a partial answer.
 */
#include "platform/net/TcpSocket.h"

#include <netinet/in.h>
#include <sys/socket.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace platform {

TcpSocket::TcpSocket() : Socket(SOCK_STREAM) {}

bool TcpSocket::Connect(const std::string& host, std::uint16_t port, int timeoutMs) {
    sockaddr_in peer{};
    if (!Open(host, port, &peer)) return false;
    if (::connect(m_Fd, reinterpret_cast<sockaddr*>(&peer), sizeof peer) == 0) return true;
    if (errno != EINPROGRESS) return FailWithErrno("connect");
    if (!Wait(true, timeoutMs)) return false;
    // Writable only means that the attempt has ended; SO_ERROR tells whether it worked.
    int error = 0;
    socklen_t length = sizeof error;
    ::getsockopt(m_Fd, SOL_SOCKET, SO_ERROR, &error, &length);
    if (error != 0) return Fail(std::string("connect: ") + std::strerror(error));
    return true;
}

std::optional<std::string> TcpSocket::ReceiveAll(int timeoutMs, std::size_t maxBytes) {
    if (m_Fd < 0) {
        Fail("not connected");
        return std::nullopt;
    }
    using Clock = std::chrono::steady_clock;
    // One deadline covers the whole answer: once 300 of 1000 ms are used, the next Wait gets about
    // 700, so a trickling peer cannot stretch the total.
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    std::string text;
    char chunk[4096];
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0 || !Wait(false, static_cast<int>(left))) {
            Fail("timed out");
            return std::nullopt;
        }
        ssize_t received = ::recv(m_Fd, chunk, sizeof chunk, 0);
        // A peer that closes without sending gives an empty string, which differs from nullopt.
        if (received == 0) return text;
        if (received < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            FailWithErrno("receive");
            return std::nullopt;
        }
        // Checked before appending, so exactly maxBytes still passes.
        if (text.size() + static_cast<std::size_t>(received) > maxBytes) {
            Fail("answer longer than " + std::to_string(maxBytes) + " bytes");
            return std::nullopt;
        }
        text.append(chunk, static_cast<std::size_t>(received));
    }
}

}  // namespace platform
