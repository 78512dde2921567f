#include "Data/LocalConfig.h"

#include "Data/Tool.h"

#include "base/Log.h"
#include "storage/Files.h"

#include <algorithm>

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
    if (lines.size() < 2) {
        fw::log("table %s has no column line; it reads as no rows", fileName.c_str());
        return {};
    }
    return tableFromLines(lines);
}
