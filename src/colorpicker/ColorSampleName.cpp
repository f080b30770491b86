/*
 * Writes a sample's time and colour into a file name and gets them back in two ways. Read is
 * strict and refuses a name that departs from the fixed layout, while ShownForPath is lenient and
 * makes some text out of whatever path it gets. Stem's format string and the digit counts used by
 * Read describe the same layout and must change together.
 */
#include "colorpicker/ColorSampleName.h"

#include <charconv>
#include <cstdio>

#include "foundation/Common.h"
#include "imaging/files/FilePathName.h"

namespace {

constexpr std::size_t kStampDigits = 14;
constexpr std::size_t kHexDigits = 8;

bool AllDigits(std::string_view text) {
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

void RemoveAll(std::string& text, std::string_view part) {
    // The search goes on from the cut, where the following text has moved to, so adjacent copies
    // are removed too.
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) text.erase(at, part.size());
}

bool ReadHexByte(std::string_view text, std::uint8_t& value) {
    // from_chars would also take upper-case digits; this scan admits just the lower-case ones that
    // Stem writes.
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    unsigned v = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v, 16);
    value = static_cast<std::uint8_t>(v);
    return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::string ColorSampleName::Stem(const DateTime& t, engine::Color32 c) {
    char text[64];
    // Zero padding keeps the fields at the width Read counts on: colour 255, 128, 0, 255 ends the
    // name in "_ff8000ff".
    std::snprintf(text, sizeof text, "%s%04d%02d%02d%02d%02d%02d_%02x%02x%02x%02x", kPrefix, t.Year(), t.Month(), t.Day(),
                  t.Hour(), t.Minute(), t.Second(), c.r, c.g, c.b, c.a);
    return text;
}

DateTime ColorSampleName::Now() { return FilePathName::Clock ? FilePathName::Clock() : DateTime::LocalNow(); }

std::optional<ColorSampleName::Reading> ColorSampleName::Read(std::string_view fileName) {
    const std::size_t slash = fileName.find_last_of("/\\");
    if (slash != std::string_view::npos) fileName.remove_prefix(slash + 1);
    const std::string_view prefix = kPrefix;
    // 12 + 14 + 1 + 8 + 4 = 39 characters, the last 4 being either extension. With the exact
    // length checked first, the fixed offsets below stay inside the name.
    const std::size_t length = prefix.size() + kStampDigits + 1 + kHexDigits + 4;
    if (fileName.size() != length || !fileName.starts_with(prefix)) return std::nullopt;
    const std::string_view stamp = fileName.substr(prefix.size(), kStampDigits);
    const std::size_t hexAt = prefix.size() + kStampDigits + 1;
    // The stamp is tested for digits only, not for being a possible time.
    if (!AllDigits(stamp) || fileName[hexAt - 1] != '_') return std::nullopt;
    const std::string_view extension = fileName.substr(hexAt + kHexDigits);
    if (extension != ".jpg" && extension != ".png") return std::nullopt;
    Reading reading{std::string(stamp), {}, std::string(extension)};
    // In the order of the name's digit pairs, which start at 27, 29, 31 and 33.
    std::uint8_t* channels[] = {&reading.color.r, &reading.color.g, &reading.color.b, &reading.color.a};
    for (int i = 0; i < 4; ++i)
        if (!ReadHexByte(fileName.substr(hexAt + 2 * i, 2), *channels[i])) return std::nullopt;
    return reading;
}

ColorSampleName::Shown ColorSampleName::ShownForPath(std::string_view path) {
    const std::string marker = std::string("/") + kPrefix;
    const std::size_t at = path.find(marker);
    Shown shown;
    if (at == std::string_view::npos) {
        const std::size_t slash = path.find_last_of("/\\");
        shown.hex = std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
        return shown;
    }
    // Starts after the slash. "/a/ColorSample_", 14 digits and "_ff8000ff.jpg" is cut down to the
    // digits and "_ff8000ff", and shows as "#ff8000ff".
    std::string rest(path.substr(at + 1));
    RemoveAll(rest, ".jpg");
    RemoveAll(rest, kPrefix);
    const std::size_t underscore = rest.find('_');
    shown.hex = "#" + (underscore == std::string::npos ? rest : rest.substr(underscore + 1));
    const engine::Vector4 rgba = Common::HexToVector4(shown.hex);
    // The reader gives whole numbers 0..255, or zeros for digits that are no hex.
    shown.color = {static_cast<std::uint8_t>(rgba.x), static_cast<std::uint8_t>(rgba.y), static_cast<std::uint8_t>(rgba.z),
                   static_cast<std::uint8_t>(rgba.w)};
    return shown;
}
