// What the lobby's heaviest screens cost: opening the level list (its 39 buttons over the four
// map pictures), the shop (three pages of rows), the sign-in calendar (31 days) and the menu up
// to their first frame, and one frame of the list while it glides. Pictures are cached after the
// first opening, as in play. Headless.
#include "App/MenuScene.h"
#include "HeadlessLevel.h"
#include "Lobby/DailyAttendanceLayer.h"
#include "Lobby/NormalStateLayer.h"
#include "Popups/ShopLayer.h"

#include "platform/headless/HeadlessBackend.h"
#include "scene/Engine.h"
#include "scene/Scene.h"
#include "ui/ScrollView.h"

#include <benchmark/benchmark.h>

namespace {

fw::Engine* startEngine() {
    static bool started = false;
    if (!started) startHeadlessLevelEngine("bench_lobby");
    started = true;
    return fw::Engine::getInstance();
}

template <class Open>
void openToFirstFrame(benchmark::State& state, Open open) {
    fw::Engine* engine = startEngine();
    for (auto _ : state) {
        fw::Scene* scene = fw::Scene::create();
        scene->addChild(open());
        engine->replaceScene(scene);
        engine->mainLoop();
    }
}

void BM_LevelListToItsFirstFrame(benchmark::State& state) {
    openToFirstFrame(state, [] { return NormalStateLayer::createNormalStateLayer(); });
}
BENCHMARK(BM_LevelListToItsFirstFrame)->Unit(benchmark::kMillisecond);

void BM_ShopToItsFirstFrame(benchmark::State& state) {
    openToFirstFrame(state, [] { return ShopLayer::createShopLayer(0); });
}
BENCHMARK(BM_ShopToItsFirstFrame)->Unit(benchmark::kMillisecond);

// Nothing signed today, so the calendar shows every time.
void BM_SignInCalendarToItsFirstFrame(benchmark::State& state) {
    openToFirstFrame(state, [] { return DailyAttendanceLayer::createDailyAttendanceLayer(); });
}
BENCHMARK(BM_SignInCalendarToItsFirstFrame)->Unit(benchmark::kMillisecond);

// The menu with its greeting gift pack, as the title's start opens it.
void BM_MenuToItsFirstFrame(benchmark::State& state) {
    fw::Engine* engine = startEngine();
    for (auto _ : state) {
        engine->replaceScene(MenuScene::createMenuScene(0));
        engine->mainLoop();
    }
}
BENCHMARK(BM_MenuToItsFirstFrame)->Unit(benchmark::kMillisecond);

// One frame of the list scrolled to a new place: updated and visited only (what tests and
// scripts pay), then also drawn, the path through the list's clip.
void BM_LevelListFrame(benchmark::State& state) {
    fw::Engine* engine = startEngine();
    static_cast<fw::HeadlessBackend*>(engine->getBackend())->setDrawEveryFrame(state.range(0));
    fw::Scene* scene = fw::Scene::create();
    NormalStateLayer* list = NormalStateLayer::createNormalStateLayer();
    scene->addChild(list);
    engine->replaceScene(scene);
    engine->mainLoop();
    auto* view = dynamic_cast<fw::ui::ScrollView*>(
        engine->getRunningScene()->getChildren().back()->getChildren().at(1)->getChildByTag(28));
    float percent = 0;
    for (auto _ : state) {
        percent = percent >= 100 ? 0 : percent + 1;
        if (view) view->jumpToPercentVertical(percent);
        engine->mainLoop();
    }
}
BENCHMARK(BM_LevelListFrame)->ArgName("drawn")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
