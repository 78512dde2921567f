/*
 * Drives fw::Script with short command texts and checks what comes out: the error text, the status
 * of each step, and the input events, marks, application calls and files that result. The fixture
 * runs an empty scene with a touch listener that writes down the touches it gets, so a test can
 * parse a script, run it with runToEnd and compare the list. The script and the engine advance
 * separately: step() plays commands until a frame is due, and the test must then call advance()
 * itself for that frame to pass. Tests that call step() directly look at the state between frames.
 */
#include "HeadlessTest.h"

#include "input/EventDispatcher.h"
#include "input/KeyListener.h"
#include "input/Keys.h"
#include "input/Touch.h"
#include "input/TouchListener.h"
#include "platform/Application.h"
#include "platform/Script.h"
#include "scene/Engine.h"
#include "scene/Scene.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace {

using Status = fw::Script::Status;

// Every touch phase the screen receives, with its design point.
class ScriptTest : public fwtest::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        runScene(fw::Scene::create());
        auto* listener = fw::TouchListener::create();
        // Returning true accepts the touch; the tests count on its later moves and its end being
        // reported as well.
        listener->onTouchBegan = [this](fw::Touch* touch, fw::Event*) {
            record("began", touch);
            return true;
        };
        listener->onTouchMoved = [this](fw::Touch* touch, fw::Event*) { record("moved", touch); };
        listener->onTouchEnded = [this](fw::Touch* touch, fw::Event*) { record("ended", touch); };
        fw::EventDispatcher::getInstance()->addEventListenerWithFixedPriority(listener, 1);
    }
    void record(const char* phase, fw::Touch* touch) {
        // The casts cut off the fraction, so a move to 30.5 is recorded as 30. Expected strings
        // have to be written with whole numbers.
        touches.push_back(std::string(phase) + " " + std::to_string(int(touch->getLocation().x)) +
                          " " + std::to_string(int(touch->getLocation().y)));
    }
    // Steps the script, running a frame after each Running, until it stops; returns the
    // statuses seen.
    std::vector<Status> runToEnd(fw::Script& script) {
        // The last entry tells how the run stopped. The limit of 1000 steps keeps a script that
        // never finishes from hanging the test: the list then ends in Running and the comparison
        // fails.
        std::vector<Status> seen;
        for (int guard = 0; guard < 1000; ++guard) {
            seen.push_back(script.step());
            if (seen.back() != Status::Running) break;
            advance();
        }
        return seen;
    }
    // The box is returned so that a test can hide it, scale it or add children to it. Among
    // children of one parent a negative z puts it under the parent, as the click test uses.
    fw::Node* addBox(fw::Node* parent, int tag, fw::Vec2 position, int z = 0) {
        fw::Node* box = fw::Node::create();
        box->setContentSize(fw::Size(40, 20));
        box->setPosition(position);
        parent->addChild(box, z, tag);
        return box;
    }

    std::vector<std::string> touches;
};

TEST_F(ScriptTest, BadLinesAreRefusedWithTheirNumber) {
    const std::pair<std::string, std::string> cases[] = {
        {"wait 2\njump 3", "script:2: unknown command \"jump\""},
        {"# aim\n\ntap 10", "script:3: tap takes 2 argument(s)"},
        {"wait soon", "script:1: wait: \"soon\" is not a frame count"},
        {"wait -1", "script:1: wait: \"-1\" is not a frame count"},
        {"click 4.5", "script:1: click: \"4.5\" is not an integer tag"},
        {"down 1 2x", "script:1: down: \"2x\" is not a y from -1136 to 2272"},
        {"tap nan 5", "script:1: tap: \"nan\" is not an x from -640 to 1280"},
        {"move 5 inf", "script:1: move: \"inf\" is not a y from -1136 to 2272"},
        {"up -1e30 5", "script:1: up: \"-1e30\" is not an x from -640 to 1280"},
        {"tap 1281 5", "script:1: tap: \"1281\" is not an x from -640 to 1280"},
        {"click 99999999999", "script:1: click: \"99999999999\" is not an integer tag"},
        {"quit now", "script:1: quit takes 0 argument(s)"},
        {"wait 1\nclock 5", "script:2: clock must come before every other command"},
        {"clock -5", "script:1: clock: \"-5\" is not a time in seconds since 1970"},
        {"data 7b22", "script:1: data: \"7b22\" is not player data (JSON in hexadecimal digits)"},
        {"dump", "script:1: dump takes 1 argument(s)"},
        {"mark", "script:1: mark takes 1 argument(s)"},
        {"key PRESS LEFT", "script:1: key: \"PRESS\" is not DOWN or UP"},
        {"key DOWN LB", "script:1: key: \"LB\" is not a key's name (LEFT, SPACE, ENTER, …)"},
        {"pad UP SPACE",
         "script:1: pad: \"SPACE\" is not a pad button's name (A, B, X, Y, BACK, START, UP, "
         "DOWN, LEFT, RIGHT, LB, RB)"},
        {"stick 0 1.5", "script:1: stick: \"1.5\" is not a stick position from -1 to 1"},
        {"stick 0", "script:1: stick takes 2 argument(s)"},
    };
    for (const auto& [text, error] : cases) {
        // A new script for each case, so no error can be left over from the one before.
        fw::Script script;
        EXPECT_FALSE(script.parse(text, "")) << text;
        EXPECT_EQ(script.error(), error);
    }
}

// A recording starts with the clock and the player data; the host sets them up before launch.
TEST_F(ScriptTest, ARecordedStartIsReadButNotPlayed) {
    fw::Script script;
    ASSERT_TRUE(script.parse("# recorded\nclock 1798075134\ndata 7b2261223a317d\nwait 2\n", ""))
        << script.error();
    EXPECT_EQ(script.startClock(), 1798075134);
    EXPECT_EQ(script.startData(), R"({"a":1})");
    // The clock and data lines take no step of their own: the two Running results both come from
    // "wait 2". No frame is run here, which shows that a wait counts calls to step().
    EXPECT_EQ(script.step(), fw::Script::Status::Running);
    EXPECT_EQ(script.step(), fw::Script::Status::Running);
    EXPECT_EQ(script.step(), fw::Script::Status::Finished);
}

TEST_F(ScriptTest, WaitLetsThatManyFramesPass) {
    fw::Script script;
    ASSERT_TRUE(script.parse("# warm up\n\n  wait 3   # three frames\nwait 0\n", ""));
    auto start = fw::Engine::getInstance()->getTotalFrames();
    // "wait 3" gives three Running results; the fourth step passes over "wait 0" without a frame
    // and finishes. As runToEnd advances only after Running, the frame counter grows by exactly 3.
    EXPECT_EQ(runToEnd(script), (std::vector<Status>{Status::Running, Status::Running,
                                                     Status::Running, Status::Finished}));
    EXPECT_EQ(fw::Engine::getInstance()->getTotalFrames() - start, 3u);
}

TEST_F(ScriptTest, AMarkNamesThePartOfTheRunThatFollows) {
    fw::Script script;
    // The mark is read after each Running step, so it names the frame about to run. The first wait
    // comes before any mark and reads as empty, "idle" covers the two frames of "wait 2", and
    // "stage" the last one.
    ASSERT_TRUE(script.parse("wait 1\nmark idle\nwait 2\nmark stage\nwait 1", ""));
    std::vector<std::string> marks;
    while (script.step() == Status::Running) {
        marks.push_back(script.mark());
        advance();
    }
    EXPECT_EQ(marks, (std::vector<std::string>{"", "idle", "idle", "stage"}));
}

TEST_F(ScriptTest, TouchesArriveInDesignPoints) {
    fw::Script script;
    ASSERT_TRUE(script.parse("down 10 20\nmove 30.5 40\nup 31 41\ntap 320 568\nquit\nwait 5", ""));
    // A single frame passes for all the touch commands together. quit ends the run there;
    // otherwise "wait 5" would add more Running results.
    EXPECT_EQ(runToEnd(script), (std::vector<Status>{Status::Running, Status::Finished}));
    EXPECT_EQ(touches, (std::vector<std::string>{"began 10 20", "moved 30 40", "ended 31 41",
                                                 "began 320 568", "ended 320 568"}));
}

TEST_F(ScriptTest, KeysPadButtonsAndTheStickArriveAsHeldAndPressed) {
    std::vector<std::string> pressed;
    fw::KeyListener* listener = fw::KeyListener::create();
    listener->onKeyPressed = [&pressed](fw::Key key) {
        // The prefix is needed because a keyboard key and a pad button can share a name, as LEFT
        // does here.
        pressed.push_back(std::string(fw::isPadButton(key) ? "pad " : "key ") +
                          std::string(fw::keyName(key)));
        return true;
    };
    fw::EventDispatcher* dispatcher = fw::EventDispatcher::getInstance();
    dispatcher->addEventListenerWithFixedPriority(listener, 1);
    fw::Script script;
    ASSERT_TRUE(
        script.parse("key DOWN LEFT\npad DOWN LEFT\nstick 0.5 -1\nwait 1\nkey UP LEFT\n"
                     "key DOWN 4\npad UP RB\n",
                     ""))
        << script.error();
    // This step stops at "wait 1", while both LEFTs are still held and the stick is pushed. The
    // releases come only in the next step, so the held state has to be checked in between.
    ASSERT_EQ(script.step(), Status::Running);
    EXPECT_TRUE(dispatcher->isKeyDown(fw::Key::Left));
    EXPECT_TRUE(dispatcher->isKeyDown(fw::Key::PadLeft));
    EXPECT_EQ(dispatcher->getStick(), fw::Vec2(0.5f, -1));
    advance();
    EXPECT_EQ(script.step(), Status::Finished);
    EXPECT_FALSE(dispatcher->isKeyDown(fw::Key::Left));
    // Only presses are listed: "key UP LEFT" adds nothing, nor does letting go of RB, which was
    // never down.
    EXPECT_EQ(pressed, (std::vector<std::string>{"key LEFT", "pad LEFT", "key 4"}));
}

// One table names both ways: every key reads back from its name, among its own kind only.
TEST_F(ScriptTest, EveryKeyNameReadsBackAsItsKey) {
    // The loop goes through the enum by number, so a key added after PadRightShoulder would not be
    // covered until the bound is moved.
    for (int k = 0; k <= static_cast<int>(fw::Key::PadRightShoulder); ++k) {
        const auto key = static_cast<fw::Key>(k);
        EXPECT_EQ(fw::keyNamed(fw::keyName(key), fw::isPadButton(key)), key) << k;
    }
    // B is a pad button's name, so asking for a keyboard key of that name finds nothing.
    EXPECT_EQ(fw::keyNamed("B", false), std::nullopt);
}

TEST_F(ScriptTest, ClickTapsTheCentreOfTheTopMostVisibleNode) {
    fw::Node* scene = runningScene();
    addBox(scene, 7, {300, 300});  // drawn before the panel, so under it
    fw::Node* panel = addBox(scene, 1, {100, 100});
    addBox(panel, 7, {10, 10}, -1);  // drawn under its parent
    addBox(scene, 7, {500, 500})->setVisible(false);
    // The box inside is itself visible; only its parent is hidden, which must be enough to rule it
    // out.
    fw::Node* hiddenPanel = addBox(scene, 2, {0, 0});
    hiddenPanel->setVisible(false);
    addBox(hiddenPanel, 7, {50, 50});
    fw::Node* top = addBox(panel, 7, {200, 0});
    top->setScale(2);
    advance();

    // Five nodes carry tag 7. Two are hidden, by themselves or through their parent, and two are
    // drawn earlier, which leaves the last child of the panel.
    EXPECT_EQ(fw::Script::findVisibleByTag(scene, 7), top);
    fw::Script script;
    ASSERT_TRUE(script.parse("click 7", ""));
    runToEnd(script);
    // panel at (100, 100) + top at (200, 0), scaled 2 about its (0, 0) anchor: centre 40, 20.
    EXPECT_EQ(touches, (std::vector<std::string>{"began 340 120", "ended 340 120"}));
}

TEST_F(ScriptTest, ClickWithNoSuchNodeStopsTheRun) {
    // The node exists but is hidden, so the search must fail on visibility and not merely on the
    // tag.
    addBox(runningScene(), 42, {0, 0})->setVisible(false);
    fw::Script script;
    // The third argument replaces "script" as the name at the start of error messages.
    ASSERT_TRUE(script.parse("wait 1\nclick 42\ntap 1 1", "", "play.txt"));
    // The failure comes before "tap 1 1", which must not be played: the touch list stays empty.
    EXPECT_EQ(runToEnd(script), (std::vector<Status>{Status::Running, Status::Failed}));
    EXPECT_EQ(script.error(), "play.txt:2: no visible node with tag 42");
    EXPECT_TRUE(touches.empty());
}

TEST_F(ScriptTest, BackgroundAndForegroundReachTheApplication) {
    // The object is never handed to the script. Constructing it is enough for the calls to reach
    // it, so it must stay alive while the script steps.
    struct RecordingApp : fw::Application {
        bool applicationDidFinishLaunching() override { return true; }
        void applicationDidEnterBackground() override { events.push_back("background"); }
        void applicationWillEnterForeground() override { events.push_back("foreground"); }
        std::vector<std::string> events;
    } app;
    fw::Script script;
    ASSERT_TRUE(script.parse("background\nforeground\nbackground", ""));
    // All three commands play in one step, with no frame between them.
    EXPECT_EQ(script.step(), Status::Finished);
    EXPECT_EQ(app.events, (std::vector<std::string>{"background", "foreground", "background"}));
}

TEST_F(ScriptTest, OutputFilesLandBesideTheScript) {
    const std::string folder = dataDir();
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // load() reads it.
    std::ofstream(folder + "/play.txt") << "screenshot shot.png\ndump state.json\n";
    fw::Script script;
    ASSERT_TRUE(script.load(folder + "/play.txt"));
    EXPECT_EQ(runToEnd(script), (std::vector<Status>{Status::Running, Status::Finished}));

    std::ifstream png(folder + "/shot.png", std::ios::binary);
    // A PNG file starts with these eight bytes. If the file is missing, the string keeps its zeros
    // and the comparison fails.
    std::string signature(8, '\0');
    png.read(signature.data(), 8);
    EXPECT_EQ(signature, "\x89PNG\r\n\x1a\n");
    std::ifstream dump(folder + "/state.json");
    // With exceptions turned off, a missing or broken file gives a discarded value that contains
    // nothing, so the check fails instead of throwing.
    EXPECT_TRUE(nlohmann::json::parse(dump, nullptr, false).contains("tree"));

    fw::Script missing;
    EXPECT_FALSE(missing.load(folder + "/absent.txt"));
    // No line was read, so the message has the path but no line number.
    EXPECT_EQ(missing.error(), folder + "/absent.txt: cannot read the script");
}

}  // namespace
