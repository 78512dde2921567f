// What starting the game costs before the first picture: reading every balance table, registering
// every animation and the bubble sheet (cold caches each time), and building the title scene with
// its first frame. Runs on the headless backend.
#include "App/LoginScene.h"
#include "Data/GameManager.h"
#include "HeadlessLevel.h"

#include "platform/ResourceCaches.h"
#include "scene/Engine.h"

#include <benchmark/benchmark.h>

namespace {

void startEngine() {
    static bool started = false;
    if (started) return;
    started = true;
    startHeadlessLevelEngine("bench_startup");
}

void BM_ReadEveryBalanceTable(benchmark::State& state) {
    startEngine();
    GameManager* config = GameManager::getInstance();
    for (auto _ : state) config->initManager();
}
BENCHMARK(BM_ReadEveryBalanceTable)->Unit(benchmark::kMillisecond);

void BM_RegisterEveryAnimation(benchmark::State& state) {
    startEngine();
    for (auto _ : state) {
        state.PauseTiming();
        fw::Engine::getInstance()->reset();
        fw::releaseResourceCaches();
        state.ResumeTiming();
        LoginScene::loading();
    }
}
BENCHMARK(BM_RegisterEveryAnimation)->Unit(benchmark::kMillisecond);

// The title as the launch handler builds it (registration included), up to its first frame.
void BM_TitleSceneToItsFirstFrame(benchmark::State& state) {
    startEngine();
    fw::Engine* engine = fw::Engine::getInstance();
    for (auto _ : state) {
        state.PauseTiming();
        engine->reset();
        fw::releaseResourceCaches();
        state.ResumeTiming();
        engine->runWithScene(LoginScene::create());
        engine->mainLoop();
    }
}
BENCHMARK(BM_TitleSceneToItsFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
