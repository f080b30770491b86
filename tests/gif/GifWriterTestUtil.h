#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Color.h"
#include "gif/Frame.h"
#include "gif/GifEncodeJob.h"
#include "gif/LoopkitEncoderScratch.h"

namespace giftest {

// One picture's blocks, not the file's first, as an encoded picture holds them; null when it
// cannot be encoded.
inline std::shared_ptr<const GifEncodeJob::Stream> EncodedBlocks(const Frame& picture, const GifEncodeSettings& settings) {
    LoopkitEncoderScratch scratch;
    auto blocks = std::make_shared<GifEncodeJob::Stream>();
    if (!GifEncodeJob::EncodePicture(picture, settings, false, scratch, blocks)) return nullptr;
    return blocks;
}

inline Frame SolidFrame(int w, int h, engine::Color32 c) {
    Frame f;
    f.Width = w;
    f.Height = h;
    f.Data.assign(static_cast<std::size_t>(w) * h, c);
    return f;
}

// Deterministic noise, so that frames compress poorly and palettes are full.
inline Frame NoiseFrame(int w, int h, std::uint32_t seed) {
    Frame f;
    f.Width = w;
    f.Height = h;
    f.Data.resize(static_cast<std::size_t>(w) * h);
    std::uint32_t s = seed * 2654435761u + 1;
    for (auto& c : f.Data) {
        s = s * 1664525u + 1013904223u;
        c = {static_cast<std::uint8_t>(s >> 24), static_cast<std::uint8_t>(s >> 16), static_cast<std::uint8_t>(s >> 8), 255};
    }
    return f;
}

// The blocks of a frame as the writer lays them out.
struct WrittenFrame {
    std::vector<std::uint8_t> control;      // the 8 bytes of the graphic control extension
    std::vector<std::uint8_t> descriptor;   // the 10 bytes of the image descriptor
    std::vector<std::uint8_t> localTable;   // empty when none
    int minCodeSize = 0;
    std::vector<int> subBlockSizes;
    std::vector<std::uint8_t> lzw;          // the joined sub-block bytes
};

struct WrittenFile {
    bool signature = false;
    std::vector<std::uint8_t> screen;       // 7 bytes, empty when absent
    std::vector<std::uint8_t> globalTable;
    std::vector<std::uint8_t> loopBlock;    // 19 bytes, empty when absent
    std::vector<WrittenFrame> frames;
    bool trailer = false;
    bool complete = false;                  // every byte was accounted for
};

// Walks a stream laid out by the writer (or a slice of one). Returns what it recognised.
inline WrittenFile WalkWriterOutput(const std::vector<std::uint8_t>& b) {
    WrittenFile out;
    std::size_t i = 0;
    auto take = [&](std::size_t n) {
        std::vector<std::uint8_t> v(b.begin() + i, b.begin() + i + n);
        i += n;
        return v;
    };
    if (b.size() >= 6 && std::equal(b.begin(), b.begin() + 6, "GIF89a")) {
        out.signature = true;
        i = 6;
        out.screen = take(7);
        if (out.screen[4] & 0x80) out.globalTable = take(std::size_t{3} << ((out.screen[4] & 7) + 1));
    }
    while (i < b.size()) {
        if (b[i] == 0x3B) {
            out.trailer = true;
            ++i;
            break;
        }
        if (b[i] == 0x21 && i + 1 < b.size() && b[i + 1] == 0xFF) {
            out.loopBlock = take(19);
            continue;
        }
        if (b[i] != 0x21 || i + 1 >= b.size() || b[i + 1] != 0xF9) break;
        WrittenFrame f;
        f.control = take(8);
        f.descriptor = take(10);
        if (f.descriptor[9] & 0x80) f.localTable = take(std::size_t{3} << ((f.descriptor[9] & 7) + 1));
        f.minCodeSize = b[i++];
        while (b[i] != 0) {
            const int n = b[i++];
            f.subBlockSizes.push_back(n);
            f.lzw.insert(f.lzw.end(), b.begin() + i, b.begin() + i + n);
            i += n;
        }
        ++i;
        out.frames.push_back(std::move(f));
    }
    out.complete = i == b.size();
    return out;
}

// Reads the LZW codes of one image the way a decoder tracks code widths. Returns the codes with
// their widths.
struct Code {
    int value;
    int width;
};
inline std::vector<Code> ReadCodes(const std::vector<std::uint8_t>& lzw, int minCodeSize = 8) {
    std::vector<Code> codes;
    const int clear = 1 << minCodeSize;
    int width = minCodeSize + 1;
    int next = clear + 2;
    bool first = true;
    std::size_t bit = 0;
    while (bit + width <= lzw.size() * 8) {
        int code = 0;
        for (int j = 0; j < width; ++j, ++bit) code |= ((lzw[bit / 8] >> (bit % 8)) & 1) << j;
        codes.push_back({code, width});
        if (code == clear) {
            width = minCodeSize + 1;
            next = clear + 2;
            first = true;
            continue;
        }
        if (code == clear + 1) break;
        if (!first && next < 4096) {
            ++next;
            if (next == (1 << width) && width < 12) ++width;
        }
        first = false;
    }
    return codes;
}

}  // namespace giftest
