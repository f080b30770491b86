#pragma once

#include <cstdint>
#include <mutex>

#include "testservers/LoopbackServer.h"

namespace testservers {

// A network-time server over UDP that answers every 48-byte client request with the transmit time
// it was given.
class FakeNtpServer : public LoopbackServer {
public:
    enum class Mode { Answer, Silent, ShortReply };

    FakeNtpServer();
    ~FakeNtpServer() override;

    // Seconds since 1900-01-01 UTC and the fraction in units of 2^-32.
    void SetTransmitTime(std::uint32_t seconds, std::uint32_t fraction);
    void SetMode(Mode mode);
    // Byte 0 of the last request (0 before any).
    std::uint8_t LastRequestHeader() const;

private:
    void Serve(int fd) override;

    mutable std::mutex m_Mutex;
    std::uint32_t m_Seconds = 0;
    std::uint32_t m_Fraction = 0;
    Mode m_Mode = Mode::Answer;
    std::uint8_t m_LastHeader = 0;
};

}  // namespace testservers
