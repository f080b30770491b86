/*
 * Turns a system-information record into one coloured string for display. Build appends label and
 * value pairs in a fixed order; the Value overloads and Battery first turn each field into text,
 * so a missing field still gets its line. Nothing is stored between calls.
 */
#include "app/settings/SystemInfoText.h"

#include "foundation/Common.h"
#include "foundation/NumberText.h"

namespace SystemInfoText {
namespace {

constexpr const char* kUnknown = "NA";

std::string Green(const std::string& text) {
    return Common::ColorText(text, Common::GetCommonColor(Common::CommonColorEnum::Green));
}

// An empty string counts as unknown. In the two overloads below only an absent optional does: a
// number 0 prints as "0" and a false flag as "False".
std::string Value(const std::string& text) { return text.empty() ? kUnknown : text; }
std::string Value(const std::optional<int>& number) { return number ? std::to_string(*number) : kUnknown; }
std::string Value(const std::optional<bool>& flag) { return flag ? (*flag ? "True" : "False") : kUnknown; }

std::string Battery(const std::optional<float>& level) {
    // A negative level is treated like a missing one. Otherwise the level is a fraction, so 0.5 is
    // formatted as 50 and gets the percent sign.
    if (!level || *level < 0) return kUnknown;
    return NumberText::Format(static_cast<double>(*level) * 100.0, {1, false, 0, 2}) + "%";
}

}  // namespace

std::string Build(const platform::SystemInformation& info) {
    std::string text = Green("System Information\n");
    // Only the value is coloured; the label brings its own line break and spacing.
    auto add = [&text](const char* label, const std::string& value) { text += label + Green(value); };
    add("\n Battery Level: ", Battery(info.batteryLevel));
    add("\n Battery Status: ", Value(info.batteryStatus));
    add("\n System Memory Size: ", Value(info.systemMemorySize));
    add("\n Graphics Memory Size: ", Value(info.graphicsMemorySize));
    add("\n Graphics Multi Threaded: ", Value(info.graphicsMultiThreaded));
    add("\n Processor Count: ", Value(info.processorCount));
    add("\n Processor Frequency: ", Value(info.processorFrequency));
    add("\n Processor Type: ", Value(info.processorType));
    add("\n Operating System: ", Value(info.operatingSystem));
    add("\n\n Max Cubemap Size: ", Value(info.maxCubemapSize));
    add("\n Max Texture Size: ", Value(info.maxTextureSize));
    add("\n Supports Audio: ", Value(info.supportsAudio));
    add("\n Supports Vibration: ", Value(info.supportsVibration));
    add("\n Supports Accelerometer: ", Value(info.supportsAccelerometer));
    add("\n Supports Gyroscope: ", Value(info.supportsGyroscope));
    add("\n Supports Location Service: ", Value(info.supportsLocationService));
    add("\n Supported Render Target Count: ", Value(info.supportedRenderTargetCount));
    add("\n Support Npot: ", Value(info.supportsNpot));
    add("\n Uses Reversed ZBuffer: ", Value(info.usesReversedZBuffer));
    // Labels without a line break continue the current line, so name, type, model and identifier
    // of the device share one line. The doubled break before a group leaves a blank line.
    add("\n\n [Device] Name:", Value(info.deviceName));
    add(" Type:", Value(info.deviceType));
    add(" Model:", Value(info.deviceModel));
    add(" Identifier:", Value(info.deviceUniqueIdentifier));
    add("\n\n [Graphics] ID:", Value(info.graphicsDeviceID));
    add(" VendorID:", Value(info.graphicsDeviceVendorID));
    add(" Vendor:", Value(info.graphicsDeviceVendor));
    add(" Type:", Value(info.graphicsDeviceType));
    add(" ShaderLevel:", Value(info.graphicsShaderLevel));
    add(" Name:", Value(info.graphicsDeviceName));
    add(" Version:", Value(info.graphicsDeviceVersion));
    return text;
}

}  // namespace SystemInfoText
