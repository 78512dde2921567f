// Everything the game remembers about the player between runs: the progress model and its
// keeping in the key-value store. The record is one text under "LocalData", beside it the sign-in
// cycle's first day ("isBaseSignDay"), the pre-level items chosen for a level not yet started
// ("levelItemChosen") and whether the shop's own pack was taken ("giftHide"). Every action of the
// model is committed here in one store write, then announced once; a store that cannot be written
// is said (kSaveStateChanged) and play goes on in memory, retried at the next save.
#pragma once

#include "Data/Progress.h"
#include "Data/SaveRecord.h"

#include "storage/KeyValueStore.h"

#include <string>
#include <vector>

class LocalData {
public:
    // Created and loaded on the first call (a new player's record is stored at once); never
    // destroyed. Also adds the "save" section to state dumps.
    static LocalData* getInstance();
    // The instance once something has loaded it, else null; asking loads nothing.
    static LocalData* loadedInstance();

    // Loads what is stored: a new player when there is nothing; numbers out of range are clamped
    // and logged, and the stored progress is kept as "LocalData.bad.N" first; items chosen for a
    // level that never started go back to the stock. Whatever changed is stored in one write.
    void initData();
    // The first-run values of every field.
    void makeEmptyData();
    // Writes the whole state now, in one write.
    void saveData();
    // The record saveData() would store now.
    std::string toRecord() const;

    // The model, the only writer of the player's data.
    Progress& progress() { return progress_; }
    const SaveFields& fields() const { return progress_.fields(); }

    // Why the last save did not reach the store (None when it did).
    fw::KeyValueStore::WriteProblem saveProblem() const { return saveProblem_; }
    // Whether the player has been told of the problem: the notice shows once, and again only
    // when a save succeeded in between and failed anew.
    bool isSaveProblemSeen() const { return saveProblemSeen_; }
    void markSaveProblemSeen();

    static std::string arrayToString(std::vector<int> list);
    static std::vector<int> stringToArray(std::string text);

private:
    LocalData();
    void commit(const ProgressState& before, const ProgressState& after);
    // Writes `values` in one store write and notes whether it reached the file.
    void write(const fw::KeyValueStore::Values& values);

    Progress progress_;
    fw::KeyValueStore::WriteProblem saveProblem_ = fw::KeyValueStore::WriteProblem::None;
    bool saveProblemSeen_ = false;
};

// The model of the running game's player.
Progress& progress();

// The notices a change of the record is announced by, so that open screens show it: the
// balances (lives, diamonds, coins, stock and levels; after every change) and the stock of
// items (first, when it changed); and a change of whether saving works (saveProblem).
inline constexpr const char* kBalancesChanged = "refrushUI";
inline constexpr const char* kItemStockChanged = "refrushItemUI";
inline constexpr const char* kSaveStateChanged = "saveStateChanged";
// Posts `notice` to every screen listening for it.
void announce(const char* notice);
