/*
 * Builds GIF byte streams in memory and decodes them on the calling thread, so that a test
 * controls the input bytes and sees the frames that come out. GifTestFile appends blocks to one
 * buffer in call order and does not check that order: a regular file is Header, an optional Loop,
 * a Control before each Image that needs one, then Trailer. PackCodes makes hand-written LZW data
 * for RawImage. Decode runs LoopkitDecoder over the bytes and gathers what its callbacks report in
 * a Decoded.
 */
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "gif/LoopkitDecoder.h"
#include "gif/LoopkitLzwEncoder.h"

namespace giftest {

using Bytes = std::vector<std::uint8_t>;
using Table = std::vector<std::array<std::uint8_t, 3>>;

// Assembles small GIF files block by block.
class GifTestFile {
public:
    GifTestFile& Header(int w, int h, const Table& global = {}, std::uint8_t bg = 0, const char* version = "89a") {
        Put("GIF");
        Put(version);
        U16(w);
        U16(h);
        // 0x80 announces a global table, 0x70 states eight bits per colour channel, and the low
        // three bits give the table size: five colours give 0xF2, a table of eight.
        b.push_back(global.empty() ? 0x00 : static_cast<std::uint8_t>(0x80 | 0x70 | SizeBits(global.size())));
        b.push_back(bg);
        b.push_back(0);
        PutTable(global);
        return *this;
    }
    GifTestFile& Control(int disposal, int delay, int transparent = -1) {
        b.insert(b.end(), {0x21, 0xF9, 0x04});
        // Disposal sits above the two low bits and bit 0 says that the transparent index counts:
        // disposal 1 with a transparent colour gives 0x05. A negative index clears the bit and
        // writes 0 as the index.
        b.push_back(static_cast<std::uint8_t>((disposal << 2) | (transparent >= 0 ? 1 : 0)));
        U16(delay);
        b.push_back(static_cast<std::uint8_t>(transparent >= 0 ? transparent : 0));
        b.push_back(0);
        return *this;
    }
    // indices run in data order (row by row as stored, interlaced or not).
    GifTestFile& Image(int L, int T, int w, int h, const Bytes& indices, bool interlaced = false, const Table& local = {},
                       int minCodeSize = 8) {
        b.push_back(0x2C);
        U16(L);
        U16(T);
        U16(w);
        U16(h);
        std::uint8_t packed = interlaced ? 0x40 : 0x00;
        if (!local.empty()) packed |= 0x80 | SizeBits(local.size());
        b.push_back(packed);
        PutTable(local);
        // Unlike in RawImage, no code size, sub-block length or terminator is pushed here; the
        // encoder's output has to bring them.
        LoopkitLzwEncoder encoder(w, h, indices, minCodeSize);
        encoder.Encode(b);
        return *this;
    }
    // An image whose data sub-blocks are given as they are.
    GifTestFile& RawImage(int L, int T, int w, int h, int minCodeSize, const Bytes& lzw) {
        b.push_back(0x2C);
        U16(L);
        U16(T);
        U16(w);
        U16(h);
        b.push_back(0);
        b.push_back(static_cast<std::uint8_t>(minCodeSize));
        for (std::size_t i = 0; i < lzw.size(); i += 255) {
            // A sub-block's length is a single byte, so 300 bytes of data become blocks of 255 and
            // 45. Empty data leaves only the zero terminator.
            const std::size_t n = std::min<std::size_t>(255, lzw.size() - i);
            b.push_back(static_cast<std::uint8_t>(n));
            b.insert(b.end(), lzw.begin() + i, lzw.begin() + i + n);
        }
        b.push_back(0);
        return *this;
    }
    GifTestFile& Application(const std::string& idAndCode, const Bytes& firstBlock) {
        // 0x0B promises eleven bytes of identifier and code, so idAndCode must be exactly that
        // long, as NETSCAPE2.0 is. The first block must fit a one-byte length.
        b.insert(b.end(), {0x21, 0xFF, 0x0B});
        Put(idAndCode.c_str());
        if (!firstBlock.empty()) {
            b.push_back(static_cast<std::uint8_t>(firstBlock.size()));
            b.insert(b.end(), firstBlock.begin(), firstBlock.end());
        }
        b.push_back(0);
        return *this;
    }
    // The count follows the leading 1 with its low byte first: 258 is stored as 1, 2, 1.
    GifTestFile& Loop(int count) { return Application("NETSCAPE2.0", {1, std::uint8_t(count & 0xFF), std::uint8_t(count >> 8)}); }
    GifTestFile& Raw(const Bytes& raw) {
        b.insert(b.end(), raw.begin(), raw.end());
        return *this;
    }
    GifTestFile& Trailer() {
        b.push_back(0x3B);
        return *this;
    }
    const Bytes& bytes() const { return b; }
    std::shared_ptr<const Bytes> Shared() const { return std::make_shared<const Bytes>(b); }

private:
    // The smallest exponent whose table of 2 << bits holds the entries: one or two give 0, three
    // give 1, 256 give 7. The result goes into a three-bit field, so tables may have at most 256
    // entries.
    static std::uint8_t SizeBits(std::size_t entries) {
        std::uint8_t bits = 0;
        while ((std::size_t{2} << bits) < entries) ++bits;
        return bits;
    }
    void PutTable(const Table& t) {
        if (t.empty()) return;
        // The format can only state power-of-two table sizes, so the rest is filled with black:
        // three colours are written as four, 12 bytes.
        const std::size_t padded = std::size_t{2} << SizeBits(t.size());
        for (std::size_t i = 0; i < padded; ++i) {
            const auto e = i < t.size() ? t[i] : std::array<std::uint8_t, 3>{0, 0, 0};
            b.insert(b.end(), e.begin(), e.end());
        }
    }
    void Put(const char* s) {
        while (*s) b.push_back(static_cast<std::uint8_t>(*s++));
    }
    void U16(int v) {
        // GIF stores 16-bit values low byte first; higher bits of v are dropped.
        b.push_back(static_cast<std::uint8_t>(v & 0xFF));
        b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
    }
    Bytes b;
};

// Packs LZW codes least significant bit first, each with its own width.
inline Bytes PackCodes(const std::vector<std::pair<int, int>>& codesAndWidths) {
    // Codes 256 and 257, both 9 bits wide, come out as the bytes 00 03 02.
    Bytes out;
    std::uint32_t acc = 0;
    int bits = 0;
    for (auto [code, width] : codesAndWidths) {
        // At most seven bits are left over from earlier codes, so a code of up to 12 bits fits the
        // accumulator with room to spare.
        acc |= static_cast<std::uint32_t>(code) << bits;
        bits += width;
        while (bits >= 8) {
            out.push_back(static_cast<std::uint8_t>(acc & 0xFF));
            acc >>= 8;
            bits -= 8;
        }
    }
    // The last partial byte is filled up with zero bits at its high end.
    if (bits > 0) out.push_back(static_cast<std::uint8_t>(acc & 0xFF));
    return out;
}

// What a thread decode reported, run on the calling thread.
struct Decoded {
    LoopkitDecoder::FrameList frames;
    // Stay at 99 when the completion callback never runs, which tells that case from a reported 0.
    int loopCount = 99, width = 99, height = 99;
    int completions = 0;
    int framesReady = 0;
    std::vector<LoopkitDecoder::GifInfo> infos;

    // Pixel (x, y) of frame k, y counted from the top as in the GIF.
    engine::Color32 At(int k, int x, int y) const {
        const auto colors = frames[k]->GetColors();
        // Rows are stored bottom first, so with a height of 4 the top row y = 0 is read from
        // stored row 3. The frame must still hold its colours.
        return (*colors)[static_cast<std::size_t>(height - 1 - y) * width + x];
    }
};

inline Decoded Decode(const Bytes& bytes, const std::function<void(LoopkitDecoder&)>& configure = {}) {
    Decoded d;
    LoopkitDecoder decoder(
        std::make_shared<const Bytes>(bytes),
        [&](const LoopkitDecoder::FrameList& frames, int loop, int w, int h) {
            d.frames = frames;
            d.loopCount = loop;
            d.width = w;
            d.height = h;
            ++d.completions;
        },
        engine::FilterMode::Point, engine::TextureWrapMode::Clamp, false,
        [&](const std::shared_ptr<GifTexture>&) { ++d.framesReady; },
        [&](const LoopkitDecoder::GifInfo& info) { d.infos.push_back(info); });
    // Runs between construction and start, so the settings it makes apply to this decode.
    if (configure) configure(decoder);
    // The callbacks refer to the local d, so the decode has to finish within this call.
    decoder.StartDecode(0, {});
    return d;
}

}  // namespace giftest
