/*
 * Checks how CSV text becomes rows keyed by column name, and how single cells are read from those
 * rows. The first line is a description, the second names the columns and the rest are data;
 * tableFromLines takes lines already cut, while getDataByFile reads and cuts a file itself. Short
 * files, absent columns and row numbers out of range give empty or default results with a log
 * line, so the file tests count log lines as well as values.
 */
#include "Data/GameManager.h"
#include "Data/LocalConfig.h"
#include "HeadlessTest.h"

#include "storage/Files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Tells an absent column from an empty field: "7,,x" has a B holding "", while "1" has no B at
// all.
std::string fieldOr(const CsvRow& row, const std::string& column, const std::string& missing) {
    const auto it = row.find(column);
    return it == row.end() ? missing : it->second;
}

TEST(LocalConfigTest, RowsMapColumnNamesToTheExactFieldText) {
    // The first literal is split after the byte order mark because the "f" of "free" is a hex
    // digit and would be read as part of the \xBF escape.
    const std::vector<std::string> lines = {
        "\xEF\xBB\xBF"
        "free text, with commas",
        "A,B,C",
        "7,,x",
        "1",
        "  12,\"5\",z,",
        "a,b,c,d,e"};
    const CsvTable table = tableFromLines(lines);
    ASSERT_EQ(table.size(), 4u);
    struct Expect {
        size_t row;
        std::string column;
        std::string text;  // "<none>" when the row lacks the column
    };
    const Expect
        cases[] =
            {
                {0, "A", "7"},      {0, "B", ""},     {0, "C", "x"},     {1, "A", "1"},
                {1, "B", "<none>"}, {2, "A", "  12"}, {2, "B", "\"5\""}, {2, "C", "z"},
                {3, "C", "c"},  // fields past the last column name are dropped
            };
    for (const Expect& e : cases) {
        EXPECT_EQ(fieldOr(table[e.row], e.column, "<none>"), e.text)
            << "row " << e.row << " column " << e.column;
    }
    EXPECT_EQ(table[3].size(), 3u);
    // Blanks and quotes stay in the field, so the number depends on atoi: it skips the leading
    // blanks and gives 12, but stops at the quote and gives 0.
    EXPECT_EQ(std::atoi(table[2].at("A").c_str()), 12);
    EXPECT_EQ(std::atoi(table[2].at("B").c_str()), 0);
}

TEST(LocalConfigTest, TheFirstOfTwoColumnsOfTheSameNameKeepsItsValue) {
    const CsvTable table = tableFromLines({"", "A,A", "1,2"});
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table[0].at("A"), "1");
}

class LocalConfigFileTest : public fwtest::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        folder = fwtest::makeTempDir("dorvanteel-csv-");
        fw::Files::getInstance()->addSearchPath(folder, true);
    }
    void TearDown() override {
        std::filesystem::remove_all(folder);
        HeadlessTest::TearDown();
    }
    void writeFile(const std::string& name, const std::string& bytes) const {
        // Binary mode keeps CR LF and lone LF byte for byte on every platform. The temporary
        // stream closes at the end of the statement, so the file is complete before it is read.
        std::ofstream(folder + "/" + name, std::ios::binary) << bytes;
    }
    std::string folder;
};

TEST_F(LocalConfigFileTest, LinesAreCutAtCrLfOnly) {
    writeFile("t.csv", "about\r\nA,B\r\n1,2\n3,4\r\n5,6\r\n");
    // The cuts leave "1,2\n3,4" as one data line with the fields "1", "2\n3" and "4"; the last has
    // no column name and is dropped.
    const CsvTable table = LocalConfig::getInstance()->getDataByFile("t.csv");
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[0].at("B"), "2\n3");  // a lone LF stays inside the line
    EXPECT_EQ(table[1].at("A"), "5");
    // The closing CR LF leaves one more row holding only an empty first column.
    EXPECT_EQ(table[2].size(), 1u);
    EXPECT_EQ(table[2].at("A"), "");
}

TEST_F(LocalConfigFileTest, AFileWithoutAColumnLineReadsAsNoRowsAndSaysWhich) {
    writeFile("short.csv", "only a description");
    // Two ways to have no column line: a file that ends after its description, and a file that
    // isn't there. Each must add exactly one log line.
    for (const char* name : {"short.csv", "csv/NoSuchTable.csv"}) {
        const size_t before = logLines().size();
        EXPECT_TRUE(LocalConfig::getInstance()->getDataByFile(name).empty()) << name;
        ASSERT_EQ(logLines().size(), before + 1) << name;
        EXPECT_NE(logLines().back().find(std::string("table ") + name), std::string::npos);
    }
}

TEST_F(LocalConfigFileTest, CellsReadByTheCRulesAndAMissingOneIsItsDefaultAndALogLine) {
    // The empty last line still makes a row, with an empty N and no F or T, which is why reading F
    // from table[1] counts as missing.
    const CsvTable table = tableFromLines({"", "N,F,T", "12abc,2.5,x", ""});
    ASSERT_EQ(table.size(), 2u);
    const CsvRow& row = table[0];
    struct Case {
        // Held as a callable so that the read happens inside the loop, after the log lines have
        // been counted.
        std::function<std::string()> read;
        std::string value;
        bool logged;
    };
    // The default stands in only for a missing column: T holds "x" and reads as 0 even with a
    // default of 7. A row index of 2 or -1 is outside the table and reads like a row without the
    // column.
    const Case cases[] = {
        {[&] { return std::to_string(cellInt(row, "N")); }, "12", false},
        {[&] { return std::to_string(cellInt(row, "T", 7)); }, "0", false},  // text reads as 0
        {[&] { return std::to_string(cellInt(row, "Z", 7)); }, "7", true},
        {[&] { return std::to_string(cellInt(table[1], "F")); }, "0", true},
        {[&] { return std::to_string(cellNumber(row, "F")); }, std::to_string(2.5), false},
        {[&] { return std::to_string(cellNumber(row, "Z", 0.5)); }, std::to_string(0.5), true},
        {[&] { return cellText(row, "T"); }, "x", false},
        {[&] { return cellText(row, "Z", "none"); }, "none", true},
        {[&] { return cellText(rowAt(table, 2), "T"); }, "", true},
        {[&] { return cellText(rowAt(table, -1), "T"); }, "", true},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const size_t before = logLines().size();
        EXPECT_EQ(cases[i].read(), cases[i].value) << "case " << i;
        ASSERT_EQ(logLines().size(), before + (cases[i].logged ? 1 : 0)) << "case " << i;
        if (cases[i].logged) {
            EXPECT_NE(logLines().back().find("no column"), std::string::npos) << "case " << i;
        }
    }
}

TEST(LocalConfigTest, TheLevelsColourRowIsItsBallListModTenThousandLessOne) {
    // 20015 leaves 15 after the modulo and so means row 14; values below ten thousand follow the
    // same rule, so "2" and "10002" both mean row 1.
    for (auto [ballList, row] : {std::pair{"10002", 1}, {"2", 1}, {"1", 0}, {"20015", 14}})
        EXPECT_EQ(ballListRow({{"BallList", ballList}}), row) << ballList;
}

}  // namespace
