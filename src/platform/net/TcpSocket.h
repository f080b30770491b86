#pragma once

#include <optional>

#include "platform/net/Socket.h"

namespace platform {

// A TCP client connection.
class TcpSocket : public Socket {
public:
    TcpSocket();

    bool Connect(const std::string& host, std::uint16_t port, int timeoutMs);
    // Everything the peer sends until it closes the connection, within `timeoutMs` in all and at most
    // `maxBytes`; nothing on time-out, error or a longer answer.
    std::optional<std::string> ReceiveAll(int timeoutMs, std::size_t maxBytes);
};

}  // namespace platform
