// A level running in the headless loop for the tests of its effects, items and results: a board
// the tests lay out by hand, the player's fields starting as a new player's, and helpers to read
// the saved record, count sounds and find popups. Tables and fields are put back afterwards.
#pragma once

#include "App/LoginScene.h"
#include "Data/GameManager.h"
#include "Data/LocalData.h"
#include "GameScene/GameLayer.h"
#include "GameScene/GameScene.h"
#include "GameScene/ItemLayer.h"
#include "HeadlessTest.h"
#include "PlayerFields.h"

#include "audio/AudioPlayer.h"
#include "storage/Files.h"
#include "storage/KeyValueStore.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace leveltest {

// A level without a guide tip; its board comes from the small template "9001" (rows 8 … 10).
constexpr int kLevel = 6;
constexpr const char* kButtonSound = "playEffect music/effect/anniu.mp3";

class LevelFixture : public fwtest::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        LoginScene::loading();
        fw::Files::getInstance()->addSearchPath(DORVANTEEL_TEST_DATA "/board", true);
        config = GameManager::getInstance();
        savedConfig.emplace(*config);
        for (bool& chosen : config->levelItemChosen) chosen = false;
        config->modeSetSingleTable.at(kLevel)["IndexGroupID"] = "9001";
        // The fixture's own colours too, whatever the shipped level draws.
        config->ballListTable.push_back({{"ColorList", "1#1#2#3#4"}});
        config->modeSetSingleTable.at(kLevel)["BallList"] =
            std::to_string(10000 + config->ballListTable.size());
        save = LocalData::getInstance();
        keptProgress.emplace();
        save->progress().load(newPlayerState());
    }

    void TearDown() override {
        scene = nullptr;
        layer = nullptr;
        HeadlessTest::TearDown();
        *config = *savedConfig;
        keptProgress.reset();
    }

    // Runs the level scene and waits for the start animation to end.
    GameLayer* start(int level = kLevel) {
        scene = GameScene::createGameScene(level);
        runScene(scene);
        EXPECT_TRUE(advanceUntil([this] { return scene->maskLayer == nullptr; }, 600));
        layer = scene->gameLayer;
        return layer;
    }

    void clearBoard() {
        for (int r = 0; r < GameLayer::kRows; ++r)
            for (int c = 0; c < GameLayer::kCols; ++c) layer->removeBubble(r, c);
    }

    Bubble* put(int row, int col, BubbleType type) { return layer->placeBubble(row, col, type); }

    void fillRows(int from, int to, BubbleType type) {
        for (int r = from; r <= to; ++r)
            for (int c = 0; c < (r % 2 ? 9 : 10); ++c) put(r, c, type);
    }

    // The dots of the aiming line, in order; none while it is not shown.
    std::vector<fw::Vec2> aimDots() const {
        std::vector<fw::Vec2> dots;
        if (fw::Node* line = layer->getChildByTag(GameLayer::kAimLineTag))
            for (fw::Node* dot : line->getChildren()) dots.push_back(dot->getPosition());
        return dots;
    }

    int type(int row, int col) const {
        const Bubble* bubble = layer->getBubbles()[row][col];
        return bubble ? bubble->getType() : 0;
    }

    // The cells marked to be cleared, in scan order.
    std::vector<std::pair<int, int>> marked() const {
        std::vector<std::pair<int, int>> cells;
        for (int r = 0; r < GameLayer::kRows; ++r)
            for (int c = 0; c < GameLayer::kCols; ++c)
                if (layer->getBubbles()[r][c] && layer->getBubbles()[r][c]->getIsSame())
                    cells.push_back({r, c});
        return cells;
    }

    const SaveFields& fields() const { return save->fields(); }
    static void setFields(const std::function<void(SaveFields&)>& change) {
        playertest::setFields(change);
    }
    // The fields as the key-value store holds them now.
    SaveFields stored() const {
        return decodeSaveRecord(fw::KeyValueStore::getInstance()->getStringForKey("LocalData"))
            .fields;
    }

    int countSounds(const std::string& call) const {
        const auto& calls = fw::AudioPlayer::getInstance()->calls();
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }

    // The direct children of `parent` of class T, in draw order.
    template <class T>
    static std::vector<T*> childrenOf(const fw::Node* parent) {
        return fwtest::childrenOf<T>(parent);
    }

    GameManager* config = nullptr;
    LocalData* save = nullptr;
    GameScene* scene = nullptr;
    GameLayer* layer = nullptr;

private:
    std::optional<GameManager> savedConfig;
    std::optional<playertest::KeptProgress> keptProgress;
};

}  // namespace leveltest
