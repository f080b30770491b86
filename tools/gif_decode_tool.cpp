// Decodes a GIF file with Lumora's decoder and writes every composed frame as raw RGBA, top row
// first, as one whole process, so that it can be timed the way other tools are:
//   lumora-gif-decode [--one-thread] <in.gif> <out.rgba>
// --one-thread decodes every image on the decoding thread instead of on the engine's pool.
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/Debug.h"
#include "engine/codec/FileBytes.h"
#include "gif/LoopkitDecoder.h"
#include "RawFrameWriter.h"

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--one-thread") == 0) {
        LoopkitDecoder::DecodeImagesOnPool = false;
        ++argv, --argc;
    }
    if (argc != 3) {
        std::fprintf(stderr, "usage: lumora-gif-decode [--one-thread] <in.gif> <out.rgba>\n");
        return 2;
    }
    engine::Debug::EchoLevel(engine::LogType::Error);
    auto read = engine::FileBytes::Read(argv[1]);
    if (!read) return 1;
    auto bytes = std::make_shared<const std::vector<std::uint8_t>>(std::move(*read));
    LoopkitDecoder::FrameList frames;
    int width = 0, height = 0;
    LoopkitDecoder decoder(
        bytes,
        [&](const LoopkitDecoder::FrameList& decoded, int, int w, int h) {
            frames = decoded;
            width = w;
            height = h;
        },
        engine::FilterMode::Point, engine::TextureWrapMode::Clamp, false, {}, {});
    decoder.StartDecode(0, {});
    if (frames.empty()) {
        std::fprintf(stderr, "lumora-gif-decode: %s gave no frames\n", argv[1]);
        return 1;
    }
    RawFrameWriter out(argv[2]);
    for (const auto& frame : frames) out.Write(frame->GetColors()->data(), width, height);
    return out.Ok() ? 0 : 1;
}
