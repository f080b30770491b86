/*
 * Gathers facts about a Linux machine by reading small text files below a root folder. Read passes
 * one SystemInformation through a series of readers, each filling its own fields, so their order
 * does not matter. The readers share helpers that return empty text for a missing file and no
 * number for unreadable digits, which leaves the matching field unknown.
 */
#include "platform/sysinfo/OsSystemInformation.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

namespace platform {
namespace {

namespace fs = std::filesystem;

// Files under /proc and /sys are small; anything longer than this is not what we look for.
constexpr std::size_t kMaxFileBytes = 256 * 1024;
// Lumora's application key for the machine-id hash: another app hashing the same machine gets an
// unrelated identifier.
constexpr unsigned char kAppKey[] = {0x4c, 0x75, 0x6d, 0x6f, 0x72, 0x61, 0x2d, 0x69,
                                     0x64, 0x2d, 0x37, 0xa3, 0x19, 0xe2, 0x5b, 0xc8};

std::string Trim(std::string text) {
    // isspace is undefined for negative values, so the character is taken as unsigned.
    auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    text.erase(text.begin(), std::find_if_not(text.begin(), text.end(), blank));
    // base() turns the reverse iterator into the position just after the last non-blank. For blank
    // text the first erase has already removed everything.
    text.erase(std::find_if_not(text.rbegin(), text.rend(), blank).base(), text.end());
    return text;
}

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    // Files under /proc usually report a size of 0, so the text is read up to the limit instead of
    // by file size.
    std::string text(kMaxFileBytes, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A short read is the normal case; gcount tells how many bytes arrived, and the padding is cut
    // off.
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text;
}

std::string ReadLine(const fs::path& path) {
    std::string text = ReadText(path);
    // Without a newline find gives npos, and substr then takes the whole text.
    return Trim(text.substr(0, text.find('\n')));
}

// Parses the leading digits and ignores what follows: "16318612 kB" gives 16318612 and "2400.12"
// gives 2400. Leading blanks are not skipped, so callers pass trimmed text.
std::optional<long long> ToNumber(const std::string& text) {
    long long value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Covers text without leading digits as well as a number too large for long long.
    if (ec != std::errc() || ptr == text.data()) return std::nullopt;
    return value;
}

// The value after "key:" in a "key : value" listing such as /proc/meminfo or /proc/cpuinfo.
std::string Field(const std::string& listing, const std::string& key) {
    std::istringstream lines(listing);
    for (std::string line; std::getline(lines, line);) {
        const auto colon = line.find(':');
        // Keys are padded before the colon in /proc/cpuinfo, so both sides are trimmed before the
        // comparison. The first match wins, which for a per-processor key is the first processor's
        // value.
        if (colon == std::string::npos || Trim(line.substr(0, colon)) != key) continue;
        return Trim(line.substr(colon + 1));
    }
    return {};
}

// Counts lines rather than reading a value, because /proc/cpuinfo repeats its "processor" line for
// each logical processor.
int CountFields(const std::string& listing, const std::string& key) {
    std::istringstream lines(listing);
    int count = 0;
    for (std::string line; std::getline(lines, line);) {
        const auto colon = line.find(':');
        if (colon != std::string::npos && Trim(line.substr(0, colon)) == key) ++count;
    }
    return count;
}

// The value of KEY="value" in /etc/os-release.
std::string OsReleaseValue(const std::string& release, const std::string& key) {
    std::istringstream lines(release);
    for (std::string line; std::getline(lines, line);) {
        // rfind from position 0 tests only the start of the line. The "=" is part of the test, so
        // NAME does not match a line that begins with NAME_X.
        if (line.rfind(key + "=", 0) != 0) continue;
        std::string value = Trim(line.substr(key.size() + 1));
        // The length check keeps a lone quote from counting as both the opening and the closing
        // one.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        return value;
    }
    return {};
}

std::vector<fs::path> Entries(const fs::path& folder) {
    std::vector<fs::path> entries;
    std::error_code error;
    // A missing or unreadable folder sets the error and ends the loop, leaving the entries found
    // so far.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        entries.push_back(it->path());
    // Directory order is unspecified; sorting makes the choice of the first battery repeatable.
    std::sort(entries.begin(), entries.end());
    return entries;
}

std::string BatteryStatusName(const std::string& status) {
    if (status == "Charging" || status == "Discharging" || status == "Full") return status;
    // The kernel writes this status with a space, while the view's value has none.
    if (status == "Not charging") return "NotCharging";
    return "Unknown";
}

void ReadBattery(const fs::path& root, SystemInformation& info) {
    for (const fs::path& supply : Entries(root / "sys/class/power_supply")) {
        // Mains adapters are listed in the same folder, so the type decides.
        if (ReadLine(supply / "type") != "Battery") continue;
        // A capacity of 57 becomes 0.57; a value outside 0 to 100 leaves the level unknown.
        if (auto percent = ToNumber(ReadLine(supply / "capacity")); percent && *percent >= 0 && *percent <= 100)
            info.batteryLevel = static_cast<float>(*percent) / 100.0f;
        info.batteryStatus = BatteryStatusName(ReadLine(supply / "status"));
        // The first battery stands for the machine, even if its capacity could not be read.
        return;
    }
    info.batteryStatus = "Unknown";
}

void ReadProcessors(const fs::path& root, SystemInformation& info) {
    const std::string cpuinfo = ReadText(root / "proc/cpuinfo");
    // A count of zero means the listing was missing or has no such line, so the field stays
    // unknown.
    if (int count = CountFields(cpuinfo, "processor"); count > 0) info.processorCount = count;
    info.processorType = Field(cpuinfo, "model name");
    // The maximum frequency is preferred and comes in kHz: 3600000 gives 3600 MHz. The fallback
    // from cpuinfo is the current speed, already in MHz.
    if (auto khz = ToNumber(ReadLine(root / "sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq")); khz && *khz > 0) {
        info.processorFrequency = static_cast<int>(*khz / 1000);
    } else if (auto mhz = ToNumber(Field(cpuinfo, "cpu MHz")); mhz && *mhz > 0) {
        info.processorFrequency = static_cast<int>(*mhz);
    }
}

void ReadMemory(const fs::path& root, SystemInformation& info) {
    // "MemTotal:  16318612 kB"
    const std::string total = Field(ReadText(root / "proc/meminfo"), "MemTotal");
    // 16318612 kB divided by 1024 gives 15936 MB, rounded down.
    if (auto kb = ToNumber(total); kb && *kb > 0) info.systemMemorySize = static_cast<int>(*kb / 1024);
}

void ReadOperatingSystem(const fs::path& root, SystemInformation& info) {
    const std::string name = OsReleaseValue(ReadText(root / "etc/os-release"), "PRETTY_NAME");
    const std::string kernel = ReadLine(root / "proc/sys/kernel/ostype");
    const std::string release = ReadLine(root / "proc/sys/kernel/osrelease");
    // Trimming removes the joining space when either half is empty.
    std::string kernelText = Trim(kernel + " " + release);
    // Gives "Name (Linux 6.1)" when both parts are known, otherwise the one that is, or empty
    // text.
    if (!name.empty() && !kernelText.empty()) info.operatingSystem = name + " (" + kernelText + ")";
    else info.operatingSystem = name.empty() ? kernelText : name;
}

bool HasFileNamed(const fs::path& folder, const std::string& name) {
    for (const fs::path& device : Entries(folder)) {
        std::error_code error;
        // A failed lookup counts as not there, and the search goes on with the next device.
        if (fs::exists(device / name, error)) return true;
    }
    return false;
}

void ReadDevice(const fs::path& root, SystemInformation& info) {
    info.deviceName = ReadLine(root / "proc/sys/kernel/hostname");
    // The running kernel's name comes first; the configured one serves only when that is empty.
    if (info.deviceName.empty()) info.deviceName = ReadLine(root / "etc/hostname");
    info.deviceType = "Desktop";
    const std::string vendor = ReadLine(root / "sys/class/dmi/id/sys_vendor");
    const std::string product = ReadLine(root / "sys/class/dmi/id/product_name");
    info.deviceModel = Trim(vendor + " " + product);
    std::string machineId = ReadLine(root / "etc/machine-id");
    // Some systems keep the id only in the D-Bus folder.
    if (machineId.empty()) machineId = ReadLine(root / "var/lib/dbus/machine-id");
    info.deviceUniqueIdentifier = OsSystemInformation::AppSpecificIdentifier(machineId);

    const std::string cards = ReadText(root / "proc/asound/cards");
    // Without a card the kernel's listing is not empty but says "no soundcards", so both cases are
    // tested.
    info.supportsAudio = !Trim(cards).empty() && cards.find("no soundcards") == std::string::npos;
    const fs::path sensors = root / "sys/bus/iio/devices";
    // A sensor counts as present when a device folder has the raw reading of its x axis.
    info.supportsAccelerometer = HasFileNamed(sensors, "in_accel_x_raw");
    info.supportsGyroscope = HasFileNamed(sensors, "in_anglvel_x_raw");
    // Lumora's platform layer offers neither.
    info.supportsVibration = false;
    info.supportsLocationService = false;
}

}  // namespace

std::string OsSystemInformation::AppSpecificIdentifier(const std::string& machineId) {
    // The id is hashed as text, so upper and lower case digits both pass but give different
    // identifiers.
    if (machineId.size() != 32 ||
        !std::all_of(machineId.begin(), machineId.end(), [](unsigned char c) { return std::isxdigit(c) != 0; }))
        return {};
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // The machine id is the key and the application key the message. SHA-256 yields 32 bytes, of
    // which the first 16 are used.
    if (!HMAC(EVP_sha256(), machineId.data(), static_cast<int>(machineId.size()), kAppKey, sizeof kAppKey, digest,
              &length) ||
        length < 16)
        return {};
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < 16; ++i) {
        // The high half of the byte goes first: 0x5F becomes "5", then "f".
        hex += kDigits[digest[i] >> 4];
        hex += kDigits[digest[i] & 0x0F];
    }
    return hex;
}

SystemInformation OsSystemInformation::Read() {
    SystemInformation info;
    ReadBattery(m_Root, info);
    ReadMemory(m_Root, info);
    ReadProcessors(m_Root, info);
    ReadOperatingSystem(m_Root, info);
    ReadDevice(m_Root, info);
    return info;
}

}  // namespace platform
