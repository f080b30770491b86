#include "gif/LoopkitNeuQuant.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

std::vector<std::uint8_t> Picture(int pixels, std::uint32_t seed) {
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(pixels) * 3);
    for (auto& v : rgb) {
        seed = seed * 1664525u + 1013904223u;
        v = static_cast<std::uint8_t>(seed >> 24);
    }
    return rgb;
}

std::vector<std::uint8_t> Palette(LoopkitNeuQuant& nq) {
    std::vector<std::uint8_t> palette;
    nq.Process(palette);
    return palette;
}

}  // namespace

// Map's search along the green-sorted network is exact: it finds the entry nearest by the sum of
// channel differences. With a slot reserved for transparency it must never walk past the 255
// neurons, nor answer the reserved index.
TEST(LoopkitNeuQuant, MapFindsTheNearestEntryWithAndWithoutReservedSlot) {
    for (bool reserve : {false, true}) {
        // Bright greens push the last green values to the top of the index.
        auto rgb = Picture(4000, 99);
        for (std::size_t i = 1; i < rgb.size(); i += 6) rgb[i] = 250;
        LoopkitNeuQuant nq(rgb.data(), static_cast<int>(rgb.size()), 1, reserve);
        const auto palette = Palette(nq);
        ASSERT_EQ(palette.size(), 768u);
        const int entries = reserve ? 255 : 256;
        if (reserve) {
            EXPECT_EQ(std::vector<std::uint8_t>(palette.end() - 3, palette.end()), (std::vector<std::uint8_t>{0, 0, 0}));
        }
        for (int r = 0; r < 256; r += 17) {
            for (int g = 0; g < 256; g += 5) {
                for (int b = 0; b < 256; b += 15) {
                    const int index = nq.Map(r, g, b);
                    ASSERT_GE(index, 0);
                    ASSERT_LT(index, entries);
                    int best = 1 << 30;
                    for (int k = 0; k < entries; ++k) {
                        const int d = std::abs(palette[k * 3] - r) + std::abs(palette[k * 3 + 1] - g) +
                                      std::abs(palette[k * 3 + 2] - b);
                        best = std::min(best, d);
                    }
                    const int got = std::abs(palette[index * 3] - r) + std::abs(palette[index * 3 + 1] - g) +
                                    std::abs(palette[index * 3 + 2] - b);
                    ASSERT_EQ(got, best) << reserve << " " << r << "," << g << "," << b;
                }
            }
        }
    }
}

TEST(LoopkitNeuQuant, LearnsTheColoursOfAFewColourPicture) {
    // Four flat colours: each should come out within a few levels.
    const std::uint8_t colours[4][3] = {{250, 10, 10}, {10, 250, 10}, {10, 10, 250}, {128, 128, 128}};
    std::vector<std::uint8_t> rgb;
    for (int i = 0; i < 40000; ++i) rgb.insert(rgb.end(), colours[i % 4], colours[i % 4] + 3);
    LoopkitNeuQuant nq(rgb.data(), static_cast<int>(rgb.size()), 10);
    const auto palette = Palette(nq);
    for (const auto& c : colours) {
        const int index = nq.Map(c[0], c[1], c[2]);
        const int d = std::abs(palette[index * 3] - c[0]) + std::abs(palette[index * 3 + 1] - c[1]) +
                      std::abs(palette[index * 3 + 2] - c[2]);
        EXPECT_LE(d, 6);
    }
}

// The palette and every pixel's entry as the quantiser has always given them, with and without the
// reserved slot, learning from every pixel and from a sample: the files the writer makes depend on
// them to the byte.
TEST(LoopkitNeuQuant, PaletteAndMappingStayAsFixed) {
    std::vector<std::uint8_t> rgb;
    std::uint32_t seed = 7;
    for (int y = 0; y < 120; ++y) {
        for (int x = 0; x < 160; ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int noise = static_cast<int>(seed >> 28);
            rgb.push_back(static_cast<std::uint8_t>((x * 2 + noise) & 255));
            rgb.push_back(static_cast<std::uint8_t>((y * 3 + x / 4) & 255));
            rgb.push_back(static_cast<std::uint8_t>((x * y / 16 + noise * 3) & 255));
        }
    }
    struct Case {
        bool reserve;
        int sample;
        std::uint64_t digest;
    };
    for (const Case& c : {Case{false, 1, 0x4c7a8614cf9e73a1ull}, Case{false, 20, 0xc70ebd04c2e59cc3ull},
                          Case{true, 1, 0xe5b4aa73b40c7362ull}, Case{true, 20, 0x90f7bb6b0b399341ull}}) {
        LoopkitNeuQuant nq(rgb.data(), static_cast<int>(rgb.size()), c.sample, c.reserve);
        std::uint64_t hash = 1469598103934665603ull;
        for (std::uint8_t b : Palette(nq)) hash = (hash ^ b) * 1099511628211ull;
        for (std::size_t i = 0; i < rgb.size(); i += 3)
            hash = (hash ^ static_cast<std::uint8_t>(nq.Map(rgb[i], rgb[i + 1], rgb[i + 2]))) * 1099511628211ull;
        EXPECT_EQ(hash, c.digest) << "reserve " << c.reserve << ", sample " << c.sample;
    }
}
