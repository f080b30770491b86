// Encodes raw RGBA frames into a GIF file with Lumora's encoder, as one whole process, so that it
// can be timed the way other tools are:
//   lumora-gif-encode <width> <height> <fps> <threads> <frames.rgba> <out.gif>
// Frames are tightly packed RGBA, top row first, one after another. Threads 0 means one slice per
// processor; quality 20 and endless looping, as the app records.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "gif/GifEncodeJob.h"

int main(int argc, char** argv) {
    if (argc != 7) {
        std::fprintf(stderr, "usage: lumora-gif-encode <width> <height> <fps> <threads> <frames.rgba> <out.gif>\n");
        return 2;
    }
    const int width = std::atoi(argv[1]), height = std::atoi(argv[2]);
    const float fps = static_cast<float>(std::atof(argv[3]));
    const int threads = std::atoi(argv[4]);
    if (width <= 0 || height <= 0 || fps <= 0) {
        std::fprintf(stderr, "lumora-gif-encode: the size and the frame rate must be positive\n");
        return 2;
    }
    engine::Debug::EchoLevel(engine::LogType::Error);
    std::ifstream in(argv[5], std::ios::binary);
    const std::size_t frameBytes = static_cast<std::size_t>(width) * height * 4;
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * 4);
    std::vector<Frame> frames;
    for (;;) {
        Frame frame;
        frame.Width = width;
        frame.Height = height;
        frame.Data.resize(frameBytes / 4);
        // The writer takes the bottom row first, as textures are read back.
        for (int y = 0; y < height && in; ++y)
            in.read(reinterpret_cast<char*>(&frame.Data[static_cast<std::size_t>(height - 1 - y) * width]),
                    static_cast<std::streamsize>(row.size()));
        if (!in) break;
        frames.push_back(std::move(frame));
    }
    if (frames.empty()) {
        std::fprintf(stderr, "lumora-gif-encode: no whole frame in %s\n", argv[5]);
        return 1;
    }
    GifEncodeSettings settings;
    settings.quality = 20;
    settings.fps = fps;
    settings.m_MaxNumberOfThreads = threads;
    settings.m_WorkerPriority = ThreadPriority::Normal;
    GifEncodeJob job("lumora-gif-encode");
    const std::string out = std::filesystem::absolute(argv[6]).string();
    job.StartEncode(std::move(frames), out, settings);
    job.Wait();
    bool saved = false;
    job.Poll({}, [&](int, const std::string&) { saved = true; });
    if (!saved) {
        std::fprintf(stderr, "lumora-gif-encode: %s was not written\n", out.c_str());
        return 1;
    }
    return 0;
}
