// What the board costs: one frame of a shot in flight over a full board, one move of the aim
// (the guide and its look ahead) over it, one clearing landing with its group search and
// hanging check on a full board, and a level start with 42 template lines, whole and its
// layout alone. Runs the real level scene on the headless backend.
#include "App/LoginScene.h"
#include "Data/GameManager.h"
#include "GameScene/GameLayer.h"
#include "GameScene/GameScene.h"
#include "GameScene/LevelLayout.h"
#include "HeadlessLevel.h"

#include "base/Ref.h"
#include "scene/Backend.h"
#include "scene/Engine.h"
#include "scene/View.h"
#include "storage/Files.h"
#include "storage/KeyValueStore.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <string>

namespace {

constexpr int kLevel = 6;
constexpr float kFrame = 1.0f / 60;

void startEngine() {
    static bool started = false;
    if (started) return;
    started = true;
    startHeadlessLevelEngine("bench_board");
    fw::Files::getInstance()->addSearchPath(DORVANTEEL_RES_DIR "/../tests/data/board", true);
    // 30 + 12 template lines: rows 8 … 49 all full.
    GameManager::getInstance()->modeSetSingleTable.at(kLevel)["IndexGroupID"] = "9002#9005";
}

// A level scene on screen with its start animation over.
GameLayer* runFullBoard() {
    startEngine();
    fw::Engine* engine = fw::Engine::getInstance();
    GameScene* scene = GameScene::createGameScene(kLevel);
    engine->replaceScene(scene);
    for (int frame = 0; frame < 600 && scene->maskLayer; ++frame) engine->mainLoop();
    return scene->gameLayer;
}

void settle(int frames) {
    for (int i = 0; i < frames; ++i) fw::Engine::getInstance()->mainLoop();
}

void BM_FlyingFrameOverAFullBoard(benchmark::State& state) {
    GameLayer* layer = runFullBoard();
    const fw::Vec2 start(320, 300);
    layer->sendMyBubble(fw::Vec2(0, 1));
    for (auto _ : state) {
        layer->getShootBubble()->setPosition(start);
        layer->update(kFrame);
    }
    // The shot the loop left in the air flies no further.
    layer->unscheduleUpdate();
}
BENCHMARK(BM_FlyingFrameOverAFullBoard);

// One move of the finger: the dotted guide and its look ahead, which flies the shot to where it
// would rest, here a flat aim bouncing off both walls before it reaches the board.
void BM_AimingMoveOverAFullBoard(benchmark::State& state) {
    GameLayer* layer = runFullBoard();
    const fw::Vec2 direction = fw::Vec2(0.97f, 0.25f).getNormalized();
    for (auto _ : state) {
        layer->makeLine(direction);
        layer->removeChildByTag(999);
    }
}
BENCHMARK(BM_AimingMoveOverAFullBoard);

// The shot of colour 1 stops under (8, 4) and (8, 5), takes (7, 4) and clears (7, 4), (8, 4)
// and (9, 3); the whole board is checked for what still hangs.
void BM_ClearingLandingOnAFullBoard(benchmark::State& state) {
    GameLayer* layer = runFullBoard();
    for (auto _ : state) {
        for (const auto& [row, col] : {std::pair{8, 4}, std::pair{9, 3}}) {
            const Bubble* cell = layer->getBubbles()[row][col];
            if (!cell || cell->getType() != Color1) layer->placeBubble(row, col, Color1);
        }
        layer->getShootBubble()->setType(Color1);
        layer->getShootBubble()->setPosition(320, 520);
        layer->sendMyBubble(fw::Vec2(0, 1));
        const auto begin = std::chrono::steady_clock::now();
        layer->update(kFrame);
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - begin;
        state.SetIterationTime(spent.count());
        if (layer->getBubbles()[8][4] || layer->getBubbles()[7][4]) {
            state.SkipWithError("the shot did not clear its group");
            break;
        }
        // Let the next bubble arrive and the effects of this shot play out.
        settle(8);
    }
}
// Timed by hand: only the landing frame counts, not the frames that restore the board.
BENCHMARK(BM_ClearingLandingOnAFullBoard)
    ->Iterations(300)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void BM_LevelStartWith42TemplateLines(benchmark::State& state) {
    startEngine();
    for (auto _ : state) {
        GameLayer* layer = GameLayer::createGameLayer(kLevel);
        benchmark::DoNotOptimize(layer);
        state.PauseTiming();
        fw::AutoreleasePool::current().clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LevelStartWith42TemplateLines)->Unit(benchmark::kMillisecond);

// The layout alone, templates read beforehand: what the level start costs beyond file reading.
void BM_LayOutLevelWith42TemplateLines(benchmark::State& state) {
    startEngine();
    const GameManager* config = GameManager::getInstance();
    std::map<std::string, CsvTable> templets;
    for (const char* id : {"9002", "9005"})
        templets[id] =
            LocalConfig::getInstance()->getDataByFile(std::string("csv/Templet") + id + ".csv");
    const board::TempletReader reader = [&templets](const std::string& id) { return templets[id]; };
    for (auto _ : state) {
        board::LevelStart start = board::layOutLevel(config->modeSetSingleTable.at(kLevel),
                                                     config->ballListTable, reader);
        benchmark::DoNotOptimize(start);
    }
}
BENCHMARK(BM_LayOutLevelWith42TemplateLines)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
