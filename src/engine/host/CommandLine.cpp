/*
 * Turns program arguments into a CommandLine in one pass from left to right and supplies the help
 * text. The first bad argument sets error and ends the pass, leaving fields read before it filled
 * in, so a caller must look at error before using the rest. Asking for help does not end the pass,
 * so help and error can both be set.
 */
#include "engine/host/CommandLine.h"

#include <charconv>
#include <cstring>

namespace engine {

CommandLine CommandLine::Parse(int argc, const char* const* argv) {
    CommandLine line;
    // Starts at 1 because argv[0] is the program's name.
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            line.help = true;
        } else if (arg == "--headless") {
            line.headless = true;
        } else if (arg == "--frames") {
            // A missing value becomes an empty string and fails the same check as a malformed one.
            const char* value = i + 1 < argc ? argv[++i] : "";
            const char* end = value + std::strlen(value);
            auto [rest, status] = std::from_chars(value, end, line.frames);
            // The whole text must be used up: "12x" stops at the x and is refused, as is a number
            // too large for int. Zero is refused because it is the default meaning no limit.
            if (status != std::errc() || rest != end || line.frames <= 0 || *value == '\0') {
                line.error = "--frames needs a whole number of frames above 0";
                return line;
            }
        } else if (arg == "--camera") {
            if (i + 1 >= argc || *argv[i + 1] == '\0') {
                line.error = "--camera needs a camera: synthetic, v4l2[:/dev/videoN] or replay:PATH";
                return line;
            }
            // Advancing i consumes the value, so the loop does not read it as an option next.
            line.camera = argv[++i];
        } else if (arg == "--screenshot") {
            if (i + 1 >= argc || *argv[i + 1] == '\0') {
                line.error = "--screenshot needs a file name";
                return line;
            }
            line.screenshot = argv[++i];
        } else if (arg == "--scene") {
            if (i + 1 >= argc || *argv[i + 1] == '\0') {
                line.error = "--scene needs a scene name";
                return line;
            }
            line.scene = argv[++i];
        } else {
            line.error = "unknown option: " + std::string(arg);
            return line;
        }
    }
    return line;
}

// Kept by hand: an option added to Parse needs its line here too.
const char* CommandLine::Usage() {
    return "usage: lumora [--headless] [--frames N] [--camera CAMERA] [--scene NAME] [--screenshot FILE]\n"
           "              [--help]\n"
           "  --headless         run without a window, even when a display exists; with no\n"
           "                     display configured (DISPLAY, WAYLAND_DISPLAY) the run is headless\n"
           "                     anyway, and a configured display that cannot be opened is an error\n"
           "  --frames N         run N frames, then exit\n"
           "  --camera CAMERA    synthetic (the default), v4l2[:/dev/videoN] or replay:PATH\n"
           "                     (a PNG, JPEG or GIF file, or a folder of them)\n"
           "  --scene NAME       open this scene instead of the start screen: Start, ImageLoaderDemo\n"
           "                     or FramePlayerDemo\n"
           "  --screenshot FILE  save the screen as a PNG file after the last frame\n"
           "  --help             show this text\n";
}

}  // namespace engine
