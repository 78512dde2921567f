#include "App/MenuScene.h"
#include "HostRun.h"
#include "Lobby/NormalStateLayer.h"
#include "LobbyFixture.h"
#include "Popups/GiftLayer.h"
#include "Popups/LayoutTags.h"
#include "Popups/SaveNotice.h"

#include "storage/KeyValueStore.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using WriteProblem = fw::KeyValueStore::WriteProblem;

// The player's data folder turned read-only under a running lobby and level.
class SaveNoticeTest : public lobbytest::LobbyFixture {
protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        setFields([](SaveFields& f) {
            f.coins = 500;
            f.lives = 3;
            f.itemCounts[0] = 2;
        });
        save->saveData();
        savedBefore = storeFile();
    }
    void TearDown() override {
        fwtest::setReadOnly(dataDir(), false);
        save->saveData();  // saving works again: the next test starts without a problem
        LobbyFixture::TearDown();
    }

    // The level list over the menu, as a level's end opens it, its gift pack closed.
    NormalStateLayer* openList() {
        MenuScene* menu = MenuScene::createMenuScene(1);
        runScene(menu);
        for (GiftLayer* pack : childrenOf<GiftLayer>(menu)) pack->closeButton();
        advance();
        return childrenOf<NormalStateLayer>(menu).at(0);
    }
    std::string storeFile() const { return fwtest::readText(dataDir() + "/userdata.json"); }
    SaveNotice* notice() const { return SaveNotice::on(runningScene()); }

    std::string savedBefore;
};

TEST_F(SaveNoticeTest, AReadOnlyFolderIsSaidOnceAndLosesNothingSavedBefore) {
    NormalStateLayer* list = openList();
    EXPECT_EQ(notice(), nullptr);
    if (!fwtest::setReadOnly(dataDir(), true)) GTEST_SKIP() << "this machine cannot refuse files";

    list->realBuyHp(nullptr);
    EXPECT_EQ(save->saveProblem(), WriteProblem::ReadOnly);
    ASSERT_NE(notice(), nullptr);
    EXPECT_EQ(notice()->getLocalZOrder(), 20000);
    EXPECT_NE(textOf(notice()->layout, tags::saveNotice::kReason).find("read-only"),
              std::string::npos);
    // Play goes on in memory, and the screen shows it.
    EXPECT_EQ(fields().lives, 13);
    EXPECT_EQ(textOf(list->topBar, tags::topBar::kLives), "13");
    list->realBuyHp(nullptr);
    EXPECT_EQ(childrenOf<SaveNotice>(runningScene()).size(), 1u);

    click(tags::saveNotice::kOk);
    EXPECT_EQ(notice(), nullptr);
    list->realBuyHp(nullptr);
    EXPECT_EQ(notice(), nullptr) << "once, until saving works again";
    EXPECT_EQ(storeFile(), savedBefore);

    // A restart finds what was saved before the folder turned read-only.
    fw::KeyValueStore::getInstance()->setFolder(dataDir());
    save->initData();
    EXPECT_EQ(fields().lives, 3);
    EXPECT_EQ(fields().coins, 500);
}

TEST_F(SaveNoticeTest, TheNoticeFollowsIntoTheLevelAndGoesWithTheFirstSaveThatWorks) {
    NormalStateLayer* list = openList();
    if (!fwtest::setReadOnly(dataDir(), true)) GTEST_SKIP() << "this machine cannot refuse files";
    list->clickRoundButton(0);
    list->gotoGameScene(0);  // the life spent is not saved
    advance();
    auto* level = dynamic_cast<GameScene*>(runningScene());
    ASSERT_NE(level, nullptr);
    ASSERT_NE(notice(), nullptr);
    ASSERT_TRUE(advanceUntil([level] { return level->maskLayer == nullptr; }, 600));

    fwtest::setReadOnly(dataDir(), false);
    level->gameLayer->itemClickButton(0);
    EXPECT_EQ(save->saveProblem(), WriteProblem::None);
    EXPECT_EQ(notice(), nullptr);
    // The life of the start, kept in memory, is saved with the item.
    EXPECT_EQ(stored().lives, 2);
    EXPECT_EQ(stored().itemCounts[0], 1);
}

}  // namespace
