#pragma once

#include "platform/net/Socket.h"

namespace platform {

// A connected UDP socket: one peer, datagrams out with Send, in with Receive.
class UdpSocket : public Socket {
public:
    UdpSocket();

    bool Connect(const std::string& host, std::uint16_t port);
    // Bytes of the next datagram (cut to `capacity`), or -1 on time-out or error.
    long Receive(void* buffer, std::size_t capacity, int timeoutMs);
};

}  // namespace platform
