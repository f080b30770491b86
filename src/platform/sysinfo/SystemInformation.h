#pragma once

#include <memory>
#include <optional>
#include <string>

namespace platform {

// What the device tells about itself, for the settings panel's system-information view. A value the
// platform does not know is empty (an empty optional or an empty text); the view shows it as "NA".
struct SystemInformation {
    std::optional<float> batteryLevel;  // 0..1
    std::string batteryStatus;          // "Charging", "Discharging", "NotCharging", "Full" or "Unknown"
    std::optional<int> systemMemorySize;    // MB
    std::optional<int> graphicsMemorySize;  // MB
    std::optional<bool> graphicsMultiThreaded;
    std::optional<int> processorCount;
    std::optional<int> processorFrequency;  // MHz
    std::string processorType;
    std::string operatingSystem;
    std::optional<int> maxCubemapSize;
    std::optional<int> maxTextureSize;
    std::optional<bool> supportsAudio;
    std::optional<bool> supportsVibration;
    std::optional<bool> supportsAccelerometer;
    std::optional<bool> supportsGyroscope;
    std::optional<bool> supportsLocationService;
    std::optional<int> supportedRenderTargetCount;
    std::optional<bool> supportsNpot;
    std::optional<bool> usesReversedZBuffer;
    std::string deviceName;
    std::string deviceType;
    std::string deviceModel;
    // A hash of the machine id that only Lumora derives, so the raw id never leaves the machine.
    std::string deviceUniqueIdentifier;
    std::optional<int> graphicsDeviceID;
    std::optional<int> graphicsDeviceVendorID;
    std::string graphicsDeviceVendor;
    std::string graphicsDeviceType;
    std::optional<int> graphicsShaderLevel;
    std::string graphicsDeviceName;
    std::string graphicsDeviceVersion;
};

// The source of the system information: the operating system by default, a fixed stand-in in
// tests. Read runs on the main thread and only reads small files; it never fails, it leaves
// unknown values empty.
class SystemInformationSource {
public:
    virtual ~SystemInformationSource() = default;
    virtual SystemInformation Read() = 0;

    static std::shared_ptr<SystemInformationSource> Current();
    // An empty pointer restores the operating system's source.
    static void Use(std::shared_ptr<SystemInformationSource> source);
};

}  // namespace platform
