#include "Data/GameManager.h"
#include "Data/LocalData.h"
#include "Data/TimeUtil.h"
#include "HeadlessTest.h"
#include "Lobby/DailyAttendanceLayer.h"
#include "PlayerFields.h"
#include "Popups/LayoutTags.h"
#include "Popups/RewardItemLayer.h"
#include "Popups/ShopLayer.h"

#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "storage/KeyValueStore.h"
#include "ui/Button.h"
#include "ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kSign = tags::signIn::kSign, kMakeUp = tags::signIn::kMakeUp;
constexpr int kClose = tags::signIn::kClose, kBox = tags::signIn::kGiftBox;
constexpr int kRewardYes = tags::reward::kYes;

// The calendar opened on chosen days of December 2026 and January 2027 over a plain scene,
// as the title opens it, for a new player.
class DailyAttendanceLayerTest : public fwtest::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        save = LocalData::getInstance();
        kept.emplace();
        save->progress().load(newPlayerState());
        save->saveData();
        runScene(fw::Scene::create());
    }
    void TearDown() override {
        TimeUtil::setClock(nullptr);
        HeadlessTest::TearDown();
        kept.reset();
    }
    const SaveFields& fields() const { return save->fields(); }

    // Sets the clock to noon of the day and opens a new calendar on the scene.
    DailyAttendanceLayer* openOn(int year, int month, int day) {
        playertest::setClockToNoonOf(year, month, day);
        calendar = DailyAttendanceLayer::createDailyAttendanceLayer();
        runningScene()->addChild(calendar);
        advance();
        return calendar;
    }
    // The cycle's first day as the store holds it.
    int cycleStart() const {
        return fw::KeyValueStore::getInstance()->getIntegerForKey("isBaseSignDay", 0);
    }
    // The days of the cycle signed so far.
    std::vector<int> signedDays() const {
        std::vector<int> days;
        for (int d = 0; d < static_cast<int>(fields().signInDays.size()); ++d)
            if (fields().signInDays[d] != 0) days.push_back(d);
        return days;
    }
    fw::ui::Button* button(int tag) const {
        return dynamic_cast<fw::ui::Button*>(calendar->rootNode->getChildByTag(tag));
    }
    bool markShown(int day) const {
        return calendar->rootNode->getChildByTag(tags::signIn::kDayCell + day)
            ->getChildByTag(tags::signIn::kSignedMark + day)
            ->isVisible();
    }
    // The reward popups on the scene, oldest first.
    std::vector<RewardItemLayer*> rewards() const {
        return fwtest::childrenOf<RewardItemLayer>(runningScene());
    }
    std::string rewardText(RewardItemLayer* reward) const {
        return dynamic_cast<fw::ui::Text*>(reward->rootNode->getChildByTag(tags::reward::kAmount))
            ->getString();
    }
    // What the store holds is the record of the fields: every change was saved.
    void expectSaved() const {
        EXPECT_EQ(fw::KeyValueStore::getInstance()->getStringForKey("LocalData", ""),
                  save->toRecord());
        EXPECT_EQ(fields().signInDays.size(), 31u);
        EXPECT_EQ(fields().signGiftTaken.size(), 4u);
    }
    void signToday() {
        click(kSign);
        ASSERT_EQ(rewards().size(), 1u);
        click(kRewardYes);
    }

    LocalData* save = nullptr;
    std::optional<playertest::KeptProgress> kept;
    DailyAttendanceLayer* calendar = nullptr;
};

TEST_F(DailyAttendanceLayerTest, FirstOpeningStartsTheCycleToday) {
    // Left from a record of another device: cleared too.
    playertest::setFields([](SaveFields& f) {
        f.signInDays[4] = 1;
        f.signGiftTaken[2] = 1;
    });
    openOn(2026, 12, 3);
    EXPECT_EQ(cycleStart(), 20261103);
    EXPECT_EQ(calendar->todayIndex, 0);
    EXPECT_EQ(signedDays(), std::vector<int>{});
    EXPECT_EQ(fields().signGiftTaken, (SaveList<kSignGiftBoxes>{}));
    EXPECT_TRUE(calendar->isVisible());
    EXPECT_TRUE(button(kSign)->isEnabled());
    // Nothing before today to make up.
    EXPECT_FALSE(button(kMakeUp)->isEnabled());
    EXPECT_FALSE(markShown(0));
    expectSaved();
}

TEST_F(DailyAttendanceLayerTest, SigningPaysTenDiamondsOnceAndHidesTheNextCalendarOfTheDay) {
    openOn(2026, 12, 3);
    click(kSign);
    EXPECT_EQ(fields().diamonds, 10);
    EXPECT_EQ(signedDays(), std::vector<int>{0});
    ASSERT_EQ(rewards().size(), 1u);
    EXPECT_EQ(rewardText(rewards()[0]), "X10");
    EXPECT_TRUE(markShown(0));
    EXPECT_FALSE(button(kSign)->isEnabled());
    EXPECT_FALSE(button(kMakeUp)->isEnabled());
    expectSaved();
    calendar->signIn();  // a second press, should it come: nothing more
    EXPECT_EQ(fields().diamonds, 10);
    EXPECT_EQ(rewards().size(), 1u);

    click(kRewardYes);
    click(kClose);
    EXPECT_TRUE(fwtest::childrenOf<DailyAttendanceLayer>(runningScene()).empty());

    DailyAttendanceLayer* again = openOn(2026, 12, 3);
    EXPECT_FALSE(again->isVisible());
    EXPECT_TRUE(again->getChildren().empty());
    EXPECT_EQ(again->getParent(), runningScene());
}

// Three days signed and two made up over a week, then the gift boxes, the shop when the
// diamonds run short, the next month and a clock set back.
TEST_F(DailyAttendanceLayerTest, AMonthOfSigningMakingUpAndGiftBoxes) {
    openOn(2026, 12, 3);
    signToday();
    openOn(2026, 12, 5);
    EXPECT_EQ(calendar->todayIndex, 2);
    signToday();
    click(kMakeUp);  // day 1, with 20 diamonds held: none spent, no popup
    EXPECT_EQ(signedDays(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(fields().diamonds, 20);
    EXPECT_TRUE(rewards().empty());
    EXPECT_FALSE(button(kMakeUp)->isEnabled());
    expectSaved();

    openOn(2026, 12, 8);
    signToday();
    EXPECT_EQ(calendar->getSignDay(), 4);
    // Box 0 wants 2 signed days: ready. Box 1 wants 7: locked, shown with the lock.
    EXPECT_TRUE(button(kBox)->isEnabled());
    EXPECT_TRUE(button(kBox)->isTouchEnabled());
    EXPECT_TRUE(button(kBox + 1)->isEnabled());
    EXPECT_FALSE(button(kBox + 1)->isTouchEnabled());
    EXPECT_EQ(button(kBox + 1)->getNormalPicture(), "Image/SignIn/qd-libao-lock.png");
    EXPECT_EQ(button(kBox)->getNormalPicture(), "Image/SignIn/qd-libao.png");
    click(kMakeUp);
    EXPECT_EQ(signedDays(), (std::vector<int>{0, 1, 2, 3, 5}));
    EXPECT_EQ(calendar->getSignDay(), 5);
    EXPECT_FALSE(button(kBox + 1)->isTouchEnabled());
    expectSaved();

    // Box 0 holds two of pre-level item 0 ("2001", 2 in the table).
    const int itemsBefore = fields().levelItemCounts[0];
    click(kBox);
    EXPECT_EQ(fields().levelItemCounts[0], itemsBefore + 2);
    EXPECT_EQ(fields().signGiftTaken, (SaveList<kSignGiftBoxes>{1, 0, 0, 0}));
    ASSERT_EQ(rewards().size(), 1u);
    EXPECT_EQ(rewardText(rewards()[0]), "X2");
    EXPECT_FALSE(button(kBox)->isEnabled());
    EXPECT_FALSE(button(kBox)->isTouchEnabled());
    expectSaved();
    click(kRewardYes);

    // Days 4, 6 and 7 are open, but 4 diamonds are short of the balance: the shop opens.
    playertest::setFields([](SaveFields& f) { f.diamonds = 4; });
    save->saveData();
    openOn(2026, 12, 10);
    click(kMakeUp);
    EXPECT_EQ(signedDays(), (std::vector<int>{0, 1, 2, 3, 5}));
    EXPECT_EQ(fields().diamonds, 4);
    EXPECT_EQ(fwtest::childrenOf<ShopLayer>(calendar).size(), 1u);
    expectSaved();

    // The next month starts empty, though fewer than 30 days passed.
    openOn(2027, 1, 1);
    EXPECT_EQ(cycleStart(), 20270001);
    EXPECT_EQ(calendar->todayIndex, 0);
    EXPECT_EQ(signedDays(), std::vector<int>{});
    EXPECT_EQ(fields().signGiftTaken, (SaveList<kSignGiftBoxes>{}));
    EXPECT_EQ(fields().diamonds, 4);
    expectSaved();

    // The clock set back before the cycle keeps it: nothing signed is lost, nothing is signed
    // until the clock is back, and the calendar has nothing to show.
    signToday();
    openOn(2026, 12, 20);
    EXPECT_EQ(cycleStart(), 20270001);
    EXPECT_EQ(calendar->todayIndex, -1);
    EXPECT_EQ(signedDays(), std::vector<int>{0});
    EXPECT_FALSE(calendar->isVisible());
    calendar->signIn();
    calendar->speedSignIn();
    EXPECT_EQ(signedDays(), std::vector<int>{0});
    EXPECT_EQ(fields().diamonds, 14);
    openOn(2027, 1, 1);
    EXPECT_FALSE(calendar->isVisible()) << "the first day is signed already";
    openOn(2027, 1, 2);
    EXPECT_TRUE(calendar->isCanSign());
    expectSaved();
}

TEST_F(DailyAttendanceLayerTest, GiftBoxesGrantTheirRowsWithTheirPictures) {
    struct Case {
        const char* type;
        const char* value;
        const char* shown;  // the popup's picture
    };
    const Case cases[] = {
        {"2", "20", "Icon/scdj-zs5.png"},     {"2003", "3", "Icon/LevelItem_2.png"},
        {"1004", "3", "Icon/GameItem_3.png"}, {"3", "500", "tb-zzlb.png"},
        {"9999", "1", "tb-zzlb.png"},
    };
    GameManager* config = GameManager::getInstance();
    const CsvTable table = config->signGiftBoxTable;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        config->signGiftBoxTable[3] = {{"GiftType", c.type}, {"GiftValue", c.value}};
        playertest::setState([](ProgressState& s) {
            s = newPlayerState();
            std::fill(s.record.signInDays.begin(), s.record.signInDays.begin() + 28, 1);
            s.signCycleStart = 20261101;
        });
        Progress expected;
        expected.load(save->progress().state());
        expected.grant({{c.type, std::atoi(c.value)}});
        SaveFields expectedFields = expected.fields();
        expectedFields.signGiftTaken[3] = 1;

        openOn(2026, 12, 29);  // day 28, not signed yet
        click(kBox + 3);
        EXPECT_EQ(save->toRecord(), encodeSaveRecord(expectedFields));
        ASSERT_EQ(rewards().size(), 1u);
        EXPECT_EQ(rewardText(rewards()[0]), std::string("X") + c.value);
        auto* picture = dynamic_cast<fw::Sprite*>(
            rewards()[0]->rootNode->getChildByTag(tags::reward::kPicture));
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->getPictureName(), c.shown);
        click(kRewardYes);
        calendar->removeFromParent();
    }
    config->signGiftBoxTable = table;
}

}  // namespace

// A cycle runs to its month's end: the cells it reaches show their dates, the rest are covered,
// and the gift boxes needing more signed days than it has stand back, with a line saying so.
TEST_F(DailyAttendanceLayerTest, CellsShowTheirDatesAndWhatTheCycleCannotReachIsSaid) {
    struct Case {
        int month, day;
        int cycleDays;
        std::vector<std::string> dates;  // of the first and the last cell the cycle reaches
        std::vector<bool> boxesInReach;
        std::string note;
    };
    const Case cases[] = {
        {12,
         26,
         6,
         {"DEC 26", "DEC 31"},
         {true, false, false, false},
         "This cycle ends on DEC 31: the 7, 15 and 28 DAYS boxes are out of reach."},
        {11,
         1,
         30,
         {"NOV 1", "NOV 30"},
         {true, true, true, true},
         "This cycle ends on NOV 30; the greyed days are not in it."},
        {12, 1, 31, {"DEC 1", "DEC 31"}, {true, true, true, true}, ""},
        {12,
         10,
         22,
         {"DEC 10", "DEC 31"},
         {true, true, true, false},
         "This cycle ends on DEC 31: the 28 DAYS box is out of reach."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.month) + "/" + std::to_string(c.day));
        save->progress().load(newPlayerState());
        openOn(2026, c.month, c.day);
        fw::Node* root = calendar->rootNode;
        auto cell = [root](int d) { return root->getChildByTag(tags::signIn::kDayCell + d); };
        auto date = [&](int d) {
            return dynamic_cast<fw::ui::Text*>(cell(d)->getChildByTag(tags::signIn::kDayDate + d))
                ->getString();
        };
        auto covered = [&](int d) {
            return cell(d)->getChildByTag(tags::signIn::kDayOut + d)->isVisible();
        };
        EXPECT_EQ(date(0), c.dates[0]);
        EXPECT_EQ(date(c.cycleDays - 1), c.dates[1]);
        for (int d = 0; d < kSignDays; ++d) EXPECT_EQ(covered(d), d >= c.cycleDays) << d;
        if (c.cycleDays < kSignDays) {
            EXPECT_EQ(date(c.cycleDays), "");
        }
        for (int k = 0; k < kSignGiftBoxes; ++k)
            EXPECT_EQ(button(kBox + k)->getOpacity() == 255, c.boxesInReach[k]) << k;
        EXPECT_EQ(
            dynamic_cast<fw::ui::Text*>(root->getChildByTag(tags::signIn::kCycleNote))->getString(),
            c.note);
        calendar->removeFromParent();
    }
}

TEST_F(DailyAttendanceLayerTest, TheHintsUnderTheButtonsSayWhatEachDoesToday) {
    auto hint = [this](int tag) {
        return dynamic_cast<fw::ui::Text*>(calendar->rootNode->getChildByTag(tag))->getString();
    };
    openOn(2026, 12, 3);
    EXPECT_EQ(hint(tags::signIn::kSignHint), "+10 diamonds today");
    EXPECT_EQ(hint(tags::signIn::kMakeUpHint), "No missed day to make up");
    signToday();
    EXPECT_EQ(hint(tags::signIn::kSignHint), "Signed today: 10 more tomorrow!");
    calendar->removeFromParent();

    openOn(2026, 12, 6);  // the 4th and the 5th missed
    EXPECT_EQ(hint(tags::signIn::kSignHint), "+10 diamonds today");
    EXPECT_EQ(hint(tags::signIn::kMakeUpHint), "Missed a day? Hold 5 diamonds");
}
