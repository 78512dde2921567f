// Everything the game remembers about the player between runs, loaded from the key-value store
// on first use and written back whole, as one record under "LocalData", after every change.
// Screens change the fields directly and then call saveData().
#pragma once

#include "Data/SaveRecord.h"

#include <string>
#include <vector>

class LocalData : public SaveFields {
public:
    // Created and loaded on the first call (a new player's record is stored at once); never
    // destroyed. Also adds the "save" section to state dumps.
    static LocalData* getInstance();

    // Loads the stored record, or makes and stores a new one when there is none.
    void initData();
    // The first-run values of every field.
    void makeEmptyData();
    void saveData();
    // The record saveData() would store now.
    std::string toRecord() const;

    static std::string arrayToString(std::vector<int> list);
    static std::vector<int> stringToArray(std::string text);

private:
    LocalData() = default;
};

// The notices a change of the record is announced by, so that open screens show it: the
// balances (lives, diamonds, coins) and the stock of item bubbles the level's buttons count.
inline constexpr const char* kBalancesChanged = "refrushUI";
inline constexpr const char* kItemStockChanged = "refrushItemUI";
// Posts `notice` to every screen listening for it.
void announce(const char* notice);
