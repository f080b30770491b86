/*
 * Covers reading CSV text into lines, cells and a grid, and writing cells back to files.
 * Csv::SplitCsvLine cuts one line into cells but leaves doubled quotes as they are;
 * CsvReader::SplitCsvGrid makes them single and pads all columns to one height. CsvWriter collects
 * quoted cells in strWriter until Save puts them in a file. The writer tests share a folder that
 * is removed before and after each of them.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Debug.h"
#include "foundation/CSVManager.h"
#include "foundation/csv/Csv.h"
#include "foundation/csv/CsvReader.h"
#include "foundation/csv/CsvWriter.h"

namespace {

using Drov::CSV::Csv;
using Drov::CSV::CsvReader;
using Drov::CSV::CsvWriter;
using Cells = std::vector<std::string>;

// Quotes group a cell only when they open it and are closed again: in "x\"y,z" and in the unclosed
// "\"open,b" they are ordinary characters. A trailing comma adds no cell, so "a,b," has two and
// "," has one empty cell.
TEST(CsvTest, CellsOfOneLine) {
    struct Case {
        const char* line;
        Cells cells;
    };
    const Case cases[] = {
        {"a,,b", {"a", "", "b"}},
        {"a,b,", {"a", "b"}},
        {"a,b\r", {"a", "b", ""}},
        {"", {}},
        {"\"x,y\",z", {"x,y", "z"}},
        {"\"say \"\"hi\"\"\",2", {"say \"\"hi\"\"", "2"}},
        {"\"\"", {"\"\""}},
        {",", {""}},
        {",,", {"", ""}},
        {"\"a\"\"", {"a", "\""}},
        {"\"open,b", {"\"open", "b"}},
        {"x\"y,z", {"x\"y", "z"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Csv::SplitCsvLine(c.line), c.cells) << c.line;
    EXPECT_EQ(CSVManager::SplitCsvLine("a,,b"), (Cells{"a", "", "b"}));
}

TEST(CsvTest, GridMakesDoubledQuotesSingleAndHasASpareRowAndColumn) {
    // The grid is indexed column first: grid[1][0] is the second cell of the first line. Three
    // columns and three lines give 4 by 4, and places without a cell hold no value rather than an
    // empty string.
    Drov::CSV::CellGrid grid = CsvReader::SplitCsvGrid("a,\"b \"\"q\"\"\"\n\"\"\nx,y,z");
    ASSERT_EQ(grid.size(), 4u);
    ASSERT_EQ(grid[0].size(), 4u);
    EXPECT_EQ(grid[1][0], "b \"q\"");
    EXPECT_EQ(grid[0][1], "\"") << "two quotes alone are a plain cell of one quote";
    EXPECT_EQ(grid[2][2], "z");
    EXPECT_FALSE(grid[3][0].has_value());
    EXPECT_FALSE(grid[0][3].has_value());
    EXPECT_FALSE(grid[1][1].has_value());
    EXPECT_EQ(CSVManager::_DebugOutputGrid(CsvReader::SplitCsvGrid("a,b\nc")), "a|b||\nc|||\n|||\n");
}

// A table at the download cap made of nothing but quotes once took minutes: every doubled quote
// moved the rest of the cell.
TEST(CsvTest, ATableOfQuotesAtTheSizeCapReadsInOnePass) {
    const std::size_t size = 8u * 1024u * 1024u;
    const Drov::CSV::CellGrid grid = CsvReader::SplitCsvGrid(std::string(size, '"') + "\n\"a\"\"b\",x");
    ASSERT_EQ(grid.size(), 3u);
    // The outer pair of quotes goes and the rest halves: (8388608 - 2) / 2 = 4194303 quotes.
    EXPECT_EQ(grid[0][0], std::string(size / 2 - 1, '"')) << "one quoted cell of doubled quotes";
    EXPECT_EQ(grid[0][1], "a\"b");
    EXPECT_EQ(grid[1][1], "x");
}

// The grid is dense: one long line over many lines would be gigabytes of empty cells (found by
// csv_reader_fuzz with 60 KB of commas and line feeds).
TEST(CsvTest, GridTooLargeForItsTextIsRefused) {
    engine::LogCapture log;
    // One line of 30000 cells followed by 30000 line feeds would need 30001 columns of 30002 rows,
    // about 900 million cells from 60 KB. The smaller text below needs 1001 by 1001 and is
    // accepted.
    const std::string text = std::string(30000, ',') + std::string(30000, '\n');
    EXPECT_TRUE(CsvReader::SplitCsvGrid(text).empty());
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "[CsvReader] refused a grid"));
    EXPECT_EQ(CsvReader::SplitCsvGrid(std::string(1000, ',') + std::string(999, '\n')).size(), 1001u);
}

TEST(CsvTest, LinesAndPieces) {
    Csv csv = CsvReader::ParseCsv("one\ntwo\nthree");
    EXPECT_EQ(csv.lineCount(), 3);
    // Line numbers are clamped to the first and last line; only a Csv without lines gives no
    // value.
    EXPECT_EQ(csv.GetLine(7), "three");
    EXPECT_EQ(csv.GetLine(-2), "one");
    EXPECT_FALSE(Csv({}).GetLine(0).has_value());
    EXPECT_EQ(CsvReader::ParseCsv("", "|").lines, (Cells{""}));
    EXPECT_EQ(CsvReader::ParseCsv("a|b||", "|").lines, (Cells{"a", "b", "", ""}));
    EXPECT_EQ(CsvReader::ParseCsv("a\nb", "|").lines, (Cells{"a", "b"}));

    EXPECT_EQ(Csv::SplitLine(";a;b;", ';'), (Cells{"a", "b"}));
    EXPECT_EQ(Csv::SplitLine(";a;b;", ';', false), (Cells{"", "a", "b", ""}));
    EXPECT_EQ(CsvReader::ParseCsv("x;y\n\"q\",r").GetLineSplite(1), (Cells{"q", "r"}));
    EXPECT_EQ(CsvReader::ParseCsv("x;y\n\"q\",r").GetLineSplite(0, ';'), (Cells{"x", "y"}));
}

TEST(CsvTest, SplitLinesDropsTheHeaderAndRefusesEmptyRows) {
    // There are three outcomes: the lines after the header, no value when the separator is
    // missing, and an exception for an empty line. A lone comma is not empty; it loses that comma
    // and yields "".
    EXPECT_EQ(*CsvReader::SplitCsvLines("h|,a|b|,", "|"), (Cells{"a", "b", ""}));
    EXPECT_FALSE(CsvReader::SplitCsvLines("abc", "|").has_value());
    EXPECT_THROW(CsvReader::SplitCsvLines("h||a", "|"), Drov::CSV::CsvFormatError);
}

class CsvWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Folder = std::filesystem::temp_directory_path() / ("lumora-csv-" + std::to_string(::getpid()));
        // Files left by an aborted run would shift the numbered names that the saving test
        // expects.
        std::filesystem::remove_all(m_Folder);
    }
    void TearDown() override { std::filesystem::remove_all(m_Folder); }
    static std::string Read(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::filesystem::path m_Folder;
};

TEST_F(CsvWriterTest, CellsAreQuotedWithInnerQuotesDoubled) {
    CsvWriter writer;
    writer.AddCell("say \"hi\"");
    writer.AddCell("b", ';');
    writer.NewLine();
    // The separator follows every cell, the last one too, so a written line ends with it.
    EXPECT_EQ(writer.strWriter, "\"say \"\"hi\"\"\",\"b\";\n");
    EXPECT_EQ(Csv::SplitCsvLine("\"say \"\"hi\"\"\",\"b\"")[0], "say \"\"hi\"\"");
}

TEST_F(CsvWriterTest, SavingTwiceKeepsTheFirstFileUnlessReplacing) {
    CsvWriter first, second;
    first.AddCell("1");
    second.AddCell("2");
    auto folder = (m_Folder / "nested").string();
    EXPECT_EQ(first.Save(folder, "name"), m_Folder / "nested" / "name.csv");
    EXPECT_EQ(second.Save(folder, "name"), m_Folder / "nested" / "name (1).csv");
    EXPECT_EQ(second.Save(folder, "name"), m_Folder / "nested" / "name (2).csv");
    // No line feed here, because NewLine was not called before saving.
    EXPECT_EQ(Read(m_Folder / "nested" / "name.csv"), "\"1\",");
    EXPECT_EQ(Read(m_Folder / "nested" / "name (1).csv"), "\"2\",");

    EXPECT_EQ(CsvWriter::WriteTextToCSV("new", folder, "name", true), m_Folder / "nested" / "name.csv");
    EXPECT_EQ(Read(m_Folder / "nested" / "name.csv"), "new");
    int files = 0;
    for (auto& entry : std::filesystem::directory_iterator(m_Folder / "nested")) files += entry.is_regular_file();
    EXPECT_EQ(files, 3) << "no temporary file is left behind";
}

}  // namespace
