#include "gif/LoopkitLzwEncoder.h"

#include <gtest/gtest.h>

#include "GifWriterTestUtil.h"

using Bytes = std::vector<std::uint8_t>;

namespace {

Bytes Compress(const Bytes& indices, int depth = 8) {
    LoopkitLzwEncoder encoder(0, 0, indices, depth);
    Bytes out;
    encoder.Encode(out);
    return out;
}

}  // namespace

TEST(LoopkitLzwEncoder, ShortRunsGiveTheStandardCodes) {
    struct Case {
        Bytes indices;
        Bytes expected;
        int depth = 8;
    };
    const Case cases[] = {
        // Clear, 20, End.
        {{20}, {8, 4, 0x00, 0x29, 0x04, 0x04, 0}},
        // Clear, 0, 258 ("0 0"), 0, End.
        {{0, 0, 0, 0}, {8, 6, 0x00, 0x01, 0x08, 0x04, 0x10, 0x10, 0}},
        // Nothing to send: Clear, End.
        {{}, {8, 3, 0x00, 0x03, 0x02, 0}},
        // Colour depth below 2 still starts at code size 2: Clear 4, 1, 0, End 5, three bits each.
        {{1, 0}, {2, 2, 0x0C, 0x0A, 0}, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(Compress(c.indices, c.depth), c.expected);
}

// Noise never repeats long strings, so the table fills after about 3838 codes: a Clear follows at
// 12 bits and the width starts again at 9.
TEST(LoopkitLzwEncoder, FullTableSendsClearAndWidthFallsBack) {
    Bytes indices(20000);
    std::uint32_t s = 12345;
    for (auto& v : indices) {
        s = s * 1664525u + 1013904223u;
        v = static_cast<std::uint8_t>(s >> 24);
    }
    const Bytes out = Compress(indices);
    Bytes joined;
    for (std::size_t i = 1; out[i] != 0; i += out[i] + 1) {
        ASSERT_LE(out[i], 254);
        joined.insert(joined.end(), out.begin() + i + 1, out.begin() + i + 1 + out[i]);
    }
    const auto codes = giftest::ReadCodes(joined);
    ASSERT_GT(codes.size(), 4000u);
    EXPECT_EQ(codes.front().value, 256);
    EXPECT_EQ(codes.back().value, 257);
    int clears = 0;
    for (std::size_t i = 1; i < codes.size(); ++i) {
        if (codes[i].value != 256) continue;
        ++clears;
        EXPECT_EQ(codes[i].width, 12);
        ASSERT_LT(i + 1, codes.size());
        EXPECT_EQ(codes[i + 1].width, 9);
    }
    EXPECT_GE(clears, 1);
}
