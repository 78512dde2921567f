#include "Data/LocalConfig.h"
#include "HeadlessTest.h"

#include "storage/Files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::string fieldOr(const CsvRow& row, const std::string& column, const std::string& missing) {
    const auto it = row.find(column);
    return it == row.end() ? missing : it->second;
}

TEST(LocalConfigTest, RowsMapColumnNamesToTheExactFieldText) {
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
        std::ofstream(folder + "/" + name, std::ios::binary) << bytes;
    }
    std::string folder;
};

TEST_F(LocalConfigFileTest, LinesAreCutAtCrLfOnly) {
    writeFile("t.csv", "about\r\nA,B\r\n1,2\n3,4\r\n5,6\r\n");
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
    for (const char* name : {"short.csv", "csv/NoSuchTable.csv"}) {
        const size_t before = logLines().size();
        EXPECT_TRUE(LocalConfig::getInstance()->getDataByFile(name).empty()) << name;
        ASSERT_EQ(logLines().size(), before + 1) << name;
        EXPECT_NE(logLines().back().find(std::string("table ") + name), std::string::npos);
    }
}

}  // namespace
