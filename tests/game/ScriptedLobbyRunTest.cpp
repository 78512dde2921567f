// The lobby played by the desktop host from a script, in a process of its own: a new player from
// the title to a first start, and a won level 0 followed by the level list, the pre-level items,
// the shop, two more starts and the add-life popup. The state dumped after every step must hold
// exactly what that step changed.
#include "Data/GameManager.h"
#include "Data/SaveRecord.h"
#include "GameScene/GameWinLayer.h"
#include "HeadlessTest.h"
#include "HostRun.h"
#include "Popups/LayoutTags.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class ScriptedLobbyRunTest : public fwtest::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        if (!fs::exists(fwtest::builtHost()))
            GTEST_SKIP() << "the host " << fwtest::builtHost() << " is not built";
    }

    // Runs the host on `script` (written to the data folder) with `options`; keeps its output.
    void run(const std::string& script, const std::string& options) {
        const fs::path folder = dataDir();
        const fwtest::HostRun host = fwtest::playOnHost(
            script, folder / "play.txt", folder / "store", options, folder / "out.log");
        ASSERT_EQ(host.status, 0) << host.command;
        output = fwtest::readText(folder / "out.log");
    }
    static std::string lobbyScript(const std::string& name) {
        return fwtest::readText(fs::path(DORVANTEEL_TEST_DATA) / "lobby" / name);
    }
    // Wins level 0 with its own script (less its final dump), then plays `name` on.
    void playAfterWinning(const std::string& name) {
        std::istringstream win(
            fwtest::readText(fs::path(DORVANTEEL_TEST_DATA) / "level" / "win-level0.txt"));
        std::string script;
        for (std::string line; std::getline(win, line);)
            if (line.rfind("dump ", 0) != 0) script += line + "\n";
        run(script + lobbyScript(name), "--level 0");
    }

    json dump(const std::string& step) const {
        std::ifstream file(fs::path(dataDir()) / (step + ".json"));
        json state = json::parse(file, nullptr, false);
        if (state.is_discarded()) ADD_FAILURE() << "no dump " << step;
        return state;
    }
    static SaveFields saved(const json& state) {
        return decodeSaveRecord(state["kv"].value("LocalData", "")).fields;
    }

    // The first node with `tag` among the shown ones, depth first; null when there is none.
    static const json* shown(const json& node, int tag) {
        if (!node.value("visible", true)) return nullptr;
        if (node.value("tag", -1) == tag) return &node;
        if (auto children = node.find("children"); children != node.end())
            for (const json& child : *children)
                if (const json* found = shown(child, tag)) return found;
        return nullptr;
    }
    static std::string textOf(const json& state, int tag) {
        const json* node = shown(state["tree"], tag);
        return node ? node->value("text", "?") : "none";
    }
    static bool isEnabled(const json& state, int tag) {
        const json* node = shown(state["tree"], tag);
        return node && node->value("enabled", false);
    }
    // The names of the shown shop pages.
    static std::string shopPage(const json& state) {
        std::string pages;
        std::function<void(const json&)> walk = [&](const json& node) {
            if (!node.value("visible", true)) return;
            const std::string name = node.value("name", "");
            if (name.rfind("Shop", 0) == 0 && name != "ShopNode") pages += name;
            if (auto children = node.find("children"); children != node.end())
                for (const json& child : *children) walk(child);
        };
        walk(state["tree"]);
        return pages;
    }

    std::string output;
};

// By taps, and by keys and a pad only.
TEST_F(ScriptedLobbyRunTest, ANewPlayerChoosesItemsAndStartsLevelOneFromTheTitle) {
    for (const char* script : {"from-title.txt", "keys-from-title.txt"}) {
        SCOPED_TRACE(script);
        fs::remove_all(fs::path(dataDir()) / "store");
        run(lobbyScript(script), "");
        SaveFields expected = newPlayerFields();
        json state = dump("list");
        EXPECT_EQ(encodeSaveRecord(saved(state)), encodeSaveRecord(expected));
        EXPECT_EQ(textOf(state, tags::topBar::kLives), "10000");
        EXPECT_EQ(textOf(state, tags::topBar::kDiamonds), "0");
        EXPECT_EQ(textOf(state, tags::topBar::kCoins), "0");
        EXPECT_TRUE(isEnabled(state, 1000));
        EXPECT_FALSE(isEnabled(state, 1001));
        EXPECT_NE(shown(state["tree"], 2001), nullptr);  // level 2's lock
        EXPECT_EQ(shown(state["tree"], 3001), nullptr);
        expected.levelItemCounts = {1, 2, 1};
        EXPECT_EQ(encodeSaveRecord(saved(dump("chosen"))), encodeSaveRecord(expected));
        expected.levelItemCounts = {2, 2, 2};
        EXPECT_EQ(encodeSaveRecord(saved(dump("closed"))), encodeSaveRecord(expected));

        expected.lives = 9999;
        expected.levelItemCounts = {2, 1, 2};
        state = dump("started");
        EXPECT_EQ(encodeSaveRecord(saved(state)), encodeSaveRecord(expected));
        EXPECT_EQ(state["scene"], "GameScene");
        const int balls =
            std::atoi(GameManager::getInstance()->modeSetSingleTable.at(0).at("Balls").c_str());
        EXPECT_EQ(state["level"]["shotsLeft"], balls + 10);
    }
}

TEST_F(ScriptedLobbyRunTest, WinListItemsShopStartsAndLivesSaveEveryStep) {
    playAfterWinning("after-win.txt");
    SaveFields expected = newPlayerFields();
    auto check = [&](const std::string& step) {
        SCOPED_TRACE(step);
        json state = dump(step);
        EXPECT_EQ(encodeSaveRecord(saved(state)), encodeSaveRecord(expected));
        return state;
    };

    // The won level opened level 2 and paid its coins, and the list says so.
    json state = dump("won");
    const SaveFields won = saved(state);
    ASSERT_GE(won.levelStars[0], 1);
    const auto& row = GameManager::getInstance()->modeSetSingleTable.at(0);
    expected.levelStars[0] = won.levelStars[0];
    expected.levelStars[1] = 0;
    expected.levelScores[0] = won.levelScores[0];
    expected.coins = GameWinLayer::levelCoins(won.levelScores[0], std::stof(row.at("Gold3")),
                                              std::stof(row.at("ScorePercent")));
    state = check("won");
    EXPECT_EQ(state["scene"], "MenuScene");
    EXPECT_TRUE(isEnabled(state, 1001));
    EXPECT_FALSE(isEnabled(state, 1002));
    EXPECT_EQ(textOf(state, tags::topBar::kLives), "10000");
    EXPECT_EQ(textOf(state, tags::topBar::kDiamonds), "0");
    EXPECT_EQ(textOf(state, tags::topBar::kCoins), std::to_string(expected.coins));

    expected.levelItemCounts = {1, 2, 1};
    state = check("chosen");
    EXPECT_FALSE(isEnabled(state, 10000));
    EXPECT_TRUE(isEnabled(state, 10001));
    EXPECT_FALSE(isEnabled(state, 10002));
    expected.levelItemCounts = {2, 2, 2};
    check("closed");
    EXPECT_EQ(shopPage(check("shop")), "ShopDiamondsNode");

    expected.diamonds = 10;
    EXPECT_EQ(textOf(check("diamonds"), tags::reward::kAmount), "X10");
    expected.diamonds = 5;
    expected.coins += 500;
    EXPECT_EQ(textOf(check("gold"), tags::reward::kAmount), "X500");
    state = check("short");
    EXPECT_NE(output.find("no_coin!!!"), std::string::npos);
    EXPECT_EQ(textOf(state, tags::notice::kText), "钻石不足");
    state = check("notice-closed");
    EXPECT_EQ(textOf(state, tags::notice::kText), "none");
    EXPECT_EQ(shopPage(state), "ShopDiamondsNode");
    state = check("goods");
    EXPECT_EQ(shopPage(state), "ShopDiamondsNode");
    EXPECT_EQ(textOf(state, tags::notice::kText), "钻石不足");

    // Level 2 starts with ten more shots for a life.
    expected.lives = 9999;
    expected.levelItemCounts = {1, 1, 2};
    state = check("level2");
    EXPECT_EQ(state["scene"], "GameScene");
    EXPECT_EQ(state["level"]["level"], 1);
    const int balls =
        std::atoi(GameManager::getInstance()->modeSetSingleTable.at(1).at("Balls").c_str());
    EXPECT_EQ(state["level"]["shotsLeft"], balls + 10);

    // Level 1 again spends the last aiming line; the next press buys one and does not choose it.
    expected.lives = 9998;
    expected.coins -= 300;
    state = check("bought");
    EXPECT_TRUE(isEnabled(state, 10000));
    EXPECT_EQ(textOf(state, tags::preLevel::kStock), "1");

    expected.lives = 10008;
    EXPECT_EQ(textOf(check("lives"), tags::topBar::kLives), "10008");
}

}  // namespace
