#include "Data/SaveRecord.h"

#include "Data/Tool.h"

#include "base/Numbers.h"

#include <cerrno>
#include <cstdlib>
#include <iterator>

namespace {

constexpr int kLevels = 39;

// The record's field order, shared by the writer and the reader.
struct FieldSlot {
    std::vector<int> SaveFields::*list = nullptr;
    int SaveFields::*number = nullptr;
};

constexpr FieldSlot kSlots[] = {
    {&SaveFields::ouendanLevels, nullptr}, {nullptr, &SaveFields::cornucopiaLevel},
    {nullptr, &SaveFields::reserved1},     {nullptr, &SaveFields::reserved2},
    {&SaveFields::signInDays, nullptr},    {&SaveFields::signGiftTaken, nullptr},
    {&SaveFields::levelStars, nullptr},    {nullptr, &SaveFields::coins},
    {nullptr, &SaveFields::diamonds},      {nullptr, &SaveFields::lives},
    {&SaveFields::itemCounts, nullptr},    {&SaveFields::levelItemCounts, nullptr},
    {&SaveFields::levelScores, nullptr},
};

// Reads `text` into `value` when it is a number; otherwise leaves the first-run value.
void readNumber(const std::string& text, int& value, int& repairs) {
    if (!readSaveNumber(text, value)) ++repairs;
}

// Entries past the first-run length are dropped: the screens index the lists by fixed counts.
void readList(const std::string& text, std::vector<int>& list, int& repairs) {
    const std::vector<std::string> entries = Tool::split(text, "+");
    if (entries.size() > list.size()) ++repairs;
    for (size_t i = 0; i < list.size(); ++i) {
        if (i < entries.size())
            readNumber(entries[i], list[i], repairs);
        else
            ++repairs;
    }
}

}  // namespace

bool readSaveNumber(const std::string& text, int& value) {
    const char* start = text.c_str();
    char* end = nullptr;
    errno = 0;
    const long long number = std::strtoll(start, &end, 10);
    if (end == start) return false;
    value = fw::clampToInt(number);
    return errno != ERANGE && number == value && *end == '\0';
}

SaveFields newPlayerFields() {
    SaveFields fields;
    fields.ouendanLevels.assign(4, 0);
    fields.signInDays.assign(31, 0);
    fields.signGiftTaken.assign(4, 0);
    fields.levelStars.assign(kLevels, -1);
    fields.levelStars[0] = 0;
    fields.lives = 10000;
    fields.itemCounts.assign(4, 0);
    fields.levelItemCounts.assign(3, 2);
    fields.levelScores.assign(kLevels, 0);
    return fields;
}

std::string joinSaveList(const std::vector<int>& list) {
    std::string text;
    for (size_t i = 0; i < list.size(); ++i) {
        if (i > 0) text += '+';
        text += std::to_string(list[i]);
    }
    return text;
}

std::string encodeSaveRecord(const SaveFields& fields) {
    std::string record;
    for (const FieldSlot& slot : kSlots) {
        if (&slot != kSlots) record += '#';
        record += slot.list ? joinSaveList(fields.*slot.list) : std::to_string(fields.*slot.number);
    }
    return record;
}

DecodedSave decodeSaveRecord(const std::string& record) {
    DecodedSave decoded{newPlayerFields(), 0};
    const std::vector<std::string> pieces = Tool::split(record, "#");
    constexpr size_t kFields = std::size(kSlots);
    if (pieces.size() > kFields) ++decoded.repairs;
    for (size_t i = 0; i < kFields; ++i) {
        const FieldSlot& slot = kSlots[i];
        if (i >= pieces.size()) {
            ++decoded.repairs;
        } else if (slot.list) {
            readList(pieces[i], decoded.fields.*slot.list, decoded.repairs);
        } else {
            readNumber(pieces[i], decoded.fields.*slot.number, decoded.repairs);
        }
    }
    return decoded;
}
