/*
 * Plays the bonus stage of a running level: cheer-squad members stand on fixed spots, and bubbles
 * dropped on them score when they part again. Members are brought in and sent away through the
 * layer, or by real shots in the last test, while the tests step the physics world and compare
 * bodies, nodes, touch counts and score. The score table and save fields are altered in places to
 * reach the doubled score and the last table row.
 */
#include "StageFixture.h"

#include "anim/Armature.h"
#include "audio/AudioPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A member's tag is this plus its place, 1000 to 1003, on its node and so also when it is reached
// through its body.
constexpr int kFirstMemberTag = 1000;

class CheerSquadTest : public stagetest::StageFixture {
protected:
    void join() { layer->joinNextOuendan(); }

    void leave() {
        // The index is one past the last member present, and 0 for an empty squad, where there is
        // nobody to send away. A full squad reads 100 instead of 4, so 99 is passed on, and the
        // test below expects member 3 to leave for it.
        const int place = layer->getNowOuendanIndex();
        if (place != 0) layer->removeOuendanBody(place - 1);
    }

    // Member tags with a body in the world, and member nodes on the layer.
    std::vector<int> memberBodies() const {
        std::vector<int> tags;
        for (b2Body* body = layer->getWorld()->GetBodyList(); body; body = body->GetNext())
            if (fw::Node* node = nodeOf(body); node && node->getTag() >= kFirstMemberTag)
                tags.push_back(node->getTag());
        // The world's body list is not in joining order, so the tags are sorted before they are
        // compared.
        std::sort(tags.begin(), tags.end());
        return tags;
    }

    std::vector<int> memberNodes() const {
        std::vector<int> tags;
        for (fw::Node* child : layer->getChildren())
            if (child->getTag() >= kFirstMemberTag && child->getTag() < kFirstMemberTag + 4)
                tags.push_back(child->getTag());
        std::sort(tags.begin(), tags.end());
        return tags;
    }

    // A bubble dropped straight onto member 0 bounces on it, scoring each time it leaves.
    Bubble* dropOnFirstMember() {
        const fw::Vec2 place = config->addCoinPos.at(0);
        return drop(Color1, fw::Vec2(place.x, place.y + 150));
    }
};

TEST_F(CheerSquadTest, MembersJoinLowestPlaceFirstAndLeaveHighestFirst) {
    start();
    using Tags = std::vector<int>;
    // The fifth join finds the squad full and must change nothing.
    const Tags afterEachJoin[] = {{1000},
                                  {1000, 1001},
                                  {1000, 1001, 1002},
                                  {1000, 1001, 1002, 1003},
                                  {1000, 1001, 1002, 1003}};
    for (const Tags& expected : afterEachJoin) {
        join();
        // Bodies and nodes are compared after a step of the level, so both lists have to agree
        // once the change has gone through.
        advance();
        EXPECT_EQ(memberBodies(), expected);
        EXPECT_EQ(memberNodes(), expected);
    }
    EXPECT_EQ(layer->getNowOuendanIndex(), 100);
    for (int i = 0; i < 4; ++i) {
        fw::Node* member = layer->getChildByTag(kFirstMemberTag + i);
        EXPECT_EQ(member->getPosition(), config->addCoinPos.at(static_cast<size_t>(i)));
        EXPECT_EQ(bodyOf(member)->GetType(), b2_staticBody);
    }
    // The fifth leave meets an empty squad and must do nothing.
    const Tags afterEachLeave[] = {{1000, 1001, 1002}, {1000, 1001}, {1000}, {}, {}};
    for (const Tags& expected : afterEachLeave) {
        leave();
        advance();
        EXPECT_EQ(memberBodies(), expected);
        EXPECT_EQ(memberNodes(), expected);
    }
    EXPECT_EQ(layer->getSquadPresent(), (std::vector<bool>{false, false, false, false}));
}

TEST_F(CheerSquadTest, JoiningMemberCheersOnceAndTheCheerGoesWhenItEnds) {
    start();
    join();
    auto cheers = [this] {
        int count = 0;
        for (fw::Node* child : layer->getChildren())
            if (auto* armature = dynamic_cast<fw::Armature*>(child))
                count += armature->getArmatureName() == "yingyuantuan";
        return count;
    };
    EXPECT_EQ(cheers(), 1);
    auto* member = dynamic_cast<fw::Armature*>(layer->getChildByTag(kFirstMemberTag));
    ASSERT_NE(member, nullptr);
    EXPECT_EQ(member->getArmatureName(), "pollanu");
    EXPECT_TRUE(member->getAnimation()->isPlaying());
    // The cheer removes itself when its animation ends, so the wait is for the count to return to
    // 0, within 600 steps.
    EXPECT_TRUE(advanceUntil([&] { return cheers() == 0; }, 600));
}

TEST_F(CheerSquadTest, EverySeparationScoresWithTheNextTouchBonus) {
    const struct { bool doubled; } cases[] = {{false}, {true}};
    for (const auto& c : cases) {
        start();
        config->levelItemChosen[1] = c.doubled;
        join();
        // Drops the sounds recorded so far, so that the count at the end covers this bubble's hits
        // alone.
        fw::AudioPlayer::getInstance()->takeEffectsPlayed();
        Bubble* bubble = dropOnFirstMember();
        std::vector<int> gains;
        int last = score();
        ASSERT_TRUE(advanceUntil(
            [&] {
                // The condition runs again at each step, so every score change is noted as its own
                // gain, not just the total.
                if (score() != last) gains.push_back(score() - last);
                last = score();
                return bubble->getTouchCount() >= 2;
            },
            300));
        // Row 0 of the shipped table: base 50, bonuses 0, 10, ...
        const int factor = c.doubled ? 2 : 1;
        EXPECT_EQ(gains, (std::vector<int>{50 * factor, 60 * factor})) << c.doubled;
        int hits = 0;
        for (const std::string& played : fw::AudioPlayer::getInstance()->takeEffectsPlayed())
            hits += played.find("pengzhuang1.mp3") != std::string::npos;
        EXPECT_EQ(hits, 2);
    }
}

TEST_F(CheerSquadTest, MemberAtTheTablesLastRowScoresABaseOfTwoHundred) {
    const int lastRow = static_cast<int>(config->ouendanScoreTable.size()) - 1;
    // The 7 written here must be ignored in favour of 200, while the bonus list "3#4" still
    // counts: the first touch pays 200 + 3 = 203.
    config->ouendanScoreTable.back()["ouendanBaseScore"] = "7";
    config->ouendanScoreTable.back()["touchCountForAddScore"] = "3#4";
    // A saved level five past the table must score just like its last row.
    for (int level : {lastRow, lastRow + 5}) {
        playertest::setFields([level](SaveFields& f) { f.ouendanLevels = {level, 0, 0, 0}; });
        start();
        join();
        Bubble* bubble = dropOnFirstMember();
        const int before = score();
        ASSERT_TRUE(advanceUntil([&] { return bubble->getTouchCount() == 1; }, 300));
        EXPECT_EQ(score() - before, 203) << level;
    }
}

TEST_F(CheerSquadTest, MemberSentAwayUnderARestingBubbleStillPaysOut) {
    start();
    join();
    const fw::Vec2 place = config->addCoinPos.at(0);
    // Overlapping the member's top by a pixel: touching from the first step on.
    Bubble* bubble = drop(Color1, fw::Vec2(place.x, place.y + 59));
    advance();
    // Contact alone pays nothing; the touch is counted when the two separate.
    ASSERT_EQ(bubble->getTouchCount(), 0);
    const int before = score();
    // Taking the member's body away ends the contact, and that counts as a separation: base 50
    // plus the first bonus, 0.
    layer->removeOuendanBody(0);
    EXPECT_EQ(bubble->getTouchCount(), 1);
    EXPECT_EQ(score() - before, 50);
}

TEST_F(CheerSquadTest, WallsDividersAndTheFloorPayNothing) {
    start();
    join();
    // Thrown at the left wall, then it rolls along the floor over two dividers.
    Bubble* bubble = drop(Color1, fw::Vec2(60, 200));
    bodyOf(bubble)->SetLinearVelocity(b2Vec2(-5, 0));
    bubble->retain();  // read after it has landed and left the layer
    const int before = score();
    ASSERT_TRUE(advanceUntil([&] { return layer->getBasinLandings().size() == 1; }, 300));
    EXPECT_EQ(bubble->getTouchCount(), 0);
    bubble->release();
    // The whole gain must equal what the basin recorded for the landing, so the wall, the dividers
    // and the floor added nothing.
    EXPECT_EQ(score() - before, layer->getBasinLandings().back().second);
}

// Through real shots: a failed shot sends the last member away, a clearing one brings one in.
TEST_F(CheerSquadTest, FailedShotSendsTheLastMemberAwayAndAClearingShotBringsOneIn) {
    start();
    // Sets the loaded bubble's kind, aims and releases at one point, then waits until the shot is
    // over and touches are idle, so that the squad can be read and the next shot fired.
    auto fire = [this](BubbleType type, fw::Vec2 at) {
        layer->getShootBubble()->setType(type);
        touchDown(at.x, at.y);
        touchMove(at.x, at.y);
        touchUp(at.x, at.y);
        ASSERT_TRUE(advanceUntil(
            [this] { return !layer->getIsShooting() && layer->getTouchState() == kTouchIdle; },
            600));
    };
    join();
    join();
    // With members 0 and 1 present, the failed shot takes away member 1; the clearing shot after
    // it fills that same place again.
    fire(Color3, fw::Vec2(320, 700));
    EXPECT_EQ(memberBodies(), std::vector<int>{1000});
    fire(Color1, fw::Vec2(100, 700));
    EXPECT_EQ(memberBodies(), (std::vector<int>{1000, 1001}));
}

}  // namespace
