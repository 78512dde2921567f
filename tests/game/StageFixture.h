// A level running in the headless loop with the bonus stage at hand: bubbles dropped straight
// into the world, the HUD score, the result the level asked for, and the save data and tables
// the stage reads put back after each test.
#pragma once

#include "App/LoginScene.h"
#include "Data/GameManager.h"
#include "Data/LocalData.h"
#include "GameScene/GameLayer.h"
#include "GameScene/GameObjCreate.h"
#include "GameScene/GameScene.h"
#include "GameScene/ItemLayer.h"
#include "HeadlessTest.h"
#include "PlayerFields.h"

#include "storage/Files.h"

#include <optional>
#include <string>
#include <vector>

namespace stagetest {

// A level without a guide tip; its templates are replaced by the tests' own.
constexpr int kLevel = 6;
constexpr int kBubbleTag = 100;

class StageFixture : public fwtest::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        LoginScene::loading();
        fw::Files::getInstance()->addSearchPath(DORVANTEEL_TEST_DATA "/stage", true);
        config = GameManager::getInstance();
        savedConfig.emplace(*config);
        keptProgress.emplace();
        playertest::setFields([](SaveFields& f) {
            f.ouendanLevels = {0, 0, 0, 0};
            f.cornucopiaLevel = 0;
        });
        for (bool& chosen : config->levelItemChosen) chosen = false;
        config->modeSetSingleTable.at(kLevel)["IndexGroupID"] = "9101";
    }

    void TearDown() override {
        scene = nullptr;
        layer = nullptr;
        HeadlessTest::TearDown();
        *config = *savedConfig;
        keptProgress.reset();
    }

    // Runs the level scene and waits for its start animation to end.
    GameLayer* start() {
        logMark = logLines().size();
        scene = GameScene::createGameScene(kLevel);
        runScene(scene);
        EXPECT_TRUE(advanceUntil([this] { return scene->maskLayer == nullptr; }, 600));
        layer = scene->gameLayer;
        return layer;
    }

    // A falling bubble at rest at `at`, as the board hands one over.
    Bubble* drop(BubbleType type, fw::Vec2 at, b2BodyType bodyType = b2_dynamicBody) {
        Bubble* bubble = Bubble::createBubble(type);
        bubble->setTag(kBubbleTag);
        bubble->setPosition(at);
        layer->addChild(bubble, 0);
        attachNode(GameObjCreate::createMyBody(layer->getWorld(), at, bodyType, true), bubble);
        return bubble;
    }

    b2Body* bodyOf(const fw::Node* node) const {
        for (b2Body* body = layer->getWorld()->GetBodyList(); body; body = body->GetNext())
            if (nodeOf(body) == node) return body;
        return nullptr;
    }

    std::vector<Bubble*> fallingBubbles() const {
        std::vector<Bubble*> found;
        for (b2Body* body = layer->getWorld()->GetBodyList(); body; body = body->GetNext()) {
            fw::Node* node = nodeOf(body);
            if (node && node->getTag() == kBubbleTag) found.push_back(static_cast<Bubble*>(node));
        }
        return found;
    }

    int score() const { return scene->itemLayer->score; }

    // "won", "lost", "" (none yet) or "both" from the result popups the level opened (or,
    // while the scene only logs the request, asked for).
    std::string result() const {
        bool won = false, lost = false;
        for (size_t i = logMark; i < logLines().size(); ++i) {
            won = won || logLines()[i].find("won popup requested") != std::string::npos;
            lost = lost || logLines()[i].find("lost popup requested") != std::string::npos;
        }
        for (const fw::Node* child : scene->getChildren()) {
            won = won || child->getClassName() == "GameWinLayer";
            lost = lost || child->getClassName() == "GameOverLayer";
        }
        if (won && lost) return "both";
        return won ? "won" : lost ? "lost" : "";
    }

    GameManager* config = nullptr;
    GameScene* scene = nullptr;
    GameLayer* layer = nullptr;
    size_t logMark = 0;  // log lines before the level started

private:
    std::optional<GameManager> savedConfig;
    std::optional<playertest::KeptProgress> keptProgress;
};

}  // namespace stagetest
