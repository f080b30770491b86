/*
 * Checks that ParallelRows covers rows 0 to rows - 1 without gaps or overlaps; the counters are
 * atomic, so the callback may run on several threads.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>

#include "engine/graphics/ParallelRows.h"

namespace {

TEST(ParallelRowsTest, EveryRowIsVisitedExactlyOnceInOrderedRanges) {
    for (int rows : {0, 1, 7, 8, 17, 100, 1081}) {
        auto visits = std::make_unique<std::atomic<int>[]>(static_cast<std::size_t>(rows) + 1);
        std::atomic<bool> backwards{false};
        engine::ParallelRows(rows, [&](int rowBegin, int rowEnd) {
            // An empty range counts as an error too, so zero rows must cause no call.
            if (rowBegin >= rowEnd || rowBegin < 0 || rowEnd > rows) backwards = true;
            for (int y = rowBegin; y < rowEnd; ++y) ++visits[y];
        });
        EXPECT_FALSE(backwards) << rows;
        for (int y = 0; y < rows; ++y) ASSERT_EQ(visits[y].load(), 1) << "row " << y << " of " << rows;
    }
}

}  // namespace
