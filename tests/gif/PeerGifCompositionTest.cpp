#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <optional>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "GifTestFile.h"

namespace fs = std::filesystem;

namespace {

const fs::path kPeers = fs::path(LUMORA_FIXTURES_DIR) / "gif" / "peers";

std::vector<std::uint8_t> Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

std::vector<engine::Color32> Canvases(const fs::path& p) {
    const auto raw = Read(p);
    std::vector<engine::Color32> out(raw.size() / 4);
    std::memcpy(out.data(), raw.data(), out.size() * 4);
    return out;
}

}  // namespace

// Frames composed from GIFs of ffmpeg and ImageMagick (sub-rectangles, transparency, interlace,
// local palettes, each disposal) equal giflib's.
TEST(PeerGifComposition, EqualsGiflib) {
    for (const char* name : {"ff_alpha", "ff_testsrc", "im_dispose_bg", "im_dispose_none", "im_interlaced", "im_local"}) {
        const auto d = giftest::Decode(Read(kPeers / (std::string(name) + ".gif")));
        const auto expected = Canvases(kPeers / (std::string(name) + ".frames.rgba"));
        const std::size_t canvas = static_cast<std::size_t>(d.width) * d.height;
        ASSERT_EQ(d.frames.size() * canvas, expected.size()) << name;
        for (std::size_t k = 0; k < d.frames.size(); ++k) {
            const auto colors = d.frames[k]->GetColors();
            EXPECT_TRUE(std::equal(colors->begin(), colors->end(), expected.begin() + k * canvas)) << name << " frame " << k;
        }
    }
}

// Where the app's own rules differ from giflib's composition, and only there (pixels giflib leaves
// transparent):
// - disposal 2 of a frame without a transparent index restores its rectangle to the background
//   colour, taken from the colour table of the image drawn next, where giflib clears it;
// - after a frame 0 with disposal 3, frame 1 starts from frame 0's canvas, where giflib starts
//   from the empty canvas.
TEST(PeerGifComposition, DiffersOnlyByTheAppsDisposalRules) {
    using Rule = std::function<bool(const LoopkitDecoder::GifData&, const std::vector<engine::Color32>& theirs,
                                    std::size_t frame, std::size_t pixel, engine::Color32 ours)>;
    struct Case {
        const char* name;
        Rule accepts;
    };
    const Case cases[] = {
        {"im_dispose_bg_opaque",
         [](const LoopkitDecoder::GifData& data, const std::vector<engine::Color32>&, std::size_t k, std::size_t,
            engine::Color32 ours) {
             for (std::size_t next = 1; next <= k; ++next) {
                 const auto& image = data.m_imageBlockList[next];
                 const auto& table = image.m_localColorTableFlag ? image.m_localColorTable : data.m_globalColorTable;
                 const auto& e = table.at(data.m_bgColorIndex);
                 if (ours == engine::Color32(e[0], e[1], e[2], 255)) return true;
             }
             return false;
         }},
        {"im_dispose_prev",
         [](const LoopkitDecoder::GifData&, const std::vector<engine::Color32>& theirs, std::size_t k, std::size_t i,
            engine::Color32 ours) { return k == 1 && ours == theirs[i] && ours.a == 255; }},
    };
    for (const Case& c : cases) {
        const auto bytes = Read(kPeers / (std::string(c.name) + ".gif"));
        const auto d = giftest::Decode(bytes);
        const auto expected = Canvases(kPeers / (std::string(c.name) + ".frames.rgba"));
        LoopkitDecoder::GifData data;
        ASSERT_TRUE(LoopkitDecoder::SetGifData(bytes, data, false));
        const std::size_t canvas = static_cast<std::size_t>(d.width) * d.height;
        ASSERT_EQ(d.frames.size() * canvas, expected.size()) << c.name;
        int differing = 0;
        for (std::size_t k = 0; k < d.frames.size(); ++k) {
            const auto colors = d.frames[k]->GetColors();
            for (std::size_t i = 0; i < canvas; ++i) {
                const engine::Color32 theirs = expected[k * canvas + i];
                const engine::Color32 ours = (*colors)[i];
                if (ours == theirs) continue;
                ++differing;
                ASSERT_EQ(theirs, engine::Color32(0, 0, 0, 0)) << c.name << " frame " << k << " pixel " << i;
                ASSERT_TRUE(c.accepts(data, expected, k, i, ours)) << c.name << " frame " << k << " pixel " << i;
            }
        }
        EXPECT_GT(differing, 0) << c.name;
    }
}
