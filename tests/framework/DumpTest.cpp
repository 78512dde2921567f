/*
 * Checks the JSON snapshot that fw::Dump::capture() builds, by putting the engine, scene tree,
 * key-value store and audio player into a known state and comparing the result with literal
 * values. These objects are process-wide, so the fixture quiets the audio player before a test and
 * takes the test's own sections out afterwards. The scene tests start a scene, advance some
 * frames, then capture and read the "tree" entry. A capture is more than a read: it takes the list
 * of effects played so far, so the number and order of captures in a test matter.
 */
#include "HeadlessTest.h"

#include "audio/AudioPlayer.h"
#include "input/EventDispatcher.h"
#include "input/TouchListener.h"
#include "platform/Dump.h"
#include "scene/Engine.h"
#include "scene/Scene.h"
#include "storage/KeyValueStore.h"
#include "ui/Button.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

namespace {

class DumpTest : public fwtest::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        audio->stopBackgroundMusic();
        // Called for its side effect: taking the list empties it, so a capture reports just the
        // effects this test plays.
        audio->takeEffectsPlayed();
    }
    void TearDown() override {
        // The "level" section holds a reference to a local of its test. Left registered, it would
        // make a later capture read a variable that is gone. This also runs after tests that added
        // no section, so removing an unknown name has to be harmless.
        fw::Dump::removeSection("level");
        fw::Dump::removeSection("save");
        HeadlessTest::TearDown();
    }
    fw::AudioPlayer* audio = fw::AudioPlayer::getInstance();
};

TEST_F(DumpTest, CaptureShowsFrameSceneStoreAndAudio) {
    runScene(fw::Scene::create());
    advance(2);
    fw::KeyValueStore::getInstance()->setIntegerForKey("isBaseSignDay", 7);
    fw::KeyValueStore::getInstance()->setStringForKey("LocalData", "0#1");
    audio->playBackgroundMusic("music/music/dating.mp3", true);
    audio->playEffect("music/effect/anniu.mp3");
    audio->playEffect("music/effect/Go.mp3");

    nlohmann::json dump = fw::Dump::capture();
    EXPECT_EQ(dump["frame"], fw::Engine::getInstance()->getLogicSteps());
    EXPECT_EQ(dump["scene"], runningScene()->getClassName());
    // The whole object is compared, so the store must be empty when the test starts; one extra key
    // would fail it.
    EXPECT_EQ(dump["kv"], (nlohmann::json{{"isBaseSignDay", 7}, {"LocalData", "0#1"}}));
    EXPECT_EQ(dump["audio"], (nlohmann::json{
                                 {"music", "music/music/dating.mp3"},
                                 {"musicPlaying", true},
                                 {"effects", {"music/effect/anniu.mp3", "music/effect/Go.mp3"}},
                             }));

    audio->pauseBackgroundMusic();
    // The capture above already took both effects, so this one must show an empty array.
    nlohmann::json next = fw::Dump::capture();
    EXPECT_EQ(next["audio"]["effects"], nlohmann::json::array());
    EXPECT_EQ(next["audio"]["musicPlaying"], false);
    audio->stopBackgroundMusic();
    EXPECT_TRUE(fw::Dump::capture()["audio"]["music"].is_null());
}

TEST_F(DumpTest, TreeGivesWorldPositionsOfAnchorPoints) {
    runScene(fw::Scene::create());
    fw::Node* panel = fw::Node::create();
    panel->setPosition(100, 200);
    panel->setScale(2);
    runningScene()->addChild(panel, 3, 9);
    fw::Node* badge = fw::Node::create();
    badge->setContentSize(fw::Size(10, 20));
    badge->setAnchorPoint(fw::Vec2(0.5f, 0.5f));
    badge->setPosition(10, 5);
    badge->setName("badge");
    badge->setVisible(false);
    panel->addChild(badge, -1, 4);
    advance();

    nlohmann::json tree = fw::Dump::capture()["tree"];
    ASSERT_EQ(tree["children"].size(), 1u);
    const nlohmann::json& panelJson = tree["children"][0];
    EXPECT_EQ(panelJson["tag"], 9);
    EXPECT_EQ(panelJson["z"], 3);
    EXPECT_EQ(panelJson["x"], 100);
    EXPECT_EQ(panelJson["y"], 200);
    // The hidden badge is still listed: being invisible is reported by a flag and does not drop
    // the node.
    ASSERT_EQ(panelJson["children"].size(), 1u);
    const nlohmann::json& badgeJson = panelJson["children"][0];
    EXPECT_EQ(badgeJson["name"], "badge");
    EXPECT_EQ(badgeJson["tag"], 4);
    EXPECT_EQ(badgeJson["z"], -1);
    EXPECT_EQ(badgeJson["visible"], false);
    // World x is 100 + 2 * 10 = 120 and y is 200 + 2 * 5 = 210. The size and the centred anchor
    // shift neither value, because the anchor point itself is reported; the badge's own origin
    // corner would lie at 110, 190.
    EXPECT_EQ(badgeJson["x"], 120);  // the badge's own position, scaled by the panel
    EXPECT_EQ(badgeJson["y"], 210);
    EXPECT_EQ(badgeJson["class"], badge->getClassName());
    EXPECT_EQ(badgeJson["children"], nlohmann::json::array());
}

// A node takes touches through a live listener of its own; a widget by its touch flag.
TEST_F(DumpTest, TreeTellsWhichNodesTakeTouches) {
    runScene(fw::Scene::create());
    auto add = [this](fw::Node* node, int tag) {
        runningScene()->addChild(node, 0, tag);
        return node;
    };
    add(fw::Node::create(), 1);
    auto* dispatcher = fw::EventDispatcher::getInstance();
    auto listen = [dispatcher](fw::Node* node, bool enabled) {
        fw::TouchListener* listener = fw::TouchListener::create();
        listener->onTouchBegan = [](fw::Touch*, fw::Event*) { return false; };
        listener->setEnabled(enabled);
        dispatcher->addEventListenerWithSceneGraphPriority(listener, node);
    };
    listen(add(fw::Node::create(), 2), true);
    listen(add(fw::Node::create(), 3), false);
    // The test adds no listener to this button: it takes touches as created, until
    // setTouchEnabled(false) as on the next one.
    add(fw::ui::Button::create("Image/Popup/btn_close.png"), 4);
    fw::ui::Button* off = fw::ui::Button::create("Image/Popup/btn_close.png");
    off->setTouchEnabled(false);
    add(off, 5);
    advance();

    // The loop below walks references into this object, so it needs a named owner that lives as
    // long as the loop.
    const nlohmann::json dump = fw::Dump::capture();
    std::map<int, bool> touchable;
    for (const nlohmann::json& child : dump["tree"]["children"])
        touchable[child["tag"].get<int>()] = child["touchable"].get<bool>();
    EXPECT_EQ(touchable,
              (std::map<int, bool>{{1, false}, {2, true}, {3, false}, {4, true}, {5, false}}));
}

TEST_F(DumpTest, GameSectionsAppearUnlessTheyAreNull) {
    int level = 3;
    // The callback runs at each capture, not at registration, so raising level to 4 shows up in
    // the next capture without adding the section again.
    fw::Dump::addSection("level", [&level] { return nlohmann::json{{"level", level}}; });
    // A default-constructed json is null, and that leaves out the whole "save" key.
    fw::Dump::addSection("save", [] { return nlohmann::json(); });
    EXPECT_EQ(fw::Dump::capture()["level"], (nlohmann::json{{"level", 3}}));
    level = 4;
    nlohmann::json dump = fw::Dump::capture();
    EXPECT_EQ(dump["level"]["level"], 4);
    EXPECT_FALSE(dump.contains("save"));
    fw::Dump::removeSection("level");
    EXPECT_FALSE(fw::Dump::capture().contains("level"));
}

TEST_F(DumpTest, WrittenFileParsesBackToTheCapture) {
    runScene(fw::Scene::create());
    const std::string path = dataDir() + "/state.json";
    ASSERT_TRUE(fw::Dump::writeFile(path));
    std::ifstream in(path);
    nlohmann::json written = nlohmann::json::parse(in);
    written.erase("audio");  // effects are taken by each capture
    // No frame runs between writing the file and this capture, so the frame count and the tree
    // must match exactly.
    nlohmann::json again = fw::Dump::capture();
    again.erase("audio");
    EXPECT_EQ(written, again);
    EXPECT_FALSE(fw::Dump::writeFile("/nonexistent-folder/state.json"));
}

}  // namespace
