#include "gif/LoopkitEncoderScratch.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GifWriterTestUtil.h"
#include "gif/LoopkitEncoder.h"

using giftest::NoiseFrame;
using giftest::SolidFrame;
using Bytes = std::vector<std::uint8_t>;

namespace {

enum class Transparency { None, Auto, Key };

struct Picture {
    std::string name;
    Frame frame;
    bool exact = false;
    Transparency transparency = Transparency::None;
    bool first = false;
};

// `colours` distinct colours in a pattern that is not one long run.
Frame FewColours(int w, int h, int colours) {
    Frame f = SolidFrame(w, h, {});
    for (std::size_t i = 0; i < f.Data.size(); ++i) {
        const int k = static_cast<int>((i * 7) % colours);
        f.Data[i] = {static_cast<std::uint8_t>(k & 0xFF), static_cast<std::uint8_t>(9 + 40 * (k >> 8)), 90, 255};
    }
    return f;
}

// Every fifth pixel see-through.
Frame WithHoles(Frame f) {
    for (std::size_t i = 0; i < f.Data.size(); i += 5) f.Data[i].a = 0;
    return f;
}

void Configure(LoopkitEncoder& encoder, const Picture& picture) {
    encoder.m_ExactColors = picture.exact;
    encoder.m_IsFirstFrame = picture.first;
    if (picture.transparency == Transparency::Auto) encoder.m_AutoTransparent = true;
    if (picture.transparency == Transparency::Key) encoder.SetTransparencyColor({0, 9, 90, 255}, 6);
}

Bytes EncodeFresh(const Picture& picture) {
    LoopkitEncoder encoder(0, 10, picture.first ? 0 : 1, nullptr);
    Configure(encoder, picture);
    encoder.Start();
    encoder.AddFrame(&picture.frame);
    encoder.Finish();
    return *encoder.GetMemoryStream();
}

// Into a reused stream, emptied first, as the recorder's encode threads write a capture.
void EncodeWith(LoopkitEncoderScratch& scratch, const std::shared_ptr<LoopkitEncoder::Stream>& stream,
                const Picture& picture) {
    LoopkitEncoder encoder(0, 10, picture.first ? 0 : 1, nullptr);
    Configure(encoder, picture);
    encoder.UseScratch(scratch);
    stream->clear();
    encoder.Start(stream);
    encoder.AddFrame(&picture.frame);
    encoder.Finish();
}

}  // namespace

// One scratch and one stream lent to encoder after encoder, against a fresh encoder per picture. The
// order is what makes stale memory show: a big picture before small ones, a palette of a picture that
// holds one colour too many after an exact one, alpha from a transparent picture before a plain one,
// and a colour cache of other colours.
TEST(LoopkitEncoderScratch, AReusedScratchWritesWhatAFreshEncoderWrites) {
    const std::vector<Picture> pictures = {
        {"noise, first", NoiseFrame(64, 48, 1), false, Transparency::None, true},
        {"one pixel", SolidFrame(1, 1, {10, 20, 30, 255})},
        {"200 colours, exact", FewColours(40, 30, 200), true},
        {"257 colours, exact asked", FewColours(40, 30, 257), true},
        {"200 colours with holes, exact", WithHoles(FewColours(40, 30, 200)), true, Transparency::Auto},
        {"noise with holes", WithHoles(NoiseFrame(33, 21, 2)), false, Transparency::Auto},
        {"few colours keyed", FewColours(16, 16, 12), false, Transparency::Key},
        {"noise after transparency", NoiseFrame(33, 21, 2)},
        {"three colours, exact, first", FewColours(7, 5, 3), true, Transparency::None, true},
        {"shifted noise", NoiseFrame(64, 48, 3)},
    };
    LoopkitEncoderScratch scratch;
    const auto stream = std::make_shared<LoopkitEncoder::Stream>();
    for (int round = 0; round < 2; ++round) {
        for (const Picture& picture : pictures) {
            EncodeWith(scratch, stream, picture);
            EXPECT_EQ(*stream, EncodeFresh(picture)) << picture.name << ", round " << round;
        }
    }

    // The scratch kept its memory: the biggest picture again takes none of its own.
    const std::uint8_t* pixels = scratch.pixels.data();
    const std::uint8_t* indexed = scratch.indexedPixels.data();
    const std::uint32_t* cache = scratch.cachedRgb.data();
    const std::uint8_t* written = stream->data();
    EncodeWith(scratch, stream, pictures.front());
    EXPECT_EQ(scratch.pixels.data(), pixels);
    EXPECT_EQ(scratch.indexedPixels.data(), indexed);
    EXPECT_EQ(scratch.cachedRgb.data(), cache);
    EXPECT_EQ(stream->data(), written);
}
