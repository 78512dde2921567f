// Reads the game's CSV tables: CR LF lines, line 0 free text, line 1 the column names, then one
// row per line, fields cut at "," with no quoting. A row maps column names to field text; the
// reader keeps nothing, so every call reads the file again.
#pragma once

#include <map>
#include <string>
#include <vector>

using CsvRow = std::map<std::string, std::string>;
using CsvTable = std::vector<CsvRow>;

// The rows of a table already cut into lines. Fields past the last column name are dropped.
CsvTable tableFromLines(const std::vector<std::string>& lines);

// Whether the table has a row `index`.
bool hasRow(const CsvTable& table, int index);
// Row `index` of the table, or an empty row (every cell of it missing) when the table has none.
const CsvRow& rowAt(const CsvTable& table, int index);
// A cell as text, or as a number read by the C rules (atoi, atof), an integer saturated at the
// int limits and a decimal number at the float limits. A cell the row lacks reads as `fallback`
// and says so in a log line naming its column.
std::string cellText(const CsvRow& row, const std::string& column, std::string fallback = {});
int cellInt(const CsvRow& row, const std::string& column, int fallback = 0);
double cellNumber(const CsvRow& row, const std::string& column, double fallback = 0);

class LocalConfig {
public:
    // Created on the first call and never destroyed.
    static LocalConfig* getInstance();

    // The lines of a resource file; a missing file gives one empty line.
    std::vector<std::string> readCsvFile(std::string fileName);
    // The table of a resource file; a missing file or one without a column line gives no rows
    // and one log line naming it.
    CsvTable getDataByFile(std::string fileName);

private:
    LocalConfig() = default;
};
