#include "Data/LocalData.h"
#include "Data/Tool.h"
#include "HeadlessTest.h"
#include "Lobby/DailyAttendanceLayer.h"

#include "platform/Dump.h"
#include "scene/Scene.h"
#include "storage/KeyValueStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

const std::string kNewPlayer =
    "0+0+0+0#0#0#0#0+0+0+0+0+0+0+0+0+0+0+0+0+0+0+0+0+0+0+0+0+0+0+0+0+0+0+0+0+0+0#0+0+0+0#0+-1"
    "+-1+-1+-1+-1+-1+-1+-1+-1+-1+-1+-1+-1+-1+-1+-1+-1+-1+-1+-1+-1+-1+-1+-1+-1+-1+-1+-1+-1+-1+"
    "-1+-1+-1+-1+-1+-1+-1+-1#0#0#10000#0+0+0+0#2+2+2#0+0+0+0+0+0+0+0+0+0+0+0+0+0+0+0+0+0+0+0+"
    "0+0+0+0+0+0+0+0+0+0+0+0+0+0+0+0+0+0+0";

// The list lengths every record must have after loading, in record order.
void expectFirstRunLengths(const SaveFields& f) {
    EXPECT_EQ(f.ouendanLevels.size(), 4u);
    EXPECT_EQ(f.signInDays.size(), 31u);
    EXPECT_EQ(f.signGiftTaken.size(), 4u);
    EXPECT_EQ(f.levelStars.size(), 39u);
    EXPECT_EQ(f.itemCounts.size(), 4u);
    EXPECT_EQ(f.levelItemCounts.size(), 3u);
    EXPECT_EQ(f.levelScores.size(), 39u);
}

TEST(SaveRecordTest, ANewPlayerIsTheFixedRecordOf301Characters) {
    EXPECT_EQ(kNewPlayer.size(), 301u);
    EXPECT_EQ(encodeSaveRecord(newPlayerFields()), kNewPlayer);
}

TEST(SaveRecordTest, ListsJoinWithPlusAndSplitBackWithAtoi) {
    EXPECT_EQ(LocalData::arrayToString({0, -1, -1}), "0+-1+-1");
    EXPECT_EQ(LocalData::arrayToString({}), "");
    EXPECT_EQ(LocalData::stringToArray("0+-1+-1"), (std::vector<int>{0, -1, -1}));
    EXPECT_EQ(LocalData::stringToArray("7+x+ 3"), (std::vector<int>{7, 0, 3}));
}

TEST(SaveRecordTest, ARecordWrittenBySaveRoundTripsUnchanged) {
    SaveFields f = newPlayerFields();
    f.ouendanLevels = {9, 0, 3, 8};
    f.cornucopiaLevel = 4;
    f.reserved1 = -7;
    f.reserved2 = 123456;
    f.signInDays[30] = 1;
    f.levelStars.fill(3);
    f.coins = -15;
    f.diamonds = 2147483647;
    f.lives = 0;
    f.levelScores[38] = 99999;
    const std::string record = encodeSaveRecord(f);
    const DecodedSave decoded = decodeSaveRecord(record);
    EXPECT_EQ(decoded.repairs, 0);
    EXPECT_EQ(encodeSaveRecord(decoded.fields), record);
    EXPECT_EQ(decoded.fields.reserved1, -7);
    EXPECT_EQ(decoded.fields.reserved2, 123456);
}

TEST(SaveRecordTest, ADamagedRecordKeepsWhatItCanAndTakesFirstRunValuesForTheRest) {
    const std::string half = kNewPlayer.substr(0, kNewPlayer.size() / 2);
    std::string twelve = kNewPlayer.substr(0, kNewPlayer.rfind('#'));
    struct Case {
        std::string name;
        std::string record;
        int lives;
        int star1;
        int coins;
    };
    const Case cases[] = {
        {"garbage", "garbage", 10000, -1, 0},
        {"cut in half", half, 10000, -1, 0},
        {"twelve fields", twelve, 10000, -1, 0},
        {"empty", "", 10000, -1, 0},
        {"short lists", "1#2#3#4#1#1#0+2#55#6#7#1#1#1", 7, 2, 55},
        {"words in fields", "0#0#0#0#0#0#0+x#lots#6#many#0#0#0", 10000, -1, 0},
        {"too many fields", kNewPlayer + "#5#6", 10000, -1, 0},
        {"long list",
         "0+0+0+0+0+0+0#0#0#0#0#0#0+1+2+3+4+5+6+7+8+9+10+11+12+13+14+15+16+17+18+19+20"
         "+21+22+23+24+25+26+27+28+29+30+31+32+33+34+35+36+37+38+39+40#9#9#9",
         9, 1, 9},
    };
    for (const Case& c : cases) {
        const DecodedSave decoded = decodeSaveRecord(c.record);
        SCOPED_TRACE(c.name);
        expectFirstRunLengths(decoded.fields);
        EXPECT_GT(decoded.repairs, 0);
        EXPECT_EQ(decoded.fields.lives, c.lives);
        EXPECT_EQ(decoded.fields.levelStars[1], c.star1);
        EXPECT_EQ(decoded.fields.coins, c.coins);
        EXPECT_EQ(decoded.fields.levelItemCounts[2], 2);
        EXPECT_EQ(Tool::split(encodeSaveRecord(decoded.fields), "#").size(), 13u);
    }
}

TEST(SaveRecordTest, NegativeAndPartlyNumericEntriesLoadByAtoiRules) {
    const DecodedSave decoded = decodeSaveRecord("0+-1+-1+4x#+3#0#0#0#0#0#0#0#0#0#0#0");
    EXPECT_EQ(decoded.fields.ouendanLevels, (SaveList<kSquadMembers>{0, -1, -1, 4}));
    EXPECT_EQ(decoded.fields.cornucopiaLevel, 3);
}

// Numbers too big for an int saturate, and text after the digits is dropped; either is a
// repair, so the damaged record is kept and logged.
TEST(SaveRecordTest, NumbersThatDoNotFitOrCarryTextCountAsRepaired) {
    struct Case {
        std::string coins;
        int value;
        int repairs;
    };
    const Case cases[] = {
        {"2147483647", 2147483647, 0},
        {"-2147483648", -2147483648, 0},
        {"2147483648", 2147483647, 1},
        {"-2147483649", -2147483648, 1},
        {"99999999999999999999999", 2147483647, 1},
        {"12abc", 12, 1},
        {"12 ", 12, 1},
        {" 12", 12, 0},
        {"+12", 12, 0},
        {"-", 0, 1},
    };
    for (const Case& c : cases) {
        SaveFields f = newPlayerFields();
        std::vector<std::string> pieces = Tool::split(encodeSaveRecord(f), "#");
        pieces[7] = c.coins;
        std::string record = pieces[0];
        for (size_t i = 1; i < pieces.size(); ++i) record += "#" + pieces[i];
        const DecodedSave decoded = decodeSaveRecord(record);
        EXPECT_EQ(decoded.fields.coins, c.value) << c.coins;
        EXPECT_EQ(decoded.repairs, c.repairs) << c.coins;
        EXPECT_EQ(decodeSaveRecord(encodeSaveRecord(decoded.fields)).fields, decoded.fields);
    }
    EXPECT_EQ(LocalData::stringToArray("1+99999999999+-99999999999"),
              (std::vector<int>{1, 2147483647, -2147483648}));
}

class LocalDataTest : public fwtest::HeadlessTest {
protected:
    // The singleton exists before a test stores its record, so its first load is not counted.
    void SetUp() override {
        HeadlessTest::SetUp();
        LocalData::getInstance();
    }
    fw::KeyValueStore* store() const { return fw::KeyValueStore::getInstance(); }
    // The singleton outlives each test's store folder, so reload it from this test's store.
    LocalData* loaded() const {
        LocalData* data = LocalData::getInstance();
        data->initData();
        return data;
    }
};

TEST_F(LocalDataTest, AFreshStoreGetsTheNewPlayerRecordAtOnce) {
    for (const char* stored : {"<absent>", "0"}) {
        if (std::string(stored) != "<absent>") store()->setStringForKey("LocalData", stored);
        LocalData* data = loaded();
        EXPECT_EQ(store()->getStringForKey("LocalData"), kNewPlayer) << stored;
        EXPECT_EQ(data->fields().lives, 10000);
    }
}

TEST_F(LocalDataTest, ADamagedStoreNeverCrashesAndTheNextSaveIsComplete) {
    const std::string twelve = kNewPlayer.substr(0, kNewPlayer.rfind('#'));
    for (const std::string& stored : {std::string("garbage"), kNewPlayer.substr(0, 150), twelve}) {
        store()->setStringForKey("LocalData", stored);
        const int warnings = countLogLines("save record damaged");
        LocalData* data = loaded();
        EXPECT_EQ(countLogLines("save record damaged"), warnings + 1) << stored;
        data->progress().addLives(5);
        const std::string saved = store()->getStringForKey("LocalData");
        EXPECT_EQ(Tool::split(saved, "#").size(), 13u) << stored;
        expectFirstRunLengths(decodeSaveRecord(saved).fields);
        EXPECT_EQ(decodeSaveRecord(saved).repairs, 0);
    }
}

TEST_F(LocalDataTest, EveryDamagedRecordIsKeptBesideTheStoreBeforeItIsReplaced) {
    const std::string damaged[] = {"garbage", kNewPlayer + "#7", "1#2#3"};
    for (size_t i = 0; i < std::size(damaged); ++i) {
        store()->setStringForKey("LocalData", damaged[i]);
        loaded()->saveData();
        EXPECT_NE(store()->getStringForKey("LocalData"), damaged[i]);
        for (size_t kept = 0; kept <= i; ++kept) {
            std::ifstream in(dataDir() + "/LocalData.bad." + std::to_string(kept + 1));
            std::string text;
            std::getline(in, text);
            EXPECT_EQ(text, damaged[kept]) << i;
        }
    }
    // A sound record is no repair: nothing more is kept.
    loaded()->saveData();
    EXPECT_FALSE(std::filesystem::exists(dataDir() + "/LocalData.bad.4"));
}

// A cycle start 2^31 days back once read signInDays far out of range and crashed every start.
TEST_F(LocalDataTest, OutOfRangeNumbersAreClampedLoggedAndKeptAndTheCalendarOpens) {
    SaveFields damaged = newPlayerFields();
    damaged.coins = -40;
    damaged.levelStars[2] = 9;
    damaged.ouendanLevels[1] = 2147483647;
    damaged.cornucopiaLevel = -1;
    const std::string record = encodeSaveRecord(damaged);
    store()->setStringForKey("LocalData", record);
    store()->setIntegerForKey("isBaseSignDay", -2147483647 - 1);
    LocalData* data = loaded();

    EXPECT_EQ(data->fields().coins, 0);
    EXPECT_EQ(data->fields().levelStars[2], 3);
    EXPECT_EQ(data->fields().ouendanLevels[1], 9);
    EXPECT_EQ(data->fields().cornucopiaLevel, 0);
    EXPECT_EQ(data->progress().state().signCycleStart, 0);
    EXPECT_EQ(countLogLines("save record out of range, clamped"), 1);
    EXPECT_EQ(countLogLines("sign-in cycle start -2147483648"), 1);
    // The repair is stored at once, and what was there before is kept.
    EXPECT_EQ(store()->getStringForKey("LocalData"), data->toRecord());
    EXPECT_EQ(store()->getIntegerForKey("isBaseSignDay", 7), 0);
    std::ifstream kept(dataDir() + "/LocalData.bad.1");
    std::string line, cycle;
    std::getline(kept, line);
    std::getline(kept, cycle);
    EXPECT_EQ(line, record);
    EXPECT_EQ(cycle, "isBaseSignDay=-2147483648");

    fw::Scene* scene = fw::Scene::create();
    runScene(scene);
    DailyAttendanceLayer* calendar = DailyAttendanceLayer::createDailyAttendanceLayer();
    ASSERT_NE(calendar, nullptr);
    scene->addChild(calendar);
    EXPECT_EQ(calendar->todayIndex, 0);
    EXPECT_TRUE(calendar->isCanSign());
    loaded();
    EXPECT_EQ(countLogLines("save record out of range"), 1) << "once repaired, sound";
}

TEST_F(LocalDataTest, TheSaveDumpShowsTheFieldsInMemoryEvenBeforeTheyAreStored) {
    LocalData* data = loaded();
    ProgressState changed = data->progress().state();
    changed.record.diamonds = 42;
    data->progress().load(changed);
    const nlohmann::json dump = fw::Dump::capture();
    ASSERT_TRUE(dump.contains("save"));
    EXPECT_EQ(dump["save"].get<std::string>(), data->toRecord());
    EXPECT_EQ(store()->getStringForKey("LocalData"), kNewPlayer);
}

}  // namespace
