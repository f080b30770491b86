/*
 * Answers UDP requests with a 48-byte packet carrying the set time, a cut one or none, as the mode
 * says. One mutex covers all settings, so seconds and fraction change together.
 */
#include "testservers/FakeNtpServer.h"

#include <netinet/in.h>
#include <sys/socket.h>

#include <array>

namespace testservers {
namespace {

void PutBigEndian(std::uint8_t* at, std::uint32_t value) {
    at[0] = static_cast<std::uint8_t>(value >> 24);
    at[1] = static_cast<std::uint8_t>(value >> 16);
    at[2] = static_cast<std::uint8_t>(value >> 8);
    at[3] = static_cast<std::uint8_t>(value);
}

}  // namespace

FakeNtpServer::FakeNtpServer() : LoopbackServer(SOCK_DGRAM) { Start(); }

// The thread must end while this class's Serve and members still exist; the base destructor would
// be too late.
FakeNtpServer::~FakeNtpServer() { Stop(); }

void FakeNtpServer::SetTransmitTime(std::uint32_t seconds, std::uint32_t fraction) {
    std::lock_guard lock(m_Mutex);
    m_Seconds = seconds;
    m_Fraction = fraction;
}

void FakeNtpServer::SetMode(Mode mode) {
    std::lock_guard lock(m_Mutex);
    m_Mode = mode;
}

std::uint8_t FakeNtpServer::LastRequestHeader() const {
    std::lock_guard lock(m_Mutex);
    return m_LastHeader;
}

void FakeNtpServer::Serve(int fd) {
    std::array<std::uint8_t, 48> packet{};
    sockaddr_in peer{};
    socklen_t length = sizeof peer;
    ssize_t received = ::recvfrom(fd, packet.data(), packet.size(), 0, reinterpret_cast<sockaddr*>(&peer), &length);
    if (received <= 0) return;
    CountRequest();
    std::lock_guard lock(m_Mutex);
    // Stored before the mode is looked at, so a request left unanswered can still be inspected.
    m_LastHeader = packet[0];
    if (m_Mode == Mode::Silent) return;
    std::array<std::uint8_t, 48> reply{};
    // In bits 00 011 100: no leap warning, version 3, mode 4.
    reply[0] = 0x1C;  // version 3, server
    PutBigEndian(&reply[40], m_Seconds);
    PutBigEndian(&reply[44], m_Fraction);
    // 40 bytes end just before the transmit time, which starts at offset 40.
    std::size_t size = m_Mode == Mode::ShortReply ? 40 : reply.size();
    ::sendto(fd, reply.data(), size, 0, reinterpret_cast<sockaddr*>(&peer), length);
}

}  // namespace testservers
