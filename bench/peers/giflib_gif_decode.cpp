// giflib's decode and composition as one whole process, the peer of lumora-gif-decode:
//   giflib-gif-decode <in.gif> <out.rgba>
// writes every composed frame as raw RGBA, top row first.
#include <cstdio>

#include "GiflibComposition.h"
#include "RawFrameWriter.h"
#include "engine/codec/FileBytes.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: giflib-gif-decode <in.gif> <out.rgba>\n");
        return 2;
    }
    // Read as lumora-gif-decode reads it.
    const auto read = engine::FileBytes::Read(argv[1]);
    if (!read) return 1;
    const std::vector<std::uint8_t>& bytes = *read;
    int width = 0, height = 0;
    const auto frames = giflib_peer::Decode(bytes, &width, &height);
    if (frames.empty()) {
        std::fprintf(stderr, "giflib-gif-decode: %s gave no frames\n", argv[1]);
        return 1;
    }
    RawFrameWriter out(argv[2]);
    for (const auto& canvas : frames) out.Write(canvas.data(), width, height);
    return out.Ok() ? 0 : 1;
}
