/*
 * Checks that each player action reaches the store file in exactly one write. The fixture hooks
 * the store's save callback and, at every write, reads the file back into a short text of the
 * player's progress. Each case stores the same rich player, opens a screen, notes the file, takes
 * the action and compares the collected writes with the file afterwards. The order matters:
 * whatever preparing a case writes must be over before the file is noted and the list cleared.
 */
#include "Data/TimeUtil.h"
#include "HostRun.h"
#include "Lobby/ChestLayer.h"
#include "Lobby/DailyAttendanceLayer.h"
#include "Lobby/NormalStateLayer.h"
#include "LobbyFixture.h"
#include "Popups/GiftLayer.h"
#include "Popups/ShopLayer.h"

#include "storage/KeyValueStore.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using leveltest::kLevel;

// Every player action through its screen, watched at the store file: each write of the file is
// where a kill could land, so each must hold the progress as it was before the action or as it
// is after it; and an action writes once.
class ActionSavesTest : public lobbytest::LobbyFixture {
protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        // The callback reads the file itself at the moment of the write, so it records what a kill
        // right then would leave behind.
        fw::KeyValueStore::getInstance()->setOnSaved([this] { writes.push_back(onDisk()); });
    }
    void TearDown() override {
        // The callback captures this fixture, so it must be gone before the fixture is.
        fw::KeyValueStore::getInstance()->setOnSaved(nullptr);
        // Drops the clock the cases set, so that later tests do not run on it.
        TimeUtil::setClock(nullptr);
        LobbyFixture::TearDown();
    }

    // The player's progress in the store file: the record and the values stored beside it.
    std::string onDisk() const {
        // Parses the file afresh rather than asking the store, whose memory could already be ahead
        // of the disk.
        const auto parsed =
            fw::KeyValueStore::parseFile(fwtest::readText(dataDir() + "/userdata.json"));
        // A broken file becomes a text of its own, which then fails the comparisons instead of
        // stopping the callback.
        if (!parsed) return "unreadable";
        std::string progress;
        // LocalData stays first: the test below expects the text to begin with it.
        for (const char* key : {"LocalData", "isBaseSignDay", "levelItemChosen", "giftHide"}) {
            const auto value = parsed->values.find(key);
            // A key not in the file adds no line, so storing or erasing one of these values
            // changes the text as much as a new value does.
            if (value == parsed->values.end()) continue;
            progress += key;
            progress += "=";
            // Values are written as "key=value" lines, such as "giftHide=1". One that is neither
            // an int nor a string would make std::get throw.
            if (const int* number = std::get_if<int>(&value->second))
                progress += std::to_string(*number);
            else
                progress += std::get<std::string>(value->second);
            progress += "\n";
        }
        return progress;
    }

    // A player with plenty of everything and a week of the month signed but day 3, stored.
    void storeRichPlayer() {
        // Starts from a new player, so nothing an earlier case bought or signed remains.
        playertest::setState([](ProgressState& s) {
            s = newPlayerState();
            s.record.coins = s.record.diamonds = 100000;
            // Indexes count from 0, so these are days 1, 2 and 4. Day 3 is the gap to make up, and
            // day 5, the date the cases run on, is still open for signing in.
            for (int day : {0, 1, 3}) s.record.signInDays[static_cast<size_t>(day)] = 1;
            for (int level = 0; level <= kLevel; ++level)
                s.record.levelStars[static_cast<size_t>(level)] = 1;
            s.record.itemCounts[0] = 1;
            s.signCycleStart = 20261101;
        });
        // Puts the player in the file too, not just in memory.
        save->saveData();
    }

    // Makes the screen only once its holding scene is running, and returns it ready for use. The
    // scene keeps the screen alive, so the actions can hold plain pointers to it.
    template <class Screen, class Make>
    Screen* openScreen(Make make) {
        holder = fw::Scene::create();
        runScene(holder);
        Screen* screen = make();
        holder->addChild(screen);
        // Gift packs that came up over the screen are taken off directly, without pressing their
        // buttons. Only children are removed, so a GiftLayer opened as the screen itself stays.
        for (GiftLayer* pack : childrenOf<GiftLayer>(screen)) pack->removeFromParent();
        advance();
        return screen;
    }
    NormalStateLayer* openList() {
        return openScreen<NormalStateLayer>(NormalStateLayer::createNormalStateLayer);
    }
    ShopLayer* openShop() {
        return openScreen<ShopLayer>([] { return ShopLayer::createShopLayer(kDiamondsTab); });
    }
    ChestLayer* openChest() {
        return openScreen<ChestLayer>([] { return ChestLayer::createChestLayer(0); });
    }
    DailyAttendanceLayer* openCalendar() {
        return openScreen<DailyAttendanceLayer>(DailyAttendanceLayer::createDailyAttendanceLayer);
    }

    // The progress text after each write, oldest first. It also collects the writes of preparing a
    // case, hence the clearing before the action.
    std::vector<std::string> writes;
};

TEST_F(ActionSavesTest, EveryActionIsOneWriteThatHoldsTheStateBeforeOrAfterIt) {
    struct Case {
        const char* name;
        // Opens what the action is taken on; returns the action.
        std::function<std::function<void()>()> prepare;
    };
    const Case cases[] = {
        {"choose a pre-level item",
         [this] {
             NormalStateLayer* list = openList();
             list->clickRoundButton(0);
             return [list] { list->itemButtonClick(0); };
         }},
        {"buy a pre-level item",
         [this] {
             // With none held, tapping item 2 has to buy one. The change is saved so that the file
             // noted before the action already has it.
             playertest::setFields([](SaveFields& f) { f.levelItemCounts[2] = 0; });
             save->saveData();
             NormalStateLayer* list = openList();
             list->clickRoundButton(0);
             return [list] { list->itemButtonClick(2); };
         }},
        {"close the popup, giving the choice back",
         [this] {
             NormalStateLayer* list = openList();
             list->clickRoundButton(0);
             // The choice is made while preparing, so its own write is not counted against closing
             // the popup.
             list->itemButtonClick(1);
             return [list] { list->myBack(); };
         }},
        {"start a level with a choice",
         [this] {
             NormalStateLayer* list = openList();
             list->clickRoundButton(0);
             list->itemButtonClick(1);
             return [list] { list->gotoGameScene(0); };
         }},
        {"buy ten lives",
         [this] {
             NormalStateLayer* list = openList();
             return [list] { list->realBuyHp(nullptr); };
         }},
        {"buy goods",
         [this] {
             ShopLayer* shop = openShop();
             return [shop] { shop->shopping(0, ShopLayer::kGoodsKind); };
         }},
        {"buy gold",
         [this] {
             ShopLayer* shop = openShop();
             return [shop] { shop->shopping(0, ShopLayer::kGoldKind); };
         }},
        {"buy diamonds",
         [this] {
             ShopLayer* shop = openShop();
             return [shop] { shop->shopping(0, ShopLayer::kDiamondsKind); };
         }},
        {"take a gift pack",
         [this] {
             GiftLayer* pack =
                 openScreen<GiftLayer>([] { return GiftLayer::createGiftLayerByIndex(5); });
             return [pack] { pack->buyItem(); };
         }},
        {"take the shop's own pack",
         [this] {
             ShopLayer* shop = openShop();
             // Added by hand after openShop, which removes the packs the shop opened with.
             GiftLayer* pack = GiftLayer::createGiftLayerByIndex(7);
             shop->addChild(pack);
             return [pack] { pack->buyItem(); };
         }},
        {"open the calendar in a new month",
         [this] {
             // Moves on from the 5 December that every case starts with. Opening the calendar is
             // itself the action here, so only its scene is prepared.
             playertest::setClockToNoonOf(2027, 1, 2);
             holder = fw::Scene::create();
             runScene(holder);
             return
                 [this] { holder->addChild(DailyAttendanceLayer::createDailyAttendanceLayer()); };
         }},
        {"sign in",
         [this] {
             DailyAttendanceLayer* calendar = openCalendar();
             return [calendar] { calendar->signIn(); };
         }},
        {"make up a day",
         [this] {
             DailyAttendanceLayer* calendar = openCalendar();
             return [calendar] { calendar->speedSignIn(); };
         }},
        {"open a gift box",
         [this] {
             DailyAttendanceLayer* calendar = openCalendar();
             return [calendar] { calendar->clickGiftButton(0); };
         }},
        {"level a member up",
         [this] {
             ChestLayer* chest = openChest();
             return [chest] { chest->clickEnouDanLevelUpButton(2); };
         }},
        {"level the cornucopia up",
         [this] {
             ChestLayer* chest = openChest();
             return [chest] { chest->clickCoruncopiaLevelUpButton(0); };
         }},
        {"raise the squad",
         [this] {
             ChestLayer* chest = openChest();
             return [chest] { chest->clickLevelMaxButton(); };
         }},
        {"raise the cornucopia",
         [this] {
             ChestLayer* chest = openChest();
             return [chest] { chest->clickCoruncopiLevelMaxButton(); };
         }},
        {"win a level",
         [this] {
             start();
             // Score and stars are set directly instead of playing the level; creating the win
             // layer is the action that stores them.
             scene->itemLayer->score = 5000;
             scene->itemLayer->stars = 2;
             return [this] { scene->createWinLayer(); };
         }},
        {"use an item bubble",
         [this] {
             start();
             return [this] { layer->itemClickButton(0); };
         }},
        {"start the game after a quit with a choice made",
         [this] {
             NormalStateLayer* list = openList();
             list->clickRoundButton(0);
             list->itemButtonClick(0);
             // Loading again with the popup never closed stands for the next launch, which has to
             // settle the choice left behind in a single write.
             return [this] { save->initData(); };
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set again for every case, since one of them moves the clock to another month, and before
        // the player is stored or a screen opened.
        playertest::setClockToNoonOf(2026, 12, 5);
        storeRichPlayer();
        const std::function<void()> act = c.prepare();
        const std::string before = onDisk();
        // Forgets the writes made by storing the player and preparing the case.
        writes.clear();
        act();
        const std::string after = onDisk();
        // Without this, an action that was refused and merely saved the same state again would
        // pass.
        EXPECT_NE(after, before) << "the action changed nothing";
        // An assert rather than an expect, as the next line reads the first element. A failure
        // here ends the whole test, so later cases do not run.
        ASSERT_EQ(writes.size(), 1u);
        // The only write already holds the final state: nothing is left for a later save to
        // complete.
        EXPECT_EQ(writes[0], after);
        // Finding it at position 0 means the file's record is the one the game would write from
        // memory now, so no change is waiting unsaved.
        EXPECT_EQ(after.find("LocalData=" + save->toRecord()), 0u) << "the store holds memory";
        // Replaces the case's scene before the next case stores a new player beneath its screens.
        runScene(fw::Scene::create());
    }
}

}  // namespace
