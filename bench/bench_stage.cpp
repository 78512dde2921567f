// What the bonus stage costs per frame: the whole step (world step, sprites moved onto their
// bodies, landings scored with their effects) with 50, 200 and 500 bubbles falling past all four
// cheer-squad members, beside a bare Box2D step of the same world. Both modes step the same
// bodies through the same frames: a landed body goes (in the whole step by the game's landing,
// in the bare one untimed by the same rule) and the same new bubble comes in from the top, so
// the difference is only our own work. The "world" counter, a sum over the bodies at the end,
// shows that both modes stepped the same world. Runs the real level scene on the headless
// backend; only the step itself is timed, while the frames between (actions, sweep, refill) run
// untimed.
#include "App/LoginScene.h"
#include "Data/GameManager.h"
#include "GameScene/GameLayer.h"
#include "GameScene/GameObjCreate.h"
#include "GameScene/GameScene.h"
#include "HeadlessLevel.h"

#include "anim/Particles.h"
#include "scene/Backend.h"
#include "scene/Engine.h"
#include "scene/View.h"
#include "storage/Files.h"
#include "storage/KeyValueStore.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

constexpr int kLevel = 6;
constexpr float kFrame = 1.0f / 60;
constexpr int kBubbleTag = 100;
constexpr float kLandingY = 50;
constexpr int kSteps = 600;

void startEngine() {
    static bool started = false;
    if (started) return;
    started = true;
    startHeadlessLevelEngine("bench_stage");
}

// The bubbles' own draws, apart from the game's lrand48(), which the whole step also draws from.
class Drops {
public:
    float between(float low, float high) {
        return low + (high - low) * static_cast<float>(next_() % 10000) / 10000;
    }
    int colour() { return 1 + static_cast<int>(next_() % 9); }

private:
    std::minstd_rand next_{17};
};

// A level on screen, its start over, all four members on the stage; the layer's own update is
// off so that only the benchmark steps the world.
GameLayer* runLevelWithSquad() {
    startEngine();
    fw::Engine* engine = fw::Engine::getInstance();
    GameScene* scene = GameScene::createGameScene(kLevel);
    engine->replaceScene(scene);
    for (int frame = 0; frame < 600 && scene->maskLayer; ++frame) engine->mainLoop();
    GameLayer* layer = scene->gameLayer;
    for (int i = 0; i < 4; ++i) layer->joinNextOuendan();
    layer->unscheduleUpdate();
    return layer;
}

int fallingCount(GameLayer* layer) {
    int count = 0;
    for (b2Body* body = layer->getWorld()->GetBodyList(); body; body = body->GetNext())
        if (fw::Node* node = nodeOf(body); node && node->getTag() == kBubbleTag) ++count;
    return count;
}

void dropBubble(GameLayer* layer, Drops& drops, float lowest) {
    const fw::Vec2 at(drops.between(40, 600), drops.between(lowest, 1100));
    Bubble* bubble = Bubble::createBubble(static_cast<BubbleType>(drops.colour()));
    bubble->setTag(kBubbleTag);
    bubble->setPosition(at);
    layer->addChild(bubble, 0);
    attachNode(GameObjCreate::createMyBody(layer->getWorld(), at, b2_dynamicBody, true), bubble);
}

// The first bubbles spread over the stage, later ones come in from the top.
void topUp(GameLayer* layer, Drops& drops, int falling, float lowest) {
    for (int missing = falling - fallingCount(layer); missing > 0; --missing)
        dropBubble(layer, drops, lowest);
}

// Runs after every bare step (untimed): the bodies the whole step would have landed go, in the
// same order, with their sprites.
void removeLanded(GameLayer* layer) {
    std::vector<b2Body*> landed;
    for (b2Body* body = layer->getWorld()->GetBodyList(); body; body = body->GetNext()) {
        fw::Node* node = nodeOf(body);
        if (node && node->getTag() == kBubbleTag &&
            body->GetPosition().y * kPixelsPerMetre < kLandingY)
            landed.push_back(body);
    }
    for (b2Body* body : landed) {
        nodeOf(body)->removeFromParent();
        layer->getWorld()->DestroyBody(body);
    }
}

// Where the bodies are: equal in both modes when they stepped the same world.
double worldSum(GameLayer* layer) {
    double sum = 0;
    for (b2Body* body = layer->getWorld()->GetBodyList(); body; body = body->GetNext())
        sum += body->GetPosition().x + 2 * body->GetPosition().y + 3 * body->GetAngle();
    return sum;
}

enum class Stepping { Whole, Bare };

void runStage(benchmark::State& state, Stepping stepping) {
    GameLayer* layer = runLevelWithSquad();
    // Bare means Box2D alone: no contact scoring either.
    if (stepping == Stepping::Bare) layer->getWorld()->SetContactListener(nullptr);
    const int falling = static_cast<int>(state.range(0));
    Drops drops;
    topUp(layer, drops, falling, 300);
    fw::Engine* engine = fw::Engine::getInstance();
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        if (stepping == Stepping::Whole)
            layer->box2DInUpdate(kFrame);
        else
            layer->getWorld()->Step(0.03f, 8, 1);
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - begin;
        state.SetIterationTime(spent.count());
        // The rest of the frame: labels float away, landed sprites are swept, the pool drains.
        engine->mainLoop();
        if (stepping == Stepping::Whole) {
            layer->removeMoreBubbleSprite();
            layer->removeSpentLandingEffects();
        } else {
            removeLanded(layer);
        }
        topUp(layer, drops, falling, 1000);
    }
    state.counters["falling"] = falling;
    state.counters["world"] = worldSum(layer);
    layer->getWorld()->SetContactListener(layer);
}

void BM_StageWholeStep(benchmark::State& state) {
    runStage(state, Stepping::Whole);
}

void BM_StageBareBox2dStep(benchmark::State& state) {
    runStage(state, Stepping::Bare);
}

}  // namespace

// Side by side: each count stepped whole, then bare.
BENCHMARK(BM_StageWholeStep)
    ->Arg(50)
    ->Arg(200)
    ->Arg(500)
    ->Iterations(kSteps)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StageBareBox2dStep)
    ->Arg(50)
    ->Arg(200)
    ->Arg(500)
    ->Iterations(kSteps)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
