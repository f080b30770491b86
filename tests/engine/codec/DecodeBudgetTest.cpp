/*
 * Checks the memory budget for decoding, first by direct requests and then through real pictures.
 * The limit is shared by all budgets, so a scope object lowers it and restores the default even
 * when a test leaves early.
 */
#include "engine/codec/DecodeBudget.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/codec/CodecTestSupport.h"
#include "engine/Debug.h"
#include "engine/codec/JpegCodec.h"
#include "engine/codec/PictureCodec.h"
#include "engine/codec/PngCodec.h"

namespace {

using engine::DecodeBudget;

// Sets the limit for one test and puts the default back.
struct LimitScope {
    explicit LimitScope(std::int64_t bytes) { DecodeBudget::Limit(bytes); }
    ~LimitScope() { DecodeBudget::Limit(DecodeBudget::kDefaultLimit); }
};

TEST(DecodeBudgetTest, CountsUpToTheLimitAndKeepsTheReason) {
    LimitScope limit(100);
    DecodeBudget budget;
    EXPECT_TRUE(budget.Take(60, "first"));
    // 60 + 40 reaches the limit exactly and is still granted; one byte more is not. The refused
    // request isn't added, so the used amount stays at 100.
    EXPECT_TRUE(budget.Take(40, "second"));
    EXPECT_FALSE(budget.Take(1, "third"));
    EXPECT_EQ(budget.Used(), 100);
    EXPECT_EQ(budget.Reason(), "third needs 1 bytes, beyond the decode budget of 100 bytes");
    EXPECT_FALSE(budget.Take(-1, "a negative count"));
    EXPECT_FALSE(DecodeBudget().Take(INT64_MAX, "an overflowing count"));
}

TEST(DecodeBudgetTest, PicturesBeyondTheBudgetAreOrdinaryDecodeFailuresWithTheirReason) {
    const int side = 600;  // 1.44 MB of RGBA
    const auto pixels = codec_test::Gradient(side, side);
    const auto view = engine::PictureView::Of(pixels, side, side);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    // Both pictures are encoded before the limit is lowered, so only decoding is measured against
    // it.
    const Case cases[] = {{"PNG", engine::PngCodec::Encode(view)}, {"JPEG", engine::JpegCodec::Encode(view, 90)}};
    for (const Case& c : cases) {
        EXPECT_EQ(engine::PictureCodec::Decode(c.bytes).width, side) << c.name << " within the default budget";
        // Ends with each pass of the loop, so the next format's first decode has the default limit
        // again. 600 x 600 x 4 = 1,440,000 bytes don't fit here.
        LimitScope limit(1'000'000);
        engine::LogCapture log;
        EXPECT_TRUE(engine::PictureCodec::Decode(c.bytes).Empty()) << c.name;
        EXPECT_TRUE(log.Contains(engine::LogType::Error, "beyond the decode budget of 1000000 bytes")) << c.name;
    }
}

}  // namespace
