// Makes a GIF again turned a quarter to the right, as the preview panel's re-make does (every
// frame read, turned and encoded again with its own colours where they fit one palette, else at
// the medium quality, 20), as one whole process, so that it can be timed the way other tools are:
//   lumora-gif-turn <in.gif> <out.gif>
#include <malloc.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/codec/FileBytes.h"
#include "engine/core/ThreadPool.h"
#include "gif/Frame.h"
#include "gif/GifEncodeJob.h"
#include "gif/LoopkitDecoder.h"
#include "imaging/texture/ImageRotate.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: lumora-gif-turn <in.gif> <out.gif>\n");
        return 2;
    }
    engine::Debug::EchoLevel(engine::LogType::Error);
    // Every frame is a block of nearly a megabyte, first decoded, then turned, then encoded. Kept
    // in the process once freed (rather than handed back to the system at once), a decoded frame's
    // pages take the next turned one instead of new pages faulted in one by one: a fifth of the
    // tool's CPU time.
    ::mallopt(M_MMAP_THRESHOLD, 64 << 20);
    ::mallopt(M_TRIM_THRESHOLD, 1 << 30);
    auto read = engine::FileBytes::Read(argv[1]);
    if (!read) return 1;
    auto bytes = std::make_shared<const std::vector<std::uint8_t>>(std::move(*read));
    LoopkitDecoder::FrameList decoded;
    int width = 0, height = 0;
    float delay = 0.1f;
    LoopkitDecoder decoder(
        bytes,
        [&](const LoopkitDecoder::FrameList& frames, int, int w, int h) {
            decoded = frames;
            width = w;
            height = h;
        },
        engine::FilterMode::Point, engine::TextureWrapMode::Clamp, false, {}, {});
    decoder.StartDecode(0, {});
    if (decoded.empty()) {
        std::fprintf(stderr, "lumora-gif-turn: %s gave no frames\n", argv[1]);
        return 1;
    }
    // The re-make's own turn, spread over the engine's workers (which the decode has woken): one
    // frame after another on this thread, first touching every new page, it took longer than the
    // decode.
    std::vector<Frame> frames(decoded.size());
    engine::ThreadPool::Shared().ParallelFor(0, static_cast<int>(decoded.size()), [&](int i) {
        Frame& turned = frames[static_cast<std::size_t>(i)];
        turned.Width = height;
        turned.Height = width;
        turned.Data = Rastel::ImageRotate::Turn(*decoded[static_cast<std::size_t>(i)]->GetColors(), width, height,
                                                Rastel::Enum::Rotation::Right);
        // Not shown by anyone: its pages are free for the next turn.
        decoded[static_cast<std::size_t>(i)]->DropColors();
    });
    for (const auto& frame : decoded) delay = frame->m_delaySec > 0 ? frame->m_delaySec : delay;
    GifEncodeSettings settings;
    settings.quality = 20;
    settings.fps = 1.0f / delay;
    settings.m_WorkerPriority = ThreadPriority::Normal;
    settings.m_ExactColors = true;
    GifEncodeJob job("lumora-gif-turn");
    const std::string out = std::filesystem::absolute(argv[2]).string();
    job.StartEncode(std::move(frames), out, settings);
    job.Wait();
    bool saved = false;
    job.Poll({}, [&](int, const std::string&) { saved = true; });
    if (!saved) {
        std::fprintf(stderr, "lumora-gif-turn: %s was not written\n", out.c_str());
        return 1;
    }
    return 0;
}
