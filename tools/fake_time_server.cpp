// Serves the machine's clock as NTP (UDP) and daytime (TCP) on 127.0.0.1, for trying Lumora's
// network time without the internet:
//   lumora-fake-time-server [offset-seconds]
// prints the two ports, then serves until interrupted. Point Lumora at it with
// LUMORA_NTP_SERVER=127.0.0.1:<port> and LUMORA_DAYTIME_SERVER=127.0.0.1:<port>.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include <atomic>
#include <chrono>
#include <thread>

#include "testservers/FakeDaytimeServer.h"
#include "testservers/FakeNtpServer.h"

namespace {

std::atomic<bool> g_Stop{false};

void OnSignal(int) { g_Stop = true; }

}  // namespace

int main(int argc, char** argv) {
    long offset = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 0;
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    testservers::FakeNtpServer ntp;
    testservers::FakeDaytimeServer daytime;
    std::printf("ntp 127.0.0.1:%u\ndaytime 127.0.0.1:%u\n", ntp.Port(), daytime.Port());
    std::fflush(stdout);

    constexpr std::int64_t kSeconds1900To1970 = 2208988800;
    while (!g_Stop) {
        auto now = std::chrono::system_clock::now() + std::chrono::seconds(offset);
        auto micros = std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count();
        std::int64_t seconds = micros / 1000000;
        auto fraction = static_cast<std::uint32_t>(((micros % 1000000) << 32) / 1000000);
        ntp.SetTransmitTime(static_cast<std::uint32_t>(seconds + kSeconds1900To1970), fraction);

        std::time_t moment = static_cast<std::time_t>(seconds);
        std::tm utc{};
        ::gmtime_r(&moment, &utc);
        char reply[64];
        std::strftime(reply, sizeof reply, "\n00000 %y-%m-%d %H:%M:%S 00 0 0   0.0 UTC(LUMORA) *\n", &utc);
        daytime.SetReply(reply);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return 0;
}
