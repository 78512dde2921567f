// Whole levels played by the desktop host from a script, in a process of its own so that the
// random draws replay exactly: the run must end on the right popup with the save record the
// result asks for, and nothing else changed, whether it was played by touch, keys or a pad.
#include "Data/GameManager.h"
#include "Data/SaveRecord.h"
#include "GameScene/GameWinLayer.h"
#include "HeadlessTest.h"
#include "HostRun.h"
#include "KeyScripts.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct ScriptedRun {
    nlohmann::json state;  // the dump the script ends with
    SaveFields saved;
    std::vector<std::string> popups;  // the level scene's popups, bottom to top
};

class ScriptedLevelRunTest : public fwtest::HeadlessTest {
protected:
    static std::string levelScript(const std::string& name) {
        return fwtest::readText(fs::path(DORVANTEEL_TEST_DATA) / "level" / name);
    }

    // Plays the script (saved as NAME.txt) on a store folder of its own (NAME-store).
    ScriptedRun play(const std::string& script, const std::string& name = "play",
                     const std::string& options = "") {
        const fs::path folder = dataDir();
        const fwtest::HostRun host = fwtest::playOnHost(
            script, folder / (name + ".txt"), folder / (name + "-store"), "--level 0" + options);
        ScriptedRun run;
        EXPECT_EQ(host.status, 0) << host.command;
        std::ifstream dump(folder / "end.json");
        run.state = nlohmann::json::parse(dump, nullptr, false);
        if (run.state.is_discarded()) {
            ADD_FAILURE() << "no dump at the end of " << name;
            return run;
        }
        run.saved = decodeSaveRecord(run.state["kv"].value("LocalData", "")).fields;
        for (const auto& child : run.state["tree"]["children"]) {
            const std::string name = child["class"];
            if (name == "GameWinLayer" || name == "GameOverLayer" || name == "GiftLayer" ||
                name == "RewardItemLayer")
                run.popups.push_back(name);
        }
        return run;
    }

    void SetUp() override {
        HeadlessTest::SetUp();
        if (!fs::exists(fwtest::builtHost()))
            GTEST_SKIP() << "the host " << fwtest::builtHost() << " is not built";
    }
};

// As the bot aimed it with touches, and with the same shots aimed by keys only and by a
// gamepad only (on the key test's level, fwtest::keyTestLevel).
TEST_F(ScriptedLevelRunTest, WinningLevelZeroSavesStarsBestScoreCoinsAndTheNextLevel) {
    const std::string keyTest = fwtest::readText(fwtest::keyTestLevel() / "win-level0.txt");
    const std::string onKeyTestLevel = " --res-dir '" + fwtest::keyTestLevel().string() + "'";
    const std::tuple<std::string, std::string, std::string> scripts[] = {
        {"touches", levelScript("win-level0.txt"), ""},
        {"keys", fwtest::keyScriptFor(keyTest, fwtest::KeyDevice::Keyboard), onKeyTestLevel},
        {"pad", fwtest::keyScriptFor(keyTest, fwtest::KeyDevice::Gamepad), onKeyTestLevel},
    };
    for (const auto& [input, script, options] : scripts) {
        SCOPED_TRACE(input);
        const ScriptedRun run = play(script, input, options);
        EXPECT_EQ(run.state["scene"], "GameScene");
        EXPECT_EQ(run.popups, (std::vector<std::string>{"GameWinLayer"}));
        const int score = run.state["level"]["score"];
        const int stars = run.state["level"]["stars"];
        ASSERT_GE(stars, 1);

        const auto& row = GameManager::getInstance()->modeSetSingleTable.at(0);
        SaveFields expected = newPlayerFields();
        expected.levelStars[0] = stars;
        expected.levelStars[1] = 0;
        expected.levelScores[0] = score;
        expected.coins = GameWinLayer::levelCoins(score, std::stof(row.at("Gold3")),
                                                  std::stof(row.at("ScorePercent")));
        EXPECT_GT(expected.coins, 0);
        EXPECT_EQ(encodeSaveRecord(run.saved), encodeSaveRecord(expected));
    }
}

TEST_F(ScriptedLevelRunTest, DecliningMoreShotsLosesLevelZeroAndSavesNothing) {
    const ScriptedRun run = play(levelScript("lose-level0.txt"));
    EXPECT_EQ(run.state["scene"], "GameScene");
    EXPECT_EQ(run.popups, (std::vector<std::string>{"GameOverLayer"}));
    for (const auto& child : run.state["tree"]["children"]) {
        if (child["class"] == "GameOverLayer") {
            EXPECT_EQ(child["reason"], "offerDeclined");
        }
    }
    EXPECT_EQ(run.state["level"]["shotsLeft"], -1);
    EXPECT_EQ(encodeSaveRecord(run.saved), encodeSaveRecord(newPlayerFields()));
}

}  // namespace
