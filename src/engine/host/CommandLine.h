#pragma once

#include <string>

namespace engine {

// What the `lumora` program was asked to do.
struct CommandLine {
    bool help = false;
    bool headless = false;  // no window even when a display exists
    int frames = 0;         // frames to run before exiting; 0: until the app quits
    std::string camera;     // camera choice handed to the platform's camera selection; empty: default
    std::string screenshot; // PNG file to save the screen into after the last frame; empty: none
    std::string scene;      // the scene to open; empty: the app's start screen
    std::string error;      // set when the arguments cannot be used

    static CommandLine Parse(int argc, const char* const* argv);
    static const char* Usage();
};

}  // namespace engine
