/*
 * Exercises the UDP and TCP sockets over loopback against small fake servers. Both kinds follow
 * the same pattern: connect, exchange data with a time limit given per call, and on failure return
 * a failing value and keep the reason in Error. The fakes are switched to silence or long replies
 * to show that neither a quiet peer nor a talkative one can hold the caller beyond its limits.
 */
#include <gtest/gtest.h>

#include <array>
#include <chrono>

#include "platform/net/TcpSocket.h"
#include "platform/net/UdpSocket.h"
#include "testservers/FakeDaytimeServer.h"
#include "testservers/FakeNtpServer.h"
#include "testservers/TestHttpServer.h"

namespace {

using namespace std::chrono_literals;

TEST(SocketTest, UdpExchangesDatagramsAndTimesOutOnASilentPeer) {
    testservers::FakeNtpServer server;
    server.SetTransmitTime(0x01020304, 0);
    platform::UdpSocket socket;
    ASSERT_TRUE(socket.Connect("127.0.0.1", server.Port())) << socket.Error();
    // Sets the first byte to 0x1B and the other 47 to zero. The same buffer takes the reply, so
    // the second send below goes out with the received bytes.
    std::array<std::uint8_t, 48> packet{0x1B};
    ASSERT_TRUE(socket.Send(packet.data(), packet.size()));
    EXPECT_EQ(socket.Receive(packet.data(), packet.size(), 2000), 48) << socket.Error();
    // The seconds of the transmit time start at byte 40, highest byte first, so 0x01020304 puts
    // 0x01 in byte 40 and 0x04 in byte 43.
    EXPECT_EQ(packet[40], 0x01);
    EXPECT_EQ(packet[43], 0x04);
    EXPECT_EQ(server.LastRequestHeader(), 0x1B);

    server.SetMode(testservers::FakeNtpServer::Mode::Silent);
    ASSERT_TRUE(socket.Send(packet.data(), packet.size()));
    auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(socket.Receive(packet.data(), packet.size(), 200), -1);
    EXPECT_EQ(socket.Error(), "timed out");
    // The limit is far above the 200 ms asked for, to allow for a busy machine, yet low enough to
    // catch a receive that ignores its time-out.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 1s);
}

TEST(SocketTest, UnresolvableHostFailsWithAReason) {
    platform::UdpSocket socket;
    // The .invalid ending is reserved and is never given to a real host, so the lookup fails on
    // any properly set up network.
    EXPECT_FALSE(socket.Connect("no-such-host.invalid", 123));
    EXPECT_NE(socket.Error().find("cannot resolve"), std::string::npos) << socket.Error();
}

// The peer's close marks the end of the reply, so its leading and trailing line breaks must come
// through unchanged.
TEST(SocketTest, TcpReadsTheWholeReplyUntilThePeerCloses) {
    testservers::FakeDaytimeServer server;
    server.SetReply("\n60000 22-04-15 08:28:00 50 0 0 0.0 UTC(NIST) *\n");
    platform::TcpSocket socket;
    ASSERT_TRUE(socket.Connect("127.0.0.1", server.Port(), 2000)) << socket.Error();
    auto reply = socket.ReceiveAll(2000, 4096);
    ASSERT_TRUE(reply.has_value()) << socket.Error();
    EXPECT_EQ(*reply, "\n60000 22-04-15 08:28:00 50 0 0 0.0 UTC(NIST) *\n");
}

TEST(SocketTest, TcpBoundsTimeAndSize) {
    testservers::FakeDaytimeServer server;
    server.SetSilent(true);
    platform::TcpSocket silent;
    ASSERT_TRUE(silent.Connect("127.0.0.1", server.Port(), 2000));
    auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(silent.ReceiveAll(200, 4096).has_value());
    EXPECT_EQ(silent.Error(), "timed out");
    EXPECT_LT(std::chrono::steady_clock::now() - started, 1s);

    server.SetSilent(false);
    server.SetReply(std::string(5000, 'x'));
    platform::TcpSocket chatty;
    ASSERT_TRUE(chatty.Connect("127.0.0.1", server.Port(), 2000));
    // A reply of 5000 bytes against a limit of 100 gives no value at all, so a caller cannot
    // mistake the first 100 bytes for the whole reply.
    EXPECT_FALSE(chatty.ReceiveAll(2000, 100).has_value());

    platform::TcpSocket refused;
    EXPECT_FALSE(refused.Connect("127.0.0.1", testservers::TestHttpServer::UnusedPort(), 2000));
    EXPECT_NE(refused.Error(), "");
}

}  // namespace
