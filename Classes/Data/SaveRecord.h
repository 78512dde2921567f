// The player's saved fields and their one-line record: 13 fields joined by "#", lists written as
// their entries joined by "+". Decoding is forgiving: whatever a damaged or hand-edited record
// lacks takes its first-run value, so every list keeps its first-run length.
#pragma once

#include <string>
#include <vector>

struct SaveFields {
    std::vector<int> ouendanLevels;
    int cornucopiaLevel = 0;
    int reserved1 = 0;
    int reserved2 = 0;
    std::vector<int> signInDays;
    std::vector<int> signGiftTaken;
    std::vector<int> levelStars;
    int coins = 0;
    int diamonds = 0;
    int lives = 0;
    std::vector<int> itemCounts;
    std::vector<int> levelItemCounts;
    std::vector<int> levelScores;

    bool operator==(const SaveFields&) const = default;
};

// One entry of the record by the atoi rules (leading blanks, a sign, digits), saturated at the
// int limits. False when it needed mending: no number at all (`value` is left alone), a number
// too big for an int, or text after the digits.
bool readSaveNumber(const std::string& text, int& value);

// What a new player starts with.
SaveFields newPlayerFields();

// "0+-1+-1" for 0, -1, -1; "" for an empty list.
std::string joinSaveList(const std::vector<int>& list);
std::string encodeSaveRecord(const SaveFields& fields);

struct DecodedSave {
    SaveFields fields;
    // Places where the record did not fit: missing or non-numeric entries (which took their
    // first-run value), numbers too big (saturated) or followed by text (which is dropped), and
    // surplus entries (dropped). 0 for every record encodeSaveRecord wrote.
    int repairs = 0;
};
DecodedSave decodeSaveRecord(const std::string& record);
