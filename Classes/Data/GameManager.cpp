/*
 * Loads the game's CSV tables into one shared object and turns their cells into prices and
 * rewards. getInstance fills the object on first use, and the offer methods then read the kept
 * tables on each call. They pass their counts through countAt, which logs a bad cell and returns
 * nothing; that empty result travels up, so a caller gets a complete offer or none. The chest
 * methods first limit the level to the table's real rows.
 */
#include "Data/GameManager.h"

#include "Data/Tool.h"

#include "base/Log.h"
#include "base/Numbers.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <span>
#include <string>

namespace {

// The table holds whole hundredths: a cell of 35 becomes 0.35. Dividing after the cast to float
// keeps the fraction.
float hundredthsAt(const CsvTable& table, const std::string& column) {
    return static_cast<float>(cellInt(rowAt(table, 0), column)) / 100;
}

constexpr int kBallListIds = 10000;

// The tables kept, in the order they are read, with their files.
struct TableFile {
    // A pointer to a member lets one list serve both the loading loop and fileOf, which looks up
    // the file of a table.
    CsvTable GameManager::*table;
    const char* file;
};
// The first entry has to stay the send-bubble table: initManager reads index 0 separately and
// starts its loop at index 1.
constexpr TableFile kTables[] = {
    {&GameManager::box2dSendBubbleConfigTable, "csv/box2dSendBubbleConfig.csv"},
    {&GameManager::cleanBubbleScoreTable, "csv/cleanBubbleScore.csv"},
    {&GameManager::ouendanScoreTable, "csv/ouendanScore.csv"},
    {&GameManager::cornucopiaScoreTable, "csv/cornucopiaScore.csv"},
    {&GameManager::modeSetSingleTable, "csv/ModeSetSingle.csv"},
    {&GameManager::shopGoodsTable, "csv/ShopGoods.csv"},
    {&GameManager::shopDiamondsTable, "csv/ShopDiamonds.csv"},
    {&GameManager::shopGoldTable, "csv/ShopGold.csv"},
    {&GameManager::shopItemTable, "csv/ShopItem.csv"},
    {&GameManager::signGiftBoxTable, "csv/SignGiftBox.csv"},
    {&GameManager::giftTable, "csv/Gift.csv"},
    {&GameManager::giftBagTable, "csv/GiftBag.csv"},
    {&GameManager::ballListTable, "csv/BallList.csv"},
};

// Which flag of levelItemChosen each pre-level item sets.
constexpr int kChoiceFlag[kLevelItemCount] = {0, 2, 1};

// The text without the carriage return a line may keep at its end.
std::string withoutReturn(std::string text) {
    // Takes off one carriage return at most; blanks and other characters stay and make a number
    // invalid.
    if (!text.empty() && text.back() == '\r') text.pop_back();
    return text;
}

// A whole number in the atoi form (blanks before it, a sign), with nothing after it.
std::optional<long long> wholeNumber(const std::string& cell) {
    // The copy has to outlive the parsing, because start and end point into it.
    const std::string text = withoutReturn(cell);
    const char* start = text.c_str();
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
    // reject a good number.
    errno = 0;
    const long long value = std::strtoll(start, &end, 10);
    // The three tests refuse a cell without digits, one with something after them such as "12a",
    // and a value too large for long long. "-5" passes here; callers check the sign.
    if (end == start || *end != '\0' || errno == ERANGE) return std::nullopt;
    return value;
}

bool isDecimalNumber(const std::string& cell) {
    const std::string text = withoutReturn(cell);
    const char* start = text.c_str();
    char* end = nullptr;
    const double value = std::strtod(start, &end);
    // strtod also reads "inf" and "nan", which isfinite turns away. "4.99" passes, "4.99 USD" does
    // not.
    return end != start && *end == '\0' && std::isfinite(value) && value >= 0;
}

// The rows before the first blank one: a table whose file ends in a line break has an empty
// last row.
int realRows(const CsvTable& table) {
    // Counting stops at the first blank row, even if filled rows follow. A row with no cells
    // counts as blank too. Ten filled rows and an empty one give 10; without a blank row the
    // result is the table's size.
    const auto blank = std::find_if(table.begin(), table.end(), [](const CsvRow& row) {
        return std::all_of(row.begin(), row.end(),
                           [](const auto& cell) { return withoutReturn(cell.second).empty(); });
    });
    return static_cast<int>(blank - table.begin());
}

// The cell in quotes, its line's carriage return dropped. Built by appending: g++ 12 at -O3 warns
// falsely of overlapping copies for a literal put before a string.
std::string quoted(const std::string& cell) {
    std::string text = "\"";
    text += withoutReturn(cell);
    text += '"';
    return text;
}

// Says once why a row sells nothing.
void refuseRow(const char* file, int row, const char* column, const std::string& why) {
    fw::logOnce(std::string(file) + " row " + std::to_string(row) + " (line " +
                std::to_string(row + 3) + "), column " + column + ": " + why +
                "; the row sells nothing");
}

}  // namespace

int ballListRow(const CsvRow& levelRow) {
    // A value of 120003 leaves 3 and gives row 2. A multiple of 10000 gives -1, which is no row,
    // so the result needs a check before it is used as an index.
    return cellInt(levelRow, "BallList") % kBallListIds - 1;
}

GameManager* GameManager::getInstance() {
    static GameManager* instance = nullptr;
    if (!instance) {
        instance = new GameManager();
        // The pointer is already set when loading starts, so a call to getInstance during loading
        // returns this object, still partly filled, and does not create a second one.
        instance->initManager();
    }
    return instance;
}

void GameManager::initManager() {
    LocalConfig* reader = LocalConfig::getInstance();
    // Kept only for this call; its values are copied into the members below.
    const CsvTable physics = reader->getDataByFile("csv/box2dConifg.csv");
    bubbleRestitution = hundredthsAt(physics, "bubbleRestitution");
    bubbleFriction = hundredthsAt(physics, "bubbleFriction");
    obstacleRestitution = hundredthsAt(physics, "obstacleRestitution");
    obstacleFriction = hundredthsAt(physics, "obstacleFriction");
    scoreObstacleRestitution = hundredthsAt(physics, "scoreObstacleRestitution");
    scoreObstacleFriction = hundredthsAt(physics, "scoreObstacleFriction");
    // The density comes from a column with another name; the string has to match the table's
    // heading, not the member.
    bubbleDensity = hundredthsAt(physics, "bubbleGrivity");

    box2dSendBubbleConfigTable = reader->getDataByFile(kTables[0].file);
    // These four x positions are fixed here and not read from a table. They divide the width into
    // the five basins of kBasinColumns and mirror each other about x = 320: 145 + 495 = 265 + 375
    // = 640.
    basinDividerX = {145, 265, 375, 495};
    addCoinPos.clear();
    for (const char* column : {"addCoinPos1", "addCoinPos2", "addCoinPos3", "addCoinPos4"}) {
        // Row 0 of the physics table holds the x of each point and row 1 its y.
        addCoinPos.emplace_back(static_cast<float>(cellInt(rowAt(physics, 0), column)),
                                static_cast<float>(cellInt(rowAt(physics, 1), column)));
    }
    for (const TableFile& entry : std::span(kTables).subspan(1))
        this->*entry.table = reader->getDataByFile(entry.file);

    for (bool& chosen : levelItemChosen) chosen = false;
    lastScene = kFromTitle;
}

// Items and flags are numbered differently: item 1 (ten more shots) sets flag 2, and item 2
// (double score) sets flag 1. All the flags are written, so those left out of the choice are
// cleared.
void GameManager::chooseForNextLevel(const LevelItemChoice& choice) {
    for (int item = 0; item < kLevelItemCount; ++item)
        levelItemChosen[kChoiceFlag[item]] = choice[static_cast<size_t>(item)];
}

// Compares addresses, not contents, so a table must be passed as the member itself; a copy is
// named "a table".
const char* GameManager::fileOf(const CsvTable& table) const {
    for (const TableFile& entry : kTables)
        if (&(this->*entry.table) == &table) return entry.file;
    return "a table";
}

// Checks the row, then the cell, then the number, and logs the first that fails. The upper limit
// makes the final cast to int exact: 2147483647 is accepted, 2147483648 is refused.
std::optional<int> GameManager::countAt(const CsvTable& table, int row, const char* column) const {
    const char* file = fileOf(table);
    if (!hasRow(table, row)) {
        refuseRow(file, row, column, "there is no such row");
        return std::nullopt;
    }
    const CsvRow& cells = table[static_cast<size_t>(row)];
    const auto cell = cells.find(column);
    if (cell == cells.end()) {
        refuseRow(file, row, column, "the cell is missing");
        return std::nullopt;
    }
    const std::optional<long long> value = wholeNumber(cell->second);
    if (!value || *value < 0 || *value > std::numeric_limits<int>::max()) {
        refuseRow(file, row, column, quoted(cell->second) + " is no whole number of 0 or more");
        return std::nullopt;
    }
    return static_cast<int>(*value);
}

std::optional<Offer> GameManager::offerAt(const CsvTable& table, int row, Balance balance,
                                          const std::string& id) const {
    // Both cells are read before either is tested, so a row with two bad cells gets a log line for
    // each.
    const std::optional<int> price = countAt(table, row, "Requirement");
    const std::optional<int> amount = countAt(table, row, "RewardNum");
    if (!price || !amount) return std::nullopt;
    return Offer{{balance, *price}, {id, *amount}};
}

std::optional<Offer> GameManager::levelItemOffer(int item) const {
    return offerAt(shopItemTable, item, Balance::Coins, levelItemReward(item));
}

std::optional<Offer> GameManager::goodsOffer(int row) const {
    // A carriage return left on the cell would become part of the reward's id.
    const std::string id = withoutReturn(cellText(rowAt(shopGoodsTable, row), "RewardID"));
    return offerAt(shopGoodsTable, row, Balance::Diamonds, id);
}

std::optional<Offer> GameManager::goldOffer(int row) const {
    return offerAt(shopGoldTable, row, Balance::Diamonds, kCoinsReward);
}

std::optional<Reward> GameManager::diamondsOffer(int row) const {
    const std::optional<int> amount = countAt(shopDiamondsTable, row, "RewardNum");
    if (!amount) return std::nullopt;
    // The price is only checked, not returned. It may have decimals, which countAt would refuse,
    // so it is tested separately.
    const CsvRow& cells = rowAt(shopDiamondsTable, row);
    const auto price = cells.find("Requirement");
    if (price == cells.end() || !isDecimalNumber(price->second)) {
        refuseRow(fileOf(shopDiamondsTable), row, "Requirement", "the price shown is no number");
        return std::nullopt;
    }
    return Reward{kDiamondsReward, *amount};
}

std::optional<Reward> GameManager::signGiftBoxReward(int box) const {
    const std::optional<int> amount = countAt(signGiftBoxTable, box, "GiftValue");
    if (!amount) return std::nullopt;
    return Reward{withoutReturn(cellText(rowAt(signGiftBoxTable, box), "GiftType")), *amount};
}

std::optional<std::vector<Reward>> GameManager::giftPackRewards(int giftId) const {
    // Gift 1 is row 0. An id of 0 gives row -1 and returns nothing, without a log line.
    const int row = giftId - 1;
    if (!hasRow(giftTable, row)) return std::nullopt;
    const CsvRow& gift = giftTable[static_cast<size_t>(row)];
    const std::vector<std::string> ids =
        Tool::split(withoutReturn(cellText(gift, "ItemList")), "#");
    const std::vector<std::string> amounts =
        Tool::split(withoutReturn(cellText(gift, "ItemNumber")), "#");
    // The two lists are matched by position. Two ids with amounts "5#10#2" grant 5 and 10, and the
    // third amount is dropped with a log line; ids beyond the last amount are dropped silently.
    if (ids.size() < amounts.size()) {
        std::string line = "gift ";
        line += std::to_string(giftId) + " lists " + std::to_string(ids.size()) + " items for " +
                std::to_string(amounts.size()) + " amounts; only the first " +
                std::to_string(ids.size()) + " are granted";
        fw::logOnce(line);
    }
    std::vector<Reward> rewards;
    for (size_t i = 0; i < std::min(ids.size(), amounts.size()); ++i) {
        const std::optional<long long> amount = wholeNumber(amounts[i]);
        if (!amount || *amount < 0 || *amount > std::numeric_limits<int>::max()) {
            refuseRow(fileOf(giftTable), row, "ItemNumber",
                      quoted(amounts[i]) + " is no whole number of 0 or more");
            // One bad amount refuses the whole pack, so the player never gets part of it.
            return std::nullopt;
        }
        rewards.push_back({ids[i], static_cast<int>(*amount)});
    }
    return rewards;
}

int GameManager::squadTopLevel() const {
    // Levels count from 0, so ten real rows give level 9, and more rows still give 9. Five rows
    // give 4; an empty table gives -1, raised to 0.
    return std::clamp(realRows(ouendanScoreTable) - 1, 0, kTopSquadLevel);
}

std::optional<int> GameManager::squadLevelUpPrice(int level) const {
    // The row of a level prices the step to the next one, so the top level has no price. This is
    // an ordinary end and is not logged.
    if (level < 0 || level >= squadTopLevel()) return std::nullopt;
    return countAt(ouendanScoreTable, level, "priceValue");
}

std::optional<int> GameManager::squadAllUpBalance(int memberZeroLevel) const {
    // A level outside the table is moved to the nearest valid row and still gets an answer.
    return countAt(ouendanScoreTable, std::clamp(memberZeroLevel, 0, squadTopLevel()),
                   "levelMaxValue");
}

int GameManager::cornucopiaTopLevel() const {
    // Unlike the squad's, this top level has no fixed limit: more rows in the table mean more
    // levels.
    return std::max(realRows(cornucopiaScoreTable) - 1, 0);
}

std::optional<int> GameManager::cornucopiaLevelUpPrice(int level) const {
    if (level < 0 || level >= cornucopiaTopLevel()) return std::nullopt;
    return countAt(cornucopiaScoreTable, level, "priceValue");
}

std::optional<int> GameManager::cornucopiaAllUpBalance() const {
    // Read from row 0 whatever the cornucopia's level, whereas the squad's balance depends on
    // member 0.
    return countAt(cornucopiaScoreTable, 0, "levelMaxValue");
}
