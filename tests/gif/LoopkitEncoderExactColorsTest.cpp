#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include <unistd.h>

#include "GifTestFile.h"
#include "GifWriterTestUtil.h"
#include "gif/GifEncodeJob.h"
#include "gif/ImageRotator.h"
#include "gif/LoopkitEncoder.h"

using giftest::Bytes;
using giftest::WalkWriterOutput;

namespace {

// Colour number k, distinct for every k below 512.
engine::Color32 Colour(int k) {
    return {static_cast<std::uint8_t>(k & 0xFF), static_cast<std::uint8_t>(3 + 50 * (k >> 8)), 200, 255};
}

// Every one of `colours` colours at least once, in a pattern that is not one long run.
Frame ColoursFrame(int w, int h, int colours, int shift = 0) {
    Frame f;
    f.Width = w;
    f.Height = h;
    f.Data.resize(static_cast<std::size_t>(w) * h);
    for (std::size_t i = 0; i < f.Data.size(); ++i) f.Data[i] = Colour(static_cast<int>((i * 7 + shift) % colours));
    return f;
}

Bytes Encode(const std::vector<Frame>& frames, bool exact, const std::function<void(LoopkitEncoder&)>& configure = {}) {
    LoopkitEncoder encoder(0, 10, 0, nullptr);
    encoder.m_IsLastEncoder = true;
    encoder.m_ExactColors = exact;
    if (configure) configure(encoder);
    encoder.Start();
    for (const Frame& f : frames) encoder.AddFrame(&f);
    encoder.Finish();
    return *encoder.GetMemoryStream();
}

// Every pixel of frame k as decoded equals the source's (rows of both bottom first); transparent
// pixels compare by alpha alone.
void ExpectDecodedAs(const giftest::Decoded& decoded, int k, const Frame& source) {
    ASSERT_GT(static_cast<int>(decoded.frames.size()), k);
    ASSERT_EQ(decoded.width, source.Width);
    ASSERT_EQ(decoded.height, source.Height);
    const auto colors = decoded.frames[static_cast<std::size_t>(k)]->GetColors();
    ASSERT_EQ(colors->size(), source.Data.size());
    for (std::size_t i = 0; i < source.Data.size(); ++i) {
        const engine::Color32 want = source.Data[i], got = (*colors)[i];
        if (want.a == 0) {
            ASSERT_EQ(got.a, 0) << "frame " << k << " pixel " << i;
        } else {
            ASSERT_TRUE(got.r == want.r && got.g == want.g && got.b == want.b && got.a == 255)
                << "frame " << k << " pixel " << i << ": " << int(got.r) << "," << int(got.g) << "," << int(got.b);
        }
    }
}

}  // namespace

// The table is the smallest power of two that holds the colours, the code size follows it, and the
// frames come back pixel for pixel; the second frame carries its own table.
TEST(LoopkitEncoderExactColors, FramesThatFitOnePaletteDecodeToTheirOwnPixels) {
    struct Case {
        int colours;
        std::size_t tableEntries;
        int minCodeSize;
    };
    const Case cases[] = {{1, 2, 2}, {2, 2, 2}, {3, 4, 2}, {16, 16, 4}, {17, 32, 5}, {200, 256, 8}, {256, 256, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.colours);
        const Frame first = ColoursFrame(23, 19, c.colours);
        const Frame second = ColoursFrame(23, 19, c.colours, 3);
        const Bytes gif = Encode({first, second}, true);
        const auto file = WalkWriterOutput(gif);
        ASSERT_TRUE(file.complete);
        ASSERT_EQ(file.frames.size(), 2u);
        EXPECT_EQ(file.globalTable.size(), 3 * c.tableEntries);
        EXPECT_EQ(file.frames[1].localTable.size(), 3 * c.tableEntries);
        EXPECT_EQ(file.frames[0].minCodeSize, c.minCodeSize);
        const auto decoded = giftest::Decode(gif);
        ExpectDecodedAs(decoded, 0, first);
        ExpectDecodedAs(decoded, 1, second);
    }
}

// One colour more than a palette holds, and the frame is quantised exactly as without the setting.
TEST(LoopkitEncoderExactColors, TheTwoHundredFiftySeventhColourFallsBackToTheQuantiser) {
    const Frame full = ColoursFrame(40, 30, 256);
    const Frame over = ColoursFrame(40, 30, 257);
    EXPECT_EQ(Encode({over}, true), Encode({over}, false));
    EXPECT_NE(Encode({full}, true), Encode({full}, false));
    // Each frame of a file decides for itself.
    const Bytes mixed = Encode({over, full}, true);
    const auto decoded = giftest::Decode(mixed);
    ExpectDecodedAs(decoded, 1, full);
}

// The palette is the colours in the order the file scans them, top row first.
TEST(LoopkitEncoderExactColors, PaletteFollowsFirstAppearanceFromTheTopRow) {
    const engine::Color32 a{10, 20, 30, 255}, b{40, 50, 60, 255}, c{70, 80, 90, 255}, d{1, 2, 3, 255};
    Frame f;
    f.Width = 3;
    f.Height = 2;
    f.Data = {a, b, a, /* top row: */ c, a, d};
    const auto file = WalkWriterOutput(Encode({f}, true));
    EXPECT_EQ(file.globalTable, (Bytes{70, 80, 90, 10, 20, 30, 1, 2, 3, 40, 50, 60}));
}

// Once transparency is found the last index stays the transparent one, so 255 colours are left;
// a frame before it keeps its small table.
TEST(LoopkitEncoderExactColors, TransparencyKeepsTheLastIndex) {
    const Frame opaque = ColoursFrame(20, 20, 3);
    Frame holed = ColoursFrame(20, 20, 255);
    for (std::size_t i = 0; i < holed.Data.size(); i += 5) holed.Data[i].a = 0;
    const auto autoTransparent = [](LoopkitEncoder& e) { e.m_AutoTransparent = true; };
    const Bytes gif = Encode({opaque, holed}, true, autoTransparent);
    const auto file = WalkWriterOutput(gif);
    ASSERT_EQ(file.frames.size(), 2u);
    EXPECT_EQ(file.globalTable.size(), 3u * 4);
    EXPECT_EQ(file.frames[0].control[3], 0x00);
    EXPECT_EQ(file.frames[1].control[3], 0x09);
    EXPECT_EQ(file.frames[1].control[6], 255);
    ASSERT_EQ(file.frames[1].localTable.size(), 3u * 256);
    EXPECT_EQ(Bytes(file.frames[1].localTable.begin() + 765, file.frames[1].localTable.end()), (Bytes{0, 0, 0}));
    // Alone, so that the holes do not show an earlier frame through.
    ExpectDecodedAs(giftest::Decode(Encode({holed}, true, autoTransparent)), 0, holed);

    // With the last index held, 256 opaque colours no longer fit.
    Frame crowded = ColoursFrame(20, 20, 256);
    crowded.Data[0].a = 0;
    EXPECT_EQ(Encode({crowded}, true, autoTransparent), Encode({crowded}, false, autoTransparent));

    // A colour key: the keyed colour is left out of the table and comes back transparent.
    Frame keyed = ColoursFrame(20, 20, 4);
    const engine::Color32 key = Colour(2);
    const Bytes keyedGif = Encode({keyed}, true, [&](LoopkitEncoder& e) { e.SetTransparencyColor(key, 0); });
    EXPECT_EQ(WalkWriterOutput(keyedGif).frames[0].control[6], 255);
    for (auto& pixel : keyed.Data)
        if (pixel.r == key.r && pixel.g == key.g && pixel.b == key.b) pixel.a = 0;
    ExpectDecodedAs(giftest::Decode(keyedGif), 0, keyed);
}

namespace {

class ExactColorsJobTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("lumora-exact-colors-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    static Bytes Read(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    static bool Saved(GifEncodeJob& job) {
        job.Wait();
        bool saved = false;
        job.Poll({}, [&](int, const std::string&) { saved = true; });
        return saved;
    }

    std::filesystem::path dir;
};

}  // namespace

// A GIF's decoded frames turned a quarter and written again by both kinds of job come back as the
// turned pixels, byte for byte.
TEST_F(ExactColorsJobTest, ReMadeFramesDecodeToTheTurnedPixels) {
    const std::vector<Frame> sources = {ColoursFrame(9, 5, 256), ColoursFrame(9, 5, 40, 1), ColoursFrame(9, 5, 2)};
    const auto source = giftest::Decode(Encode(sources, true));
    ASSERT_EQ(source.frames.size(), sources.size());
    std::vector<Frame> turned;
    for (const auto& frame : source.frames) {
        Frame f;
        f.Width = 5;
        f.Height = 9;
        f.Data = ImageRotator::RotateImageToColor32(frame->GetTexture2D().Get(), ImageRotator::Rotation::Right);
        turned.push_back(std::move(f));
    }
    GifEncodeSettings settings;
    settings.fps = 10;
    settings.m_ExactColors = true;
    settings.m_MaxNumberOfThreads = 2;

    GifEncodeJob sliced("Test");
    sliced.StartEncode(turned, (dir / "sliced.gif").string(), settings);
    ASSERT_TRUE(Saved(sliced));
    GifEncodeJob apart("Test");
    apart.BeginEncode((dir / "apart.gif").string(), settings, static_cast<int>(turned.size()));
    for (const Frame& picture : turned) apart.AddPicture(picture);
    apart.EndEncode({0, 1, 2});
    ASSERT_TRUE(Saved(apart));

    for (const char* name : {"sliced.gif", "apart.gif"}) {
        SCOPED_TRACE(name);
        const auto decoded = giftest::Decode(Read(dir / name));
        ASSERT_EQ(decoded.frames.size(), turned.size());
        for (std::size_t k = 0; k < turned.size(); ++k) ExpectDecodedAs(decoded, static_cast<int>(k), turned[k]);
    }
}
