// The player's saved fields and their one-line record: 13 fields joined by "#", lists written as
// their entries joined by "+". The lists have the fixed lengths named here, which every screen
// counts by. Decoding is forgiving: whatever a damaged or hand-edited record lacks takes its
// first-run value.
#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

// The lengths of the record's lists.
inline constexpr int kLevelCount = 39;
inline constexpr int kSquadMembers = 4;
inline constexpr int kItemBubbleCount = 4;
inline constexpr int kLevelItemCount = 3;
inline constexpr int kSignDays = 31;
inline constexpr int kSignGiftBoxes = 4;

// levelStars: a locked level, then 0 (open) up to kMaxStars.
inline constexpr int kLockedLevel = -1;
inline constexpr int kMaxStars = 3;

template <int N>
using SaveList = std::array<int, N>;

struct SaveFields {
    SaveList<kSquadMembers> ouendanLevels{};
    int cornucopiaLevel = 0;
    int reserved1 = 0;
    int reserved2 = 0;
    SaveList<kSignDays> signInDays{};
    SaveList<kSignGiftBoxes> signGiftTaken{};
    SaveList<kLevelCount> levelStars{};
    int coins = 0;
    int diamonds = 0;
    int lives = 0;
    SaveList<kItemBubbleCount> itemCounts{};
    SaveList<kLevelItemCount> levelItemCounts{};
    SaveList<kLevelCount> levelScores{};

    bool operator==(const SaveFields&) const = default;
};

// One entry of the record by the atoi rules (leading blanks, a sign, digits), saturated at the
// int limits. False when it needed mending: no number at all (`value` is left alone), a number
// too big for an int, or text after the digits.
bool readSaveNumber(const std::string& text, int& value);

// What a new player starts with.
SaveFields newPlayerFields();

// "0+-1+-1" for 0, -1, -1; "" for an empty list.
std::string joinSaveList(std::span<const int> list);
// The entries of "0+-1+-1", each by the atoi rules.
std::vector<int> splitSaveList(const std::string& text);
std::string encodeSaveRecord(const SaveFields& fields);

struct DecodedSave {
    SaveFields fields;
    // Places where the record did not fit: missing or non-numeric entries (which took their
    // first-run value), numbers too big (saturated) or followed by text (which is dropped), and
    // surplus entries (dropped). 0 for every record encodeSaveRecord wrote.
    int repairs = 0;
};
DecodedSave decodeSaveRecord(const std::string& record);
