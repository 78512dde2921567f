/*
 * Plays a small two-layer armature in a headless scene and checks its poses, its events and the
 * registry that supplies it. Tests register the sheets and description, create an armature, start
 * a movement and advance frame by frame, comparing sprites and recorded events with values worked
 * out from the keys. One advanced frame plays one animation frame, so lengths are exact. The
 * registry is a singleton that is filled before an armature is created by name.
 */
#include "HeadlessTest.h"

#include "anim/Armature.h"
#include "anim/ArmatureModel.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "storage/Files.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <utility>
#include <vector>

namespace {

using fw::Armature;
using fw::ArmatureRegistry;
using fw::MovementEventType;

// The probe armature: layer 0 "body" (turns and switches picture in "grow"; turns in the looping
// "spin"), layer 1 "ring" (moves from x 0 to 100 and fades in "grow"). "grow" lasts 10 frames,
// "spin" 6 frames with a default blend of 3.
constexpr int kGrow = 0;
// An index is what playWithIndex takes; the probe has just these two movements, so 2 is the first
// index out of range.
constexpr int kSpin = 1;
constexpr int kGrowFrames = 10;
constexpr int kSpinFrames = 6;

using Events = std::vector<std::pair<MovementEventType, std::string>>;

// Gives each test a running scene, without which the armature's animation would not step, and an
// event list that the probe's callback fills.
class ArmatureTest : public fwtest::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // Must come before any registration, because the tests name their files relative to this
        // folder.
        fw::Files::getInstance()->addSearchPath(DORVANTEEL_TEST_DATA, true);
        scene_ = fw::Scene::create();
        runScene(scene_);
    }
    // Both calls give the same description but different sheets, and the probe needs both: the
    // picture it switches to in "grow" lies in the second. Tests that add several probes register
    // the files again, so a repeat has to be accepted.
    static void registerProbe() {
        auto* registry = ArmatureRegistry::getInstance();
        registry->addArmatureFileInfo("anim/probe0.png", "anim/probe0.plist",
                                      "anim/probe.ExportJson");
        registry->addArmatureFileInfo("anim/probe1.png", "anim/probe1.plist",
                                      "anim/probe.ExportJson");
    }
    // A probe on the running scene whose events are recorded in `events_`.
    Armature* addProbe() {
        registerProbe();
        Armature* armature = Armature::create("probe");
        // The function returns a value, so the ASSERT form, which returns nothing, cannot be used
        // here.
        EXPECT_NE(armature, nullptr);
        // Set before the caller plays anything, so the Start event is recorded too.
        armature->getAnimation()->setMovementEventCallFunc(
            [this](Armature*, MovementEventType type, const std::string& movement) {
                events_.emplace_back(type, movement);
            });
        scene_->addChild(armature);
        return armature;
    }
    // Layer sprites keep the order of the layers in the description, so body is 0 and ring is 1.
    static fw::Sprite* body(Armature* armature) { return armature->getLayerSprites()[0]; }
    static fw::Sprite* ring(Armature* armature) { return armature->getLayerSprites()[1]; }

    fw::Scene* scene_ = nullptr;
    Events events_;
};

TEST_F(ArmatureTest, CreatedArmatureIsNamedAndShowsItsLayersAtRest) {
    Armature* armature = addProbe();
    EXPECT_EQ(armature->getName(), "probe");
    EXPECT_EQ(armature->getArmatureName(), "probe");
    ASSERT_EQ(armature->getLayerSprites().size(), 2u);
    ASSERT_EQ(armature->getChildrenCount(), 2u);
    EXPECT_EQ(armature->getChildren()[0], body(armature));
    EXPECT_EQ(body(armature)->getPictureName(), "probe_body.png");
    EXPECT_EQ(ring(armature)->getPictureName(), "probe_ring.png");
    // The rest position comes from the layer itself; it shows until a movement poses the ring,
    // whose first "grow" key puts x at 0.
    EXPECT_EQ(ring(armature)->getPosition(), fw::Vec2(20, 4));
    EXPECT_EQ(armature->getAnimation()->getMovementCount(), 2);
    EXPECT_FALSE(armature->getAnimation()->isPlaying());
}

TEST_F(ArmatureTest, PlayingOnceCompletesAfterExactlyTheMovementsFramesAndHoldsTheLastPose) {
    Armature* armature = addProbe();
    armature->getAnimation()->playWithIndex(kGrow, 0, 0);
    // Start is sent from inside playWithIndex, before any frame has run.
    EXPECT_EQ(events_, (Events{{MovementEventType::Start, "grow"}}));
    // After 9 of the 10 frames only Start has come; the next frame brings Complete, not the one
    // after it.
    advance(kGrowFrames - 1);
    EXPECT_EQ(events_.size(), 1u);
    EXPECT_TRUE(armature->getAnimation()->isPlaying());
    advance(1);
    EXPECT_EQ(events_.back(), std::make_pair(MovementEventType::Complete, std::string("grow")));
    EXPECT_FALSE(armature->getAnimation()->isPlaying());
    EXPECT_TRUE(armature->getAnimation()->isComplete());
    // Long after the end there must be no second Complete and no jump back to the rest pose: the
    // ring keeps x 100, scale 2 and opacity 55 from its last key.
    advance(30);
    EXPECT_EQ(events_.size(), 2u);
    EXPECT_FLOAT_EQ(ring(armature)->getPositionX(), 100);
    EXPECT_FLOAT_EQ(ring(armature)->getScaleX(), 2);
    EXPECT_EQ(ring(armature)->getOpacity(), 55);
}

TEST_F(ArmatureTest, KeysInterpolateLinearlyCarryOmittedValuesAndSwitchPictures) {
    Armature* armature = addProbe();
    armature->getAnimation()->playWithIndex(kGrow, 0, 0);
    // Without a blend the first key is applied at once, so x leaves its rest value of 20 before a
    // frame runs.
    EXPECT_FLOAT_EQ(ring(armature)->getPositionX(), 0);
    advance(4);
    // Frame 4 of 10 is four tenths of the way: x is 40 of 100, and scaleX going from 1 to 2 is
    // 1.4.
    EXPECT_FLOAT_EQ(ring(armature)->getPositionX(), 40);
    EXPECT_FLOAT_EQ(ring(armature)->getScaleX(), 1.4f);
    // The last key leaves y and scaleY out: they keep the first key's values.
    EXPECT_FLOAT_EQ(ring(armature)->getPositionY(), 0);
    EXPECT_FLOAT_EQ(ring(armature)->getScaleY(), 1);
    // The body turns to 90 by its key at frame 5, so four fifths of that is 72.
    EXPECT_FLOAT_EQ(body(armature)->getRotation(), 72);
    // Pictures do not blend: the old one stays through frame 4 and changes on the key's own frame.
    EXPECT_EQ(body(armature)->getPictureName(), "probe_body.png");
    advance(1);
    // The picture of the frame-5 key comes from the second sheet registered with the armature.
    EXPECT_EQ(body(armature)->getPictureName(), "probe_flash.png");
    EXPECT_NE(body(armature)->getSpriteFrame(), nullptr);
    advance(5);
    // No later key turns the body further, so the value of frame 5 holds to the end of the
    // movement.
    EXPECT_FLOAT_EQ(body(armature)->getRotation(), 90);
}

// A loop argument of -1 follows the movement's own flag, which is off for "grow" and on for
// "spin"; 0 plays once and 1 loops, whatever the flag says.
TEST_F(ArmatureTest, LoopArgumentChoosesBetweenTheMovementsFlagOnceAndLoop) {
    struct Case {
        int movement, loop, frames;
        bool loops;
    };
    for (const Case& c : {Case{kGrow, -1, kGrowFrames, false}, Case{kSpin, -1, kSpinFrames, true},
                          Case{kSpin, 0, kSpinFrames, false}, Case{kGrow, 1, kGrowFrames, true}}) {
        SCOPED_TRACE(testing::Message() << "movement " << c.movement << " loop " << c.loop);
        // The event list is shared by the cases, so it is emptied here, and each probe is removed
        // at the end so that it adds nothing to the next case.
        events_.clear();
        Armature* armature = addProbe();
        armature->getAnimation()->playWithIndex(c.movement, 0, c.loop);
        // Three lengths tell the modes apart: a loop reports LoopComplete three times, while a
        // single play reports Complete once and then stays silent.
        advance(3 * c.frames);
        Events expected{{MovementEventType::Start, events_.front().second}};
        for (int round = 0; round < (c.loops ? 3 : 1); ++round) {
            expected.emplace_back(
                c.loops ? MovementEventType::LoopComplete : MovementEventType::Complete,
                events_.front().second);
        }
        EXPECT_EQ(events_, expected);
        EXPECT_EQ(armature->getAnimation()->isPlaying(), c.loops);
        armature->removeFromParent();
    }
}

TEST_F(ArmatureTest, BlendMovesFromTheCurrentPoseToTheFirstKeyBeforeTheMovementRuns) {
    struct Case {
        int durationTo, blendFrames;
    };
    // -1 takes the movement's own blend (3 frames for "spin").
    for (const Case& c : {Case{4, 4}, Case{-1, 3}}) {
        SCOPED_TRACE(testing::Message() << "durationTo " << c.durationTo);
        events_.clear();
        Armature* armature = addProbe();
        // Puts the body 40 units from the first key's x of 10, so that the blend has a distance to
        // cover.
        body(armature)->setPosition(-30, 0);
        armature->getAnimation()->playWithIndex(kSpin, c.durationTo, 0);
        EXPECT_FLOAT_EQ(body(armature)->getPositionX(), -30);
        advance(1);
        // One blend frame covers an equal share of the 40 units: with 4 frames x becomes -20, with
        // 3 about -16.67.
        EXPECT_FLOAT_EQ(body(armature)->getPositionX(), -30 + 40.0f / c.blendFrames);
        advance(c.blendFrames - 1);
        EXPECT_FLOAT_EQ(body(armature)->getPositionX(), 10);
        // The blend ends exactly on the first key, with no turn yet, so its frames are not taken
        // from the movement's.
        EXPECT_FLOAT_EQ(body(armature)->getRotation(), 0);
        // The movement still has its full 6 frames after the blend, so with a blend of 4 Complete
        // comes on frame 10.
        advance(kSpinFrames - 1);
        EXPECT_EQ(events_.size(), 1u);
        advance(1);
        EXPECT_EQ(events_.back().first, MovementEventType::Complete);
        armature->removeFromParent();
    }
}

TEST_F(ArmatureTest, CallbackMayRemoveTheArmatureOrStartAnotherMovement) {
    registerProbe();
    // Held by the scene alone once the pool drained: removal inside the callback drops it.
    Armature* removed = Armature::create("probe");
    Armature* chained = Armature::create("probe");
    for (Armature* armature : {removed, chained}) {
        scene_->addChild(armature);
        armature->getAnimation()->playWithIndex(kGrow, 0, 0);
    }
    // Drains the pool, and also takes one frame of "grow"; the callbacks are set afterwards, so
    // its Start event is not recorded.
    advance(1);
    removed->getAnimation()->setMovementEventCallFunc(
        [](Armature* armature, MovementEventType type, const std::string&) {
            if (type == MovementEventType::Complete) armature->removeFromParent();
        });
    Events chainedEvents;
    chained->getAnimation()->setMovementEventCallFunc(
        [&](Armature* armature, MovementEventType type, const std::string& movement) {
            chainedEvents.emplace_back(type, movement);
            if (type == MovementEventType::Complete) {
                // Starting a movement inside Complete must survive the end of the old one: the
                // animation may not mark itself finished after the callback returns.
                armature->getAnimation()->playWithIndex(kSpin, 0, 1);
            }
        });
    // Nine frames finish "grow" and the tenth already belongs to "spin". The 6 frames further down
    // bring "spin" to 7, enough for one loop of 6 but not for two.
    advance(kGrowFrames);
    EXPECT_EQ(scene_->getChildrenCount(), 1u);
    EXPECT_EQ(scene_->getChildren()[0], chained);
    advance(kSpinFrames);
    EXPECT_EQ(chainedEvents, (Events{{MovementEventType::Complete, "grow"},
                                     {MovementEventType::Start, "spin"},
                                     {MovementEventType::LoopComplete, "spin"}}));
}

TEST_F(ArmatureTest, StopHaltsWithoutAnEventAndPlayByNameFindsTheMovement) {
    Armature* armature = addProbe();
    armature->getAnimation()->play("grow", 0, 0);
    advance(3);
    armature->getAnimation()->stop();
    advance(kGrowFrames);
    EXPECT_EQ(events_, (Events{{MovementEventType::Start, "grow"}}));
    EXPECT_FALSE(armature->getAnimation()->isPlaying());
    // The pose stays where stop caught it, three frames in at 10 units a frame.
    EXPECT_FLOAT_EQ(ring(armature)->getPositionX(), 30);
}

TEST_F(ArmatureTest, PausedArmatureHoldsItsFrameUntilResumed) {
    Armature* armature = addProbe();
    armature->getAnimation()->playWithIndex(kGrow, 0, 0);
    advance(2);
    armature->getAnimation()->pause();
    advance(20);
    // Twenty paused frames would have been enough to finish the movement, yet x stays at the 20 of
    // frame 2.
    EXPECT_FLOAT_EQ(ring(armature)->getPositionX(), 20);
    armature->getAnimation()->resume();
    // Only the 8 frames left before the pause are needed, so resuming neither restarts the
    // movement nor skips ahead.
    advance(kGrowFrames - 2);
    EXPECT_EQ(events_.back().first, MovementEventType::Complete);
}

TEST_F(ArmatureTest, UnknownNamesAndIndexesLogAndChangeNothing) {
    Armature* armature = addProbe();
    EXPECT_EQ(Armature::create("nobody"), nullptr);
    EXPECT_EQ(countLogLines("nobody"), 1);
    armature->getAnimation()->playWithIndex(2);
    armature->getAnimation()->playWithIndex(-1);
    armature->getAnimation()->play("dance");
    // One line for each refused call: the index past the end, the negative index and the unknown
    // name.
    EXPECT_EQ(countLogLines("has no movement"), 3);
    advance(5);
    EXPECT_TRUE(events_.empty());
    EXPECT_FALSE(armature->getAnimation()->isPlaying());
}

// Numbers no animation holds (1e20 cast to a frame count is undefined) are cut, one line each.
TEST_F(ArmatureTest, NumbersBeyondAnyAnimationAreCut) {
    // Values are cut while the description is read, so the model never holds one outside its
    // range; negative opacity and blend become 0.
    auto model = fw::ArmatureModel::fromJson(nlohmann::json::parse(R"({"name": "wild",
        "layers": [{"name": "a", "frame": "a.png", "x": 1e20, "opacity": -1e20}],
        "movements": [{"name": "m", "duration": 1e20, "blend": -1e20,
                       "tracks": [{"layer": "a", "keys": [{"frame": 1e30, "scaleX": 1e30}]}]}]})"));
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->layers[0].rest.x, 100000);
    EXPECT_EQ(model->layers[0].rest.opacity, 0);
    EXPECT_EQ(model->movements[0].duration, 1000000);
    EXPECT_EQ(model->movements[0].blend, 0);
    EXPECT_EQ(model->movements[0].tracks[0][0].pose.scaleX, 1000000);
    // One line for each cut number: x, opacity, duration, blend, and the key's frame and scaleX.
    // The key's frame is checked through this count alone.
    EXPECT_EQ(countLogLines("armature wild: "), 6);
}

TEST_F(ArmatureTest, RegistrationWithAMissingFileLogsOnceAndRegistersNothing) {
    struct Case {
        const char *image, *plist, *config;
    };
    auto* registry = ArmatureRegistry::getInstance();
    for (const Case& c : {Case{"anim/none.png", "anim/probe0.plist", "anim/probe.ExportJson"},
                          Case{"anim/probe0.png", "anim/none.plist", "anim/probe.ExportJson"},
                          Case{"anim/probe0.png", "anim/probe0.plist", "anim/none.ExportJson"},
                          Case{"", "", "anim/none.ExportJson"}}) {
        SCOPED_TRACE(c.image + std::string(" ") + c.plist + " " + c.config);
        size_t linesBefore = logLines().size();
        // An empty image name marks the case for the overload that takes only a description.
        if (*c.image) {
            registry->addArmatureFileInfo(c.image, c.plist, c.config);
        } else {
            registry->addArmatureFileInfo(c.config);
        }
        // Exactly one line, even though a registration reads several files; it must name the
        // missing one.
        ASSERT_EQ(logLines().size(), linesBefore + 1);
        EXPECT_NE(logLines().back().find("none."), std::string::npos);
        EXPECT_FALSE(registry->hasArmature("probe"));
        // Also drops the registration left waiting for its files. The missing-file line comes only
        // when the waiting list was empty, so without this the next case would log nothing.
        registry->removeAll();
    }
}

// A registration whose files come later (a second download) takes effect once they are there.
TEST_F(ArmatureTest, RegistrationMissingItsFilesTakesEffectWhenTheyArrive) {
    auto* registry = ArmatureRegistry::getInstance();
    fw::Files::getInstance()->addSearchPath(dataDir(), true);
    // This file never arrives. Being first in the list, it shows that a registration that cannot
    // finish does not block the one behind it.
    registry->addArmatureFileInfo("late/never.ExportJson");
    registry->addArmatureFileInfo("late/probe0.png", "late/probe0.plist", "late/probe.ExportJson");
    // A try while nothing has arrived must keep both registrations waiting, not drop them.
    registry->addArrivedFiles();
    EXPECT_FALSE(registry->hasArmature("probe"));
    EXPECT_EQ(registry->waitingForFiles(), 2u);
    std::filesystem::create_directory(dataDir() + "/late");
    for (const char* file : {"probe0.png", "probe0.plist", "probe.ExportJson"}) {
        std::filesystem::copy_file(std::string(DORVANTEEL_TEST_DATA) + "/anim/" + file,
                                   dataDir() + "/late/" + file);
    }
    // One at a time: the one still missing its file goes behind the other.
    registry->addArrivedFiles(1);
    // This try went to the file that never comes, so the probe is still unregistered although its
    // files are now there.
    EXPECT_FALSE(registry->hasArmature("probe"));
    registry->addArrivedFiles(1);
    ASSERT_TRUE(registry->hasArmature("probe"));
    // The finished registration has left the list; only the hopeless one remains.
    EXPECT_EQ(registry->waitingForFiles(), 1u);
    Armature* probe = Armature::create("probe");
    ASSERT_NE(probe, nullptr);
    EXPECT_NE(probe->getLayerSprites()[0]->getSpriteFrame(), nullptr);
    // One line when the first registration starts waiting, and again when a try finds the
    // list empty before one goes back on it: not a line each.
    EXPECT_EQ(countLogLines("animation file missing"), 2);
    registry->removeAll();
}

TEST_F(ArmatureTest, OneFileRegistrationReadsADescriptionOverSheetsLoadedBefore) {
    registerProbe();
    // The description brings no sheet of its own: its picture is found only because registerProbe
    // loaded the sheets first.
    ArmatureRegistry::getInstance()->addArmatureFileInfo("anim/lonely.ExportJson");
    ASSERT_TRUE(ArmatureRegistry::getInstance()->hasArmature("lonely"));
    Armature* lonely = Armature::create("lonely");
    ASSERT_NE(lonely, nullptr);
    EXPECT_NE(lonely->getLayerSprites()[0]->getSpriteFrame(), nullptr);
    EXPECT_EQ((*ArmatureRegistry::getInstance()->getArmatureData("lonely"))["layers"].size(), 1u);
}

TEST_F(ArmatureTest, DescribeNamesTheArmatureAndItsMovement) {
    Armature* armature = addProbe();
    // No frame has to run before describe: the movement's name and the playing state are set by
    // the call itself.
    armature->getAnimation()->playWithIndex(kSpin);
    nlohmann::json out = nlohmann::json::object();
    armature->describe(out);
    EXPECT_EQ(out["picture"], "probe");
    EXPECT_EQ(out["movement"], "spin");
    EXPECT_EQ(out["playing"], true);
}

}  // namespace
