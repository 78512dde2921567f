/*
 * Turns the saved fields into one line of text and back. Writer and reader both walk kSlots, so a
 * field's place in the text is its place in that table. Decoding starts from the first-run values
 * and overwrites only what it can read, counting the mends on the way, so it returns a full set of
 * fields whatever the text holds.
 */
#include "Data/SaveRecord.h"

#include "Data/Tool.h"

#include "base/Numbers.h"

#include <cerrno>
#include <cstdlib>
#include <iterator>

namespace {

// The record's field order, shared by the writer and the reader: a list names the accessor of
// its entries, a number its member.
struct FieldSlot {
    // Exactly one of the two is set in each slot; the encoder and the decoder test the list first
    // and otherwise use the number.
    std::span<int> (*list)(SaveFields&) = nullptr;
    int SaveFields::*number = nullptr;
};

template <auto member>
std::span<int> listOf(SaveFields& fields) {
    return fields.*member;
}

// Reordering or inserting entries here changes what each position means in records already stored.
constexpr FieldSlot kSlots[] = {
    {listOf<&SaveFields::ouendanLevels>, nullptr},
    {nullptr, &SaveFields::cornucopiaLevel},
    {nullptr, &SaveFields::reserved1},
    {nullptr, &SaveFields::reserved2},
    {listOf<&SaveFields::signInDays>, nullptr},
    {listOf<&SaveFields::signGiftTaken>, nullptr},
    {listOf<&SaveFields::levelStars>, nullptr},
    {nullptr, &SaveFields::coins},
    {nullptr, &SaveFields::diamonds},
    {nullptr, &SaveFields::lives},
    {listOf<&SaveFields::itemCounts>, nullptr},
    {listOf<&SaveFields::levelItemCounts>, nullptr},
    {listOf<&SaveFields::levelScores>, nullptr},
};

// Reads `text` into `value` when it is a number; otherwise leaves the first-run value.
void readNumber(const std::string& text, int& value, int& repairs) {
    if (!readSaveNumber(text, value)) ++repairs;
}

// Entries past the list's length are dropped.
void readList(const std::string& text, std::span<int> list, int& repairs) {
    const std::vector<std::string> entries = Tool::split(text, "+");
    // Surplus entries count as one repair together, while each missing entry counts by itself: a
    // list of four given six entries adds 1, given two it adds 2.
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
    // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would make
    // a good number look bad.
    errno = 0;
    const long long number = std::strtoll(start, &end, 10);
    if (end == start) return false;
    value = fw::clampToInt(number);
    // The value is stored before this test, so "12x" leaves 12 and "99999999999" the largest int,
    // though both return false.
    return errno != ERANGE && number == value && *end == '\0';
}

SaveFields newPlayerFields() {
    SaveFields fields;
    fields.levelStars.fill(kLockedLevel);
    fields.levelStars[0] = 0;
    fields.lives = 10000;
    fields.levelItemCounts.fill(2);
    return fields;
}

std::string joinSaveList(std::span<const int> list) {
    std::string text;
    for (size_t i = 0; i < list.size(); ++i) {
        if (i > 0) text += '+';
        text += std::to_string(list[i]);
    }
    return text;
}

std::vector<int> splitSaveList(const std::string& text) {
    std::vector<int> list;
    for (const std::string& piece : Tool::split(text, "+")) {
        // Starts afresh for each piece, so unreadable text becomes 0 and "" gives a single 0.
        int value = 0;
        readSaveNumber(piece, value);
        list.push_back(value);
    }
    return list;
}

std::string encodeSaveRecord(const SaveFields& fields) {
    std::string record;
    // The slots reach the lists through writable spans; a copy keeps the caller's fields apart.
    SaveFields readable = fields;
    for (const FieldSlot& slot : kSlots) {
        if (&slot != kSlots) record += '#';
        record +=
            slot.list ? joinSaveList(slot.list(readable)) : std::to_string(fields.*slot.number);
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
            // A missing field counts once, even when it is a whole list.
            ++decoded.repairs;
        } else if (slot.list) {
            readList(pieces[i], slot.list(decoded.fields), decoded.repairs);
        } else {
            readNumber(pieces[i], decoded.fields.*slot.number, decoded.repairs);
        }
    }
    return decoded;
}
