#include "App/LoginScene.h"
#include "App/MenuScene.h"
#include "Data/GameManager.h"
#include "Data/MusicManager.h"
#include "HeadlessTest.h"
#include "Lobby/ChestLayer.h"
#include "Lobby/NormalStateLayer.h"
#include "Popups/GiftLayer.h"
#include "Popups/LayoutTags.h"
#include "Popups/ShopLayer.h"

#include "audio/AudioPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

namespace menuTag = tags::menu;
constexpr int kBack = menuTag::kBack, kHidden = menuTag::kBadge, kNormal = menuTag::kNormalMode;
constexpr int kTimed = menuTag::kTimedMode, kLimit = menuTag::kLimitMode, kShop = menuTag::kShop;
constexpr int kGiftA = menuTag::kGift, kGiftB = menuTag::kBigGift, kChest = menuTag::kChest;
constexpr int kNoticeClose = tags::notice::kClose, kGiftClose = tags::gift::kClose;
constexpr const char* kMenuTrack = "playBackgroundMusic music/music/dating.mp3 loop";

class MenuSceneTest : public fwtest::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        MusicManager::getInstance()->init();
        LoginScene::loading();
    }
    void TearDown() override {
        HeadlessTest::TearDown();
        GameManager::getInstance()->lastScene = 0;
    }
    MenuScene* enter(int lastScene, int openLevelList) {
        GameManager::getInstance()->lastScene = lastScene;
        MenuScene* menu = MenuScene::createMenuScene(openLevelList);
        runScene(menu);
        return menu;
    }
    template <typename T>
    std::vector<T*> open() const {
        return fwtest::childrenOf<T>(runningScene());
    }
    void closeGift() {
        click(kGiftClose);
        ASSERT_TRUE(open<GiftLayer>().empty());
    }
    int countCalls(const std::string& call) const {
        const auto& calls = fw::AudioPlayer::getInstance()->calls();
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }
};

TEST_F(MenuSceneTest, TheGreetingPackDependsOnWhereThePlayerComesFrom) {
    struct Case {
        int lastScene, openLevelList, slot;
    };
    for (const Case& c : {Case{0, 0, 3}, Case{2, 1, 12}, Case{1, 0, 3}}) {
        SCOPED_TRACE(c.lastScene);
        enter(c.lastScene, c.openLevelList);
        EXPECT_EQ(GameManager::getInstance()->lastScene, 1);
        const auto packs = open<GiftLayer>();
        ASSERT_EQ(packs.size(), 1u);
        EXPECT_EQ(packs[0]->slot, c.slot);
        EXPECT_EQ(packs[0]->getLocalZOrder(), 100);
        const auto lists = open<NormalStateLayer>();
        EXPECT_EQ(lists.size(), static_cast<size_t>(c.openLevelList));
        if (!lists.empty()) {
            EXPECT_GT(packs[0]->getLocalZOrder(), lists[0]->getLocalZOrder());
        }
        EXPECT_EQ(findByTag(kHidden), nullptr);
    }
}

TEST_F(MenuSceneTest, BothFutureModesShowTheNoticeAndClosingItLeavesTheMenuAsItWas) {
    enter(0, 0);
    closeGift();
    const size_t children = runningScene()->getChildren().size();
    for (int mode : {kTimed, kLimit}) {
        SCOPED_TRACE(mode);
        click(mode);
        ASSERT_EQ(runningScene()->getChildren().size(), children + 1);
        fw::Node* holder = runningScene()->getChildren().back();
        EXPECT_EQ(holder->getLocalZOrder(), 1000);
        click(kNormal);  // under the notice's mask: nothing opens
        EXPECT_TRUE(open<NormalStateLayer>().empty());
        click(kNoticeClose);
        advance();
        EXPECT_EQ(runningScene()->getChildren().size(), children);
    }
    // the pack closed, then each notice opened and closed
    EXPECT_EQ(countCalls("playEffect music/effect/anniu.mp3"), 5);
}

TEST_F(MenuSceneTest, ButtonsOpenTheirScreens) {
    enter(0, 0);
    closeGift();
    for (int gift : {kGiftA, kGiftB}) {
        click(gift);
        const auto packs = open<GiftLayer>();
        ASSERT_EQ(packs.size(), 1u) << gift;
        EXPECT_EQ(packs[0]->slot, 5);
        EXPECT_EQ(packs[0]->getLocalZOrder(), 100);
        closeGift();
    }
    click(kNormal);
    EXPECT_EQ(open<NormalStateLayer>().size(), 1u);
    open<NormalStateLayer>()[0]->removeFromParent();
    click(kShop);
    EXPECT_EQ(open<ShopLayer>().size(), 1u);
    open<ShopLayer>()[0]->removeFromParent();
    click(kChest);
    EXPECT_EQ(open<ChestLayer>().size(), 1u);
    open<ChestLayer>()[0]->removeFromParent();

    click(kBack);
    advance();
    EXPECT_NE(dynamic_cast<LoginScene*>(runningScene()), nullptr);
    EXPECT_EQ(GameManager::getInstance()->lastScene, 0);
}

// The title's track goes on into the menu; a level's own track is replaced when the menu returns.
TEST_F(MenuSceneTest, TheMenuTrackRestartsOnlyAfterALevel) {
    runScene(LoginScene::create());
    EXPECT_EQ(countCalls(kMenuTrack), 1);
    enter(0, 0);
    EXPECT_EQ(countCalls(kMenuTrack), 1);
    MusicManager::getInstance()->playMusicByEnum(BattleMusic);
    enter(2, 1);
    EXPECT_EQ(countCalls(kMenuTrack), 2);
    EXPECT_EQ(fw::AudioPlayer::getInstance()->getBackgroundMusic(), "music/music/dating.mp3");
}

}  // namespace
