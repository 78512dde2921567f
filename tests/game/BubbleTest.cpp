/*
 * Checks how a bubble is made, named and decorated, with no board around it. The fixture fills two
 * shared registries, the sprite frames and the armatures, before each test; the tests then build
 * bubbles through the static factory and read back kind, flags, picture and child nodes. Two tests
 * empty one of those registries first, to show that a bubble still comes out without its picture
 * or its sparkle.
 */
#include "GameScene/Bubble.h"
#include "HeadlessTest.h"

#include "anim/Armature.h"
#include "scene/SpriteFrame.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class BubbleTest : public fwtest::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        fw::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(
            "GameScene/bubble/bubbles.plist");
        // Each name serves as folder and file stem alike, so "fuliqiu" gives
        // animation/fuliqiu/fuliqiu0.png. The sparkle tests need both registered, because an
        // unregistered sparkle is skipped.
        for (const char* name : {"fuliqiu", "xiaoqiujiacheng"}) {
            const std::string base = std::string("animation/") + name + "/" + name;
            fw::ArmatureRegistry::getInstance()->addArmatureFileInfo(
                base + "0.png", base + "0.plist", base + ".ExportJson");
        }
    }
    static int sparkles(const Bubble* bubble) {
        int count = 0;
        // Both sparkles sit under tag 1002, so this counts either kind; the comparison adds 0 or 1
        // per child.
        for (const fw::Node* child : bubble->getChildren()) count += child->getTag() == 1002;
        return count;
    }
};

TEST_F(BubbleTest, EachKindShowsItsFrameAndOnlyKindsOneToFifteenHaveOne) {
    // Kinds 12 to 15 don't follow the numbers in their frame names: 12 is bubble103, 13 is
    // bubble100. The values just outside the range, 0, 16 and -1, give an empty name.
    const std::pair<int, std::string> cases[] = {
        {0, ""},
        {1, "bubble1.png"},
        {5, "bubble5.png"},
        {10, "bubble10.png"},
        {11, "bubble11.png"},
        {12, "bubble103.png"},
        {13, "bubble100.png"},
        {14, "bubble102.png"},
        {15, "bubble101.png"},
        {16, ""},
        {-1, ""},
    };
    for (const auto& [type, frame] : cases) {
        EXPECT_EQ(Bubble::getStringByType(static_cast<BubbleType>(type)), frame) << type;
    }
    for (int type = 1; type <= 15; ++type) {
        Bubble* bubble = Bubble::createBubble(static_cast<BubbleType>(type));
        ASSERT_NE(bubble, nullptr);
        EXPECT_EQ(bubble->getPictureName(), Bubble::getStringByType(bubble->getType()));
        // A correct name is not enough; the loaded sheet must hold that frame too.
        EXPECT_NE(bubble->getSpriteFrame(), nullptr) << "sheet lacks the frame of kind " << type;
    }
}

TEST_F(BubbleTest, ANewBubbleStartsWithEveryFlagClear) {
    const Bubble* bubble = Bubble::createBubble(Color4);
    EXPECT_EQ(bubble->getType(), Color4);
    EXPECT_FALSE(bubble->getIsSame());
    EXPECT_FALSE(bubble->getIsPass());
    EXPECT_FALSE(bubble->getIsLoseLeft());
    EXPECT_FALSE(bubble->getIsMove());
    EXPECT_EQ(bubble->getTouchCount(), 0);
}

TEST_F(BubbleTest, AMissingFrameStillGivesABubble) {
    // SetUp has just filled the cache, so it has to be emptied here, before the bubble looks up
    // its frame.
    fw::SpriteFrameCache::getInstance()->removeAll();
    Bubble* bubble = Bubble::createBubble(Rocket);
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->getType(), Rocket);
}

TEST_F(BubbleTest, TheSquadTouchSparkleShowsOnceHoweverOftenTheBubbleTouches) {
    Bubble* bubble = Bubble::createBubble(Color2);
    bubble->playTouchEnoudanEffect();
    bubble->playTouchEnoudanEffect();
    ASSERT_EQ(sparkles(bubble), 1);
    const auto* sparkle = static_cast<const fw::Armature*>(bubble->getChildByTag(1002));
    EXPECT_EQ(sparkle->getArmatureName(), "xiaoqiujiacheng");
    EXPECT_EQ(sparkle->getPosition(), fw::Vec2(30, 30));
}

TEST_F(BubbleTest, TheLuckySparkleLoopsOnTheBubbleAndLeavesItsKind) {
    Bubble* bubble = Bubble::createBubble(Color3);
    bubble->changeBubbleToLucyBubble();
    EXPECT_EQ(bubble->getType(), Color3);
    ASSERT_EQ(sparkles(bubble), 1);
    auto* sparkle = static_cast<fw::Armature*>(bubble->getChildByTag(1002));
    EXPECT_EQ(sparkle->getArmatureName(), "fuliqiu");
    EXPECT_TRUE(sparkle->getAnimation()->isPlaying());
}

TEST_F(BubbleTest, AnUnregisteredSparkleIsSkippedWithoutACrash) {
    fw::ArmatureRegistry::getInstance()->removeAll();
    Bubble* bubble = Bubble::createBubble(Color1);
    bubble->changeBubbleToLucyBubble();
    bubble->playTouchEnoudanEffect();
    EXPECT_EQ(sparkles(bubble), 0);
}

}  // namespace
