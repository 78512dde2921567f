/*
 * Turns CSV text into rows of named cells and reads single cells back as text, integers or
 * decimals. getDataByFile checks that the file exists, readCsvFile cuts it into lines, and
 * tableFromLines pairs each field with its column name. Callers then pick a row with rowAt and
 * read it through the cell functions, which share findCell. A missing row is not logged itself; it
 * shows up through the cells asked of it.
 */
#include "Data/LocalConfig.h"

#include "Data/Tool.h"

#include "base/Log.h"
#include "base/Numbers.h"
#include "storage/Files.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <type_traits>

namespace {

// A double, so that std::clamp in cellNumber gets three arguments of one type.
constexpr double kLargestFloat = std::numeric_limits<float>::max();

// The cell's text, or null (with a log line saying what it reads as) when the row lacks it.
template <typename Fallback>
const std::string* findCell(const CsvRow& row, const std::string& column,
                            const Fallback& fallback) {
    const auto cell = row.find(column);
    if (cell != row.end()) return &cell->second;
    if constexpr (std::is_arithmetic_v<Fallback>) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", static_cast<double>(fallback));
        fw::log("table row has no column %s; it reads as %s", column.c_str(), text);
    } else {
        fw::log("table row has no column %s; it reads as \"%s\"", column.c_str(), fallback.c_str());
    }
    return nullptr;
}

}  // namespace

CsvTable tableFromLines(const std::vector<std::string>& lines) {
    CsvTable table;
    if (lines.size() < 2) return table;
    const std::vector<std::string> columns = Tool::split(lines[1], ",");
    for (size_t line = 2; line < lines.size(); ++line) {
        const std::vector<std::string> fields = Tool::split(lines[line], ",");
        CsvRow row;
        const size_t named = std::min(fields.size(), columns.size());
        // emplace keeps the first of two columns of the same name
        for (size_t j = 0; j < named; ++j) row.emplace(columns[j], fields[j]);
        table.push_back(std::move(row));
    }
    return table;
}

bool hasRow(const CsvTable& table, int index) {
    return index >= 0 && index < static_cast<int>(table.size());
}

const CsvRow& rowAt(const CsvTable& table, int index) {
    // One shared empty row lets a reference be returned for a bad index; the reference to a real
    // row lasts only as long as the table.
    static const CsvRow none;
    return hasRow(table, index) ? table[static_cast<size_t>(index)] : none;
}

std::string cellText(const CsvRow& row, const std::string& column, std::string fallback) {
    const std::string* cell = findCell(row, column, fallback);
    return cell ? *cell : fallback;
}

int cellInt(const CsvRow& row, const std::string& column, int fallback) {
    const std::string* cell = findCell(row, column, fallback);
    // The fallback covers a missing cell only; an empty or non-numeric one still goes to
    // textToInt.
    return cell ? fw::textToInt(cell->c_str()) : fallback;
}

double cellNumber(const CsvRow& row, const std::string& column, double fallback) {
    const std::string* cell = findCell(row, column, fallback);
    if (!cell) return fallback;
    // The game keeps these numbers as floats: a finite value beyond them would not convert.
    const double value = std::atof(cell->c_str());
    // 1e39 is finite as a double but beyond a float, so it becomes about 3.4e38; infinity and NaN
    // pass through unchanged.
    return std::isfinite(value) ? std::clamp(value, -kLargestFloat, kLargestFloat) : value;
}

LocalConfig* LocalConfig::getInstance() {
    static LocalConfig* instance = new LocalConfig();
    return instance;
}

std::vector<std::string> LocalConfig::readCsvFile(std::string fileName) {
    return Tool::split(fw::Files::getInstance()->getStringFromFile(fileName), "\r\n");
}

CsvTable LocalConfig::getDataByFile(std::string fileName) {
    // Checked first so that a missing table costs exactly one line, this one.
    if (!fw::Files::getInstance()->isFileExist(fileName)) {
        fw::log("table %s is missing; it reads as no rows", fileName.c_str());
        return {};
    }
    const std::vector<std::string> lines = readCsvFile(fileName);
    // tableFromLines gives no rows for this without a word, so the log line has to come from here.
    if (lines.size() < 2) {
        fw::log("table %s has no column line; it reads as no rows", fileName.c_str());
        return {};
    }
    return tableFromLines(lines);
}
