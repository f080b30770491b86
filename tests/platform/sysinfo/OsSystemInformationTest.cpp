/*
 * Checks how OsSystemInformation turns the operating system's text files into a SystemInformation
 * record. A FakeMachine writes such files under a temporary root and has the reader start from
 * there, so the expected values are known exactly. One test lays out a full machine, one a nearly
 * bare machine whose values must stay unknown; the others cover the hashed machine identifier and
 * a read of the real machine.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/sysinfo/OsSystemInformation.h"

namespace {

namespace fs = std::filesystem;

// A machine laid out under a temporary root folder, one file at a time.
class FakeMachine {
public:
    // The process id keeps test programs that run side by side apart, and leftovers under the same
    // id are cleared first. Two FakeMachines alive in one process would share the folder and wipe
    // each other's files.
    FakeMachine() : m_Root(fs::temp_directory_path() / ("lumora-sysinfo-" + std::to_string(::getpid()))) {
        fs::remove_all(m_Root);
        fs::create_directories(m_Root);
    }
    ~FakeMachine() { fs::remove_all(m_Root); }
    // The path must have no leading slash: joining an absolute path would replace m_Root and write
    // to the real machine. Parent folders are made as needed, and writing the same path again
    // replaces the text.
    void Write(const std::string& relative, const std::string& text) const {
        fs::create_directories((m_Root / relative).parent_path());
        std::ofstream(m_Root / relative) << text;
    }
    platform::SystemInformation Read() const { return platform::OsSystemInformation(m_Root).Read(); }

private:
    fs::path m_Root;
};

// 32 lowercase hexadecimal digits, the form that counts as well formed in the identifier test.
constexpr const char* kMachineId = "0123456789abcdef0123456789abcdef";

TEST(OsSystemInformationTest, ReadsTheOperatingSystemsFiles) {
    FakeMachine machine;
    machine.Write("sys/class/power_supply/AC/type", "Mains\n");
    // AC has the type Mains and no capacity, so level and status have to come from the supply
    // whose type is Battery.
    machine.Write("sys/class/power_supply/BAT0/type", "Battery\n");
    machine.Write("sys/class/power_supply/BAT0/capacity", "57\n");
    machine.Write("sys/class/power_supply/BAT0/status", "Not charging\n");
    // The size is expected in whole megabytes: 16318612 / 1024 = 15936.14, cut to 15936.
    machine.Write("proc/meminfo", "MemTotal:       16318612 kB\nMemFree:         1000 kB\n");
    machine.Write("proc/cpuinfo",
                  "processor\t: 0\nmodel name\t: Test CPU 3000\ncpu MHz\t\t: 2400.000\n\n"
                  "processor\t: 1\nmodel name\t: Test CPU 3000\ncpu MHz\t\t: 1200.000\n");
    // This file counts in kHz, so 3600000 becomes 3600 MHz. It takes precedence over the 2400 and
    // 1200 MHz given in cpuinfo.
    machine.Write("sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq", "3600000\n");
    // PRETTY_NAME is preferred to NAME and loses its quotes; the kernel's type and release follow
    // it in brackets.
    machine.Write("etc/os-release", "NAME=\"Debian\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n");
    machine.Write("proc/sys/kernel/ostype", "Linux\n");
    machine.Write("proc/sys/kernel/osrelease", "6.1.0-test\n");
    machine.Write("proc/sys/kernel/hostname", "bench-pc\n");
    machine.Write("sys/class/dmi/id/sys_vendor", "Maker\n");
    machine.Write("sys/class/dmi/id/product_name", "Model 7\n");
    machine.Write("etc/machine-id", std::string(kMachineId) + "\n");
    machine.Write("proc/asound/cards", " 0 [PCH            ]: HDA-Intel - HDA Intel PCH\n");
    // Only an accelerometer channel is written. The missing gyroscope is expected as a definite
    // false, not as an unknown value.
    machine.Write("sys/bus/iio/devices/iio:device0/in_accel_x_raw", "12\n");

    const platform::SystemInformation info = machine.Read();
    ASSERT_TRUE(info.batteryLevel);
    EXPECT_FLOAT_EQ(*info.batteryLevel, 0.57f);
    // The space is dropped and the second word capitalised: "Not charging" becomes "NotCharging".
    EXPECT_EQ(info.batteryStatus, "NotCharging");
    EXPECT_EQ(info.systemMemorySize, 15936);
    EXPECT_EQ(info.processorCount, 2);
    EXPECT_EQ(info.processorFrequency, 3600) << "the maximum frequency, not the current one";
    EXPECT_EQ(info.processorType, "Test CPU 3000");
    EXPECT_EQ(info.operatingSystem, "Debian GNU/Linux 12 (bookworm) (Linux 6.1.0-test)");
    EXPECT_EQ(info.deviceName, "bench-pc");
    EXPECT_EQ(info.deviceType, "Desktop");
    EXPECT_EQ(info.deviceModel, "Maker Model 7");
    EXPECT_EQ(info.deviceUniqueIdentifier, platform::OsSystemInformation::AppSpecificIdentifier(kMachineId));
    EXPECT_EQ(info.supportsAudio, true);
    EXPECT_EQ(info.supportsAccelerometer, true);
    EXPECT_EQ(info.supportsGyroscope, false);
    EXPECT_FALSE(info.graphicsDeviceID) << "Lumora draws on the CPU";
    EXPECT_TRUE(info.graphicsDeviceName.empty());
}

TEST(OsSystemInformationTest, AnEmptyMachineLeavesEverythingUnknown) {
    FakeMachine machine;
    machine.Write("proc/asound/cards", "--- no soundcards ---\n");
    machine.Write("sys/class/power_supply/BAT0/type", "Battery\n");
    machine.Write("sys/class/power_supply/BAT0/capacity", "250\n");
    // No number follows the label, so the size must stay unset rather than turn into 0.
    machine.Write("proc/meminfo", "MemTotal: lots\n");
    const platform::SystemInformation info = machine.Read();
    EXPECT_FALSE(info.batteryLevel) << "a capacity beyond 100 % is not believed";
    EXPECT_EQ(info.batteryStatus, "Unknown");
    EXPECT_FALSE(info.systemMemorySize);
    EXPECT_FALSE(info.processorCount);
    EXPECT_FALSE(info.processorFrequency);
    EXPECT_TRUE(info.processorType.empty());
    EXPECT_TRUE(info.operatingSystem.empty());
    EXPECT_TRUE(info.deviceName.empty());
    EXPECT_TRUE(info.deviceModel.empty());
    EXPECT_TRUE(info.deviceUniqueIdentifier.empty());
    // Audio is a definite false here, since the cards file exists and lists no card.
    EXPECT_EQ(info.supportsAudio, false);
}

TEST(OsSystemInformationTest, TheIdentifierIsAnAppSpecificHashOfAWellFormedMachineId) {
    using platform::OsSystemInformation;
    const std::string id = OsSystemInformation::AppSpecificIdentifier(kMachineId);
    ASSERT_EQ(id.size(), 32u);
    // The casts are needed because the character functions are undefined for negative char values.
    for (char c : id) EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(c)) && !std::isupper(static_cast<unsigned char>(c)));
    EXPECT_NE(id, kMachineId) << "the machine id itself never shows";
    EXPECT_EQ(id, OsSystemInformation::AppSpecificIdentifier(kMachineId)) << "stable";
    // Only the last digit differs from kMachineId, and the hash must still change.
    EXPECT_NE(id, OsSystemInformation::AppSpecificIdentifier("0123456789abcdef0123456789abcdee"));
    // In order: empty, too short with 16 digits, 33 characters, the right length but with an X,
    // and too long with 34 digits.
    for (const char* bad : {"", "0123456789abcdef", "0123456789abcdef0123456789abcdefg", "0123456789abcdef0123456789abcdeX",
                            "0123456789abcdef0123456789abcdef00"})
        EXPECT_EQ(OsSystemInformation::AppSpecificIdentifier(bad), "") << bad;
}

TEST(OsSystemInformationTest, ThisMachineAnswersWithoutFailing) {
    // Reads from the default root. The values depend on the machine, so only their presence can be
    // checked.
    const platform::SystemInformation info = platform::OsSystemInformation().Read();
    EXPECT_TRUE(info.processorCount.has_value());
    EXPECT_FALSE(info.operatingSystem.empty());
}

}  // namespace
