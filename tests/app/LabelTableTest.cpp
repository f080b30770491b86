#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// The label table is one line whose rows are joined by "[NEWLINE]"; a comma inside a text is
// written ";;". A bare comma shifts the row's Chinese texts one column on.
TEST(LabelTableTest, EveryRowHasAKeyAndThreeTexts) {
    std::ifstream in(std::string(LUMORA_ASSETS_DIR) + "/AppData - Label.csv", std::ios::binary);
    ASSERT_TRUE(in);
    const std::string table{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::string separator = "[NEWLINE]";
    int rows = 0;
    for (std::size_t start = 0; start <= table.size();) {
        std::size_t end = table.find(separator, start);
        if (end == std::string::npos) end = table.size();
        std::string row = table.substr(start, end - start);
        while (!row.empty() && (row.back() == '\n' || row.back() == '\r')) row.pop_back();
        start = end + separator.size();
        if (row.empty()) continue;
        ++rows;
        EXPECT_EQ(std::count(row.begin(), row.end(), ','), 3) << row;
    }
    EXPECT_GT(rows, 100);
}

}  // namespace
