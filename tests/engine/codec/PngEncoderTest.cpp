#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/codec/CodecTestSupport.h"
#include "engine/codec/PngCodec.h"
#include "engine/codec/PngEncoder.h"
#include "engine/core/ThreadPool.h"

namespace {

using engine::PictureView;
using engine::PngCodec;
using engine::PngEncoder;

enum class Content { Noise, Photo, Flat };

struct Case {
    int width, height, channels;
    Content content;
    std::string Name() const {
        static const char* names[] = {"noise", "photo", "flat"};
        return std::to_string(width) + "x" + std::to_string(height) + "x" + std::to_string(channels) + " " +
               names[static_cast<int>(content)];
    }
};

// Rows of one band for pictures of that width, so cases can sit on band edges.
int BandRows(int width, int channels) {
    return static_cast<int>(PngEncoder::kBandBytes / (static_cast<std::size_t>(width) * channels + 1));
}

// Tiny pictures (one band, rows shorter than a vector step, so filtered byte by byte), rows
// longer than a band, odd widths over many bands with a full or a one-row last band, in both
// channel counts.
std::vector<Case> Cases() {
    return {
        {1, 1, 4, Content::Noise},
        {1, 1, 3, Content::Flat},
        {2, 2, 3, Content::Photo},
        {777, 1, 4, Content::Noise},
        {1, 3001, 3, Content::Noise},
        {5, 7, 4, Content::Photo},
        {5, 2000, 3, Content::Noise},
        {7, 33, 3, Content::Noise},
        {16384, 3, 4, Content::Photo},
        {641, 3 * BandRows(641, 3), 3, Content::Noise},
        {641, 3 * BandRows(641, 3) + 1, 3, Content::Photo},
        {1001, 7 * BandRows(1001, 4) + 1, 4, Content::Noise},
        {1003, 5 * BandRows(1003, 4) - 3, 4, Content::Photo},
        {1500, 400, 4, Content::Flat},
        {1500, 400, 3, Content::Flat},
    };
}

std::vector<std::uint8_t> Pixels(const Case& c) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(c.width) * c.height * c.channels);
    std::mt19937 random(static_cast<unsigned>(c.width * 31 + c.height));
    for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x) {
            std::uint8_t* pixel = bytes.data() + (static_cast<std::size_t>(y) * c.width + x) * c.channels;
            for (int k = 0; k < c.channels; ++k) {
                switch (c.content) {
                    case Content::Noise: pixel[k] = static_cast<std::uint8_t>(random()); break;
                    case Content::Photo:  // gradients with grain
                        pixel[k] = static_cast<std::uint8_t>(x * (k + 1) + y * (3 - k) + random() % 9);
                        break;
                    case Content::Flat: pixel[k] = static_cast<std::uint8_t>(40 * (k + 1)); break;
                }
            }
        }
    }
    return bytes;
}

// What the decoder must give back: RGBA, alpha 255 where the picture had none.
std::vector<engine::Color32> AsRgba(const std::vector<std::uint8_t>& bytes, int channels) {
    std::vector<engine::Color32> pixels(bytes.size() / channels);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const std::uint8_t* p = bytes.data() + i * channels;
        pixels[i] = {p[0], p[1], p[2], channels == 4 ? p[3] : std::uint8_t{255}};
    }
    return pixels;
}

std::uint32_t BigEndian(const std::uint8_t* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

struct Chunk {
    std::string type;
    std::vector<std::uint8_t> data;
};

// The chunks after the signature, each checked against its CRC.
std::vector<Chunk> ReadChunks(const std::vector<std::uint8_t>& file, const std::string& name) {
    std::vector<Chunk> chunks;
    std::size_t at = PngEncoder::kSignature.size();
    while (at + 12 <= file.size()) {
        const std::size_t length = BigEndian(file.data() + at);
        if (at + 12 + length > file.size()) break;
        const std::uint8_t* typeAndData = file.data() + at + 4;
        EXPECT_EQ(codec_test::Crc32(typeAndData, 4 + length), BigEndian(typeAndData + 4 + length)) << name;
        chunks.push_back({std::string(typeAndData, typeAndData + 4), {typeAndData + 4, typeAndData + 4 + length}});
        at += 12 + length;
    }
    EXPECT_EQ(at, file.size()) << name << ": bytes after the last whole chunk";
    return chunks;
}

// Inflates data as one zlib stream, which zlib checks against its adler32 at the end; empty, with
// a failure, unless the stream ends exactly where the data does.
std::vector<std::uint8_t> Inflate(const std::vector<std::uint8_t>& data, std::size_t expectedSize,
                                  const std::string& name) {
    std::vector<std::uint8_t> out(expectedSize + 1);
    z_stream z{};
    EXPECT_EQ(inflateInit(&z), Z_OK);
    z.next_in = const_cast<Bytef*>(data.data());
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    const int result = inflate(&z, Z_FINISH);
    inflateEnd(&z);
    EXPECT_EQ(result, Z_STREAM_END) << name << ": " << (z.msg ? z.msg : "");
    EXPECT_EQ(z.avail_in, 0u) << name << ": data after the end of the stream";
    if (result != Z_STREAM_END) return {};
    out.resize(z.total_out);
    return out;
}

TEST(PngEncoderTest, RoundTripsThroughLibpngAtEverySize) {
    for (const Case& c : Cases()) {
        const std::vector<std::uint8_t> pixels = Pixels(c);
        const std::vector<std::uint8_t> file = PngCodec::Encode({pixels.data(), c.width, c.height, c.channels});
        const engine::Picture decoded = PngCodec::Decode(file);
        ASSERT_EQ(decoded.width, c.width) << c.Name();
        ASSERT_EQ(decoded.height, c.height) << c.Name();
        const std::vector<engine::Color32> expected = AsRgba(pixels, c.channels);
        const auto mismatch = std::mismatch(expected.begin(), expected.end(), decoded.pixels.begin());
        EXPECT_TRUE(mismatch.first == expected.end())
            << c.Name() << ": first wrong pixel at " << (mismatch.first - expected.begin());
    }
}

// The chunks and the zlib stream are checked here by our own CRC and by inflating; the filter
// bytes show that every filter took part, so the round trips above prove each of them.
TEST(PngEncoderTest, WritesCheckedChunksAndOneZlibStream) {
    std::set<int> filtersSeen;
    for (const Case& c : Cases()) {
        const std::vector<std::uint8_t> pixels = Pixels(c);
        const std::vector<std::uint8_t> file = PngCodec::Encode({pixels.data(), c.width, c.height, c.channels});
        ASSERT_TRUE(PngCodec::IsPng(file)) << c.Name();
        const std::vector<Chunk> chunks = ReadChunks(file, c.Name());
        ASSERT_EQ(chunks.size(), 3u) << c.Name();
        EXPECT_EQ(chunks[0].type, "IHDR");
        EXPECT_EQ(chunks[1].type, "IDAT");
        EXPECT_EQ(chunks[2].type, "IEND");
        EXPECT_TRUE(chunks[2].data.empty());

        const std::vector<std::uint8_t>& header = chunks[0].data;
        ASSERT_EQ(header.size(), 13u);
        EXPECT_EQ(BigEndian(&header[0]), static_cast<std::uint32_t>(c.width)) << c.Name();
        EXPECT_EQ(BigEndian(&header[4]), static_cast<std::uint32_t>(c.height)) << c.Name();
        const std::vector<std::uint8_t> format(header.begin() + 8, header.end());
        EXPECT_EQ(format, (std::vector<std::uint8_t>{8, std::uint8_t(c.channels == 4 ? 6 : 2), 0, 0, 0})) << c.Name();

        const std::size_t rowBytes = static_cast<std::size_t>(c.width) * c.channels + 1;
        const std::vector<std::uint8_t> rows = Inflate(chunks[1].data, rowBytes * c.height, c.Name());
        ASSERT_EQ(rows.size(), rowBytes * c.height) << c.Name();
        for (int y = 0; y < c.height; ++y) {
            const int filter = rows[y * rowBytes];
            ASSERT_LE(filter, 4) << c.Name() << " row " << y;
            filtersSeen.insert(filter);
        }
    }
    EXPECT_EQ(filtersSeen, (std::set<int>{0, 1, 2, 3, 4}));
}

// Nested in pool work, each encode's bands run on whatever threads are free, the caller's
// included; nothing may wait for a worker that is itself waiting. The bands do not depend on the
// threads, so the bytes are the same as from the main thread.
TEST(PngEncoderTest, EncodesFromPoolThreadsWithTheSameBytes) {
    const Case c{1001, 9 * BandRows(1001, 4), 4, Content::Photo};
    const std::vector<std::uint8_t> pixels = Pixels(c);
    const PictureView view{pixels.data(), c.width, c.height, c.channels};
    const std::vector<std::uint8_t> reference = PngCodec::Encode(view);
    ASSERT_FALSE(reference.empty());

    engine::ThreadPool& pool = engine::ThreadPool::Shared();
    std::vector<std::vector<std::uint8_t>> files(static_cast<std::size_t>(pool.threadCount() * 2 + 1));
    pool.ParallelFor(0, static_cast<int>(files.size()), [&](int i) { files[i] = PngCodec::Encode(view); });
    for (std::size_t i = 0; i < files.size(); ++i) EXPECT_TRUE(files[i] == reference) << "encode " << i;
}

}  // namespace
