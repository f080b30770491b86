/*
 * Feeds WAV files built in memory to the reader and checks the samples, or the refusal. Each
 * accepted format is scaled to floats from -1 to 1, and extra channels are dropped. The broken
 * files are mostly copies of one good file with single header bytes changed, so each fails for one
 * reason.
 */
#include <gtest/gtest.h>

#include "engine/audio/WavReader.h"
#include "engine/audio/WavTestSupport.h"

namespace {

using engine::WavReader;
using wavtest::Put;
using wavtest::Wav;

TEST(WavReaderTest, ReadsEverySampleFormat) {
    std::string error;
    std::vector<std::uint8_t> pcm8 = {0, 128, 255};
    // 8-bit samples are unsigned with silence at 128: 0 gives (0 - 128) / 128 = -1, and 128 gives
    // 0.
    auto clip8 = WavReader::Read(Wav(1, 1, 8000, 8, pcm8), error);
    ASSERT_TRUE(clip8) << error;
    EXPECT_EQ(clip8->frequency, 8000);
    EXPECT_FLOAT_EQ(clip8->samples[0], -1.0f);
    EXPECT_FLOAT_EQ(clip8->samples[1], 0.0f);

    std::vector<std::uint8_t> pcm16;
    Put(pcm16, 0x4000, 2);  // left 0.5
    // As a signed 16-bit number this is -16384, and -16384 / 32768 = -0.5.
    Put(pcm16, 0xC000, 2);  // right -0.5
    auto stereo = WavReader::Read(Wav(1, 2, 44100, 16, pcm16), error);
    ASSERT_TRUE(stereo) << error;
    EXPECT_EQ(stereo->channels, 2);
    EXPECT_EQ(stereo->frames(), 1);
    EXPECT_FLOAT_EQ(stereo->samples[0], 0.5f);
    EXPECT_FLOAT_EQ(stereo->samples[1], -0.5f);

    std::vector<std::uint8_t> pcm24;
    // Bit 23 is the sign and must be carried into the wider integer: -4194304 / 8388608 = -0.5.
    // Without that the sample would come out positive.
    Put(pcm24, 0xC00000, 3);  // -0.5
    auto clip24 = WavReader::Read(Wav(1, 1, 48000, 24, pcm24), error);
    ASSERT_TRUE(clip24) << error;
    EXPECT_FLOAT_EQ(clip24->samples[0], -0.5f);

    std::vector<std::uint8_t> f32(4);
    float quarter = 0.25f;
    std::memcpy(f32.data(), &quarter, 4);
    auto clipFloat = WavReader::Read(Wav(3, 1, 48000, 32, f32), error);
    ASSERT_TRUE(clipFloat) << error;
    EXPECT_FLOAT_EQ(clipFloat->samples[0], 0.25f);

    std::vector<std::uint8_t> surround(6 * 2, 0);  // one frame of six channels: two are kept
    auto six = WavReader::Read(Wav(1, 6, 48000, 16, surround), error);
    ASSERT_TRUE(six) << error;
    EXPECT_EQ(six->channels, 2);
    EXPECT_EQ(six->frames(), 1);
}

TEST(WavReaderTest, RefusesBrokenFiles) {
    std::string error;
    auto good = Wav(1, 1, 48000, 16, std::vector<std::uint8_t>(8, 0));
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}});
    cases.push_back({"not RIFF", std::vector<std::uint8_t>(good.begin() + 4, good.end())});
    auto noData = good;
    // Keeps the 12-byte RIFF header, the 8-byte chunk header and the 16-byte format body, and cuts
    // just before the data tag.
    noData.resize(12 + 8 + 16);
    cases.push_back({"no data chunk", noData});
    auto hugeFmt = good;
    // Bytes 16 and 17 are the low half of the format chunk's size, which now claims 65535 bytes in
    // a file of 52.
    hugeFmt[16] = 0xFF;
    hugeFmt[17] = 0xFF;
    cases.push_back({"format chunk beyond the file", hugeFmt});
    auto badAlign = good;
    // Byte 32 starts the block size. One channel of 16 bits needs 2, so 7 contradicts the other
    // fields.
    badAlign[32] = 7;
    cases.push_back({"block size not matching", badAlign});
    cases.push_back({"compressed", Wav(2, 1, 48000, 16, std::vector<std::uint8_t>(8, 0))});
    cases.push_back({"zero channels", Wav(1, 0, 48000, 16, {})});
    cases.push_back({"12-bit", Wav(1, 1, 48000, 12, std::vector<std::uint8_t>(8, 0))});
    for (const auto& c : cases) EXPECT_FALSE(WavReader::Read(c.bytes, error)) << c.what;

    auto truncated = good;
    // Leaves 5 of the 8 data bytes: two whole 2-byte frames and one odd byte, which is dropped.
    truncated.resize(truncated.size() - 3);  // the data chunk claims more than is there
    auto clip = WavReader::Read(truncated, error);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->frames(), 2) << "only whole frames that are present";
}

}  // namespace
