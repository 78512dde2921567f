// A new player's first day, as they would play it: the title and its greeting, the calendar,
// the menu, a level won and the way back to the title and out.
#include "App/LoginScene.h"
#include "App/MenuScene.h"
#include "GameScene/ItemLayer.h"
#include "LevelFixture.h"
#include "Lobby/DailyAttendanceLayer.h"
#include "Lobby/NormalStateLayer.h"
#include "Popups/GiftLayer.h"
#include "Popups/LayoutTags.h"
#include "Popups/MaskLayer.h"
#include "Popups/RewardItemLayer.h"

#include "platform/HostBridge.h"

#include <gtest/gtest.h>

namespace {

constexpr int kStart = tags::title::kStart, kExit = tags::title::kExit;
constexpr int kSign = tags::signIn::kSign, kCloseCalendar = tags::signIn::kClose;
constexpr int kRewardYes = tags::reward::kYes, kCloseGift = tags::gift::kClose;
constexpr int kBack = tags::menu::kBack, kNormal = tags::menu::kNormalMode;
constexpr int kTimed = tags::menu::kTimedMode, kCloseNotice = tags::notice::kClose;
constexpr int kFirstLevel = tags::levelList::kLevelButton, kStartLevel = tags::preLevel::kStart;
constexpr int kListBack = tags::levelList::kBack, kWonToMenu = tags::won::kYes;

class NewcomerRunTest : public leveltest::LevelFixture {
protected:
    template <class T>
    T* only() const {
        const auto found = childrenOf<T>(runningScene());
        return found.size() == 1 ? found[0] : nullptr;
    }
    bool titleMasked() const { return !childrenOf<MaskLayer>(runningScene()).empty(); }
    void playIntro() {
        ASSERT_TRUE(advanceUntil([this] { return !titleMasked(); }, 1200));
    }
};

TEST_F(NewcomerRunTest, TitleMenuLevelAndBackOnTheFirstDay) {
    int exits = 0;
    fw::HostBridge::getInstance()->registerStaticMethod("org/dorvanteel/AppActivity", "jniexitGame",
                                                        "()V", [&exits] { ++exits; });
    runScene(LoginScene::create());
    click(kStart);  // the intro still plays: nothing happens
    advance();
    ASSERT_NE(dynamic_cast<LoginScene*>(runningScene()), nullptr);

    playIntro();
    ASSERT_NE(only<GiftLayer>(), nullptr);
    EXPECT_EQ(only<GiftLayer>()->slot, 0);
    ASSERT_NE(only<DailyAttendanceLayer>(), nullptr);
    EXPECT_TRUE(only<DailyAttendanceLayer>()->isVisible());
    EXPECT_EQ(runningScene()->getChildren().back(), only<DailyAttendanceLayer>());
    click(kSign);
    click(kRewardYes);
    click(kCloseCalendar);
    click(kCloseGift);
    EXPECT_EQ(fields().diamonds, 10);

    click(kStart);
    advance();
    ASSERT_NE(dynamic_cast<MenuScene*>(runningScene()), nullptr);
    ASSERT_NE(only<GiftLayer>(), nullptr);
    EXPECT_EQ(only<GiftLayer>()->slot, 3);
    EXPECT_EQ(only<NormalStateLayer>(), nullptr);
    click(kCloseGift);
    click(kTimed);
    click(kCloseNotice);
    advance();
    click(kNormal);
    ASSERT_NE(only<NormalStateLayer>(), nullptr);

    click(kFirstLevel);
    click(kStartLevel);
    advance();
    scene = dynamic_cast<GameScene*>(runningScene());
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(advanceUntil([this] { return scene->maskLayer == nullptr; }, 600));
    scene->itemLayer->score = 5000;
    scene->itemLayer->stars = 1;
    scene->createWinLayer();
    advance();
    click(kWonToMenu);
    advance();
    ASSERT_NE(dynamic_cast<MenuScene*>(runningScene()), nullptr);
    GiftLayer* pack = only<GiftLayer>();
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->slot, 12);
    ASSERT_NE(only<NormalStateLayer>(), nullptr);
    EXPECT_GT(pack->getLocalZOrder(), only<NormalStateLayer>()->getLocalZOrder());
    click(kCloseGift);
    click(kListBack);

    click(kBack);
    advance();
    ASSERT_NE(dynamic_cast<LoginScene*>(runningScene()), nullptr);
    playIntro();
    EXPECT_EQ(only<GiftLayer>(), nullptr);  // today's cycle began today
    ASSERT_NE(only<DailyAttendanceLayer>(), nullptr);
    EXPECT_FALSE(only<DailyAttendanceLayer>()->isVisible());
    click(kExit);
    EXPECT_EQ(exits, 1);
    fw::HostBridge::getInstance()->registerStaticMethod("org/dorvanteel/AppActivity", "jniexitGame",
                                                        "()V", nullptr);
}

}  // namespace
