// What one frame costs: a scene of 600 sprites, 50 of them moving, run headless — first only
// updated and visited (what tests and scripts pay), then also drawn into the off-screen surface,
// whole or (as in the browser, whose canvas keeps its last frame) only where it changed, with 1
// or 50 sprites moving.
#include "actions/Action.h"
#include "platform/ResourceCaches.h"
#include "platform/headless/HeadlessBackend.h"
#include "scene/Backend.h"
#include "scene/Engine.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "scene/View.h"
#include "storage/Files.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

// Should stay a multiple of kMoving, because runBubbleScene() picks the moving sprites by
// whole-number division: 600 / 50 makes every twelfth sprite move.
constexpr int kSprites = 600;
constexpr int kMoving = 50;

// A 60 × 60 bubble-sized disc, written once to a temporary folder on the search path.
std::string writeBubblePicture() {
    std::string folder = (std::filesystem::temp_directory_path() / "dorvanteel-bench").string();
    std::filesystem::create_directories(folder);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 60, 60, 32, SDL_PIXELFORMAT_RGBA32);
    auto* pixels = static_cast<uint32_t*>(surface->pixels);
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 60; ++x) {
            int dx = x - 30, dy = y - 30;
            // The disc has radius 30 around (30, 30) and the edge itself is left out: at x = 0, y
            // = 30 the sum is exactly 900, so that pixel stays transparent.
            bool inside = dx * dx + dy * dy < 900;
            // The pitch counts bytes and a pixel takes 4 of them, so pitch / 4 is the step from
            // one row to the next. Green runs from 120 to 238 at x = 59, inside a byte.
            pixels[y * surface->pitch / 4 + x] =
                SDL_MapRGBA(surface->format, 40, 120 + x * 2, 220, inside ? 255 : 0);
        }
    }
    IMG_SavePNG(surface, (folder + "/bubble.png").c_str());
    SDL_FreeSurface(surface);
    return folder;
}

// Sets up the engine on the first call only; later benchmarks get the same backend back, with
// whatever switches were left on it.
fw::HeadlessBackend* startHeadless() {
    fw::Engine* engine = fw::Engine::getInstance();
    if (!engine->getBackend()) {
        engine->setBackend(std::make_unique<fw::HeadlessBackend>());
        engine->setView(fw::View::createWithRect("bench", {0, 0, 640, 1136}));
        fw::Files::getInstance()->setSearchPaths({writeBubblePicture()});
    }
    return static_cast<fw::HeadlessBackend*>(engine->getBackend());
}

// Drops the previous scene and its cached pictures before building, then runs the first frame here
// so that it stays out of the timed loop in frame().
void runBubbleScene(int moving) {
    fw::Engine* engine = fw::Engine::getInstance();
    engine->reset();
    fw::releaseResourceCaches();
    fw::Scene* scene = fw::Scene::create();
    for (int i = 0; i < kSprites; ++i) {
        fw::Sprite* sprite = fw::Sprite::create("bubble.png");
        // Ten columns 60 apart and sixty overlapping rows 16 apart: the last sprite, i = 599,
        // lands at (570, 1044), still inside the 640 × 1136 view.
        sprite->setPosition(
            {30.0f + static_cast<float>(i % 10) * 60, 100.0f + static_cast<float>(i / 10) * 16});
        sprite->setRotation(static_cast<float>(i % 36) * 10);
        scene->addChild(sprite, i % 3);
        // With 50 moving, the step is 12 and i = 0, 12, … 588 move; with 1 moving, the step is 600
        // and only i = 0 does. `moving` must lie between 1 and kSprites.
        if (i % (kSprites / moving) == 0) {
            // The two moves cancel out, so sprites stay near their places however many iterations
            // are run.
            sprite->runAction(fw::RepeatForever::create(fw::Sequence::create(
                {fw::MoveBy::create(0.5f, {0, 40}), fw::MoveBy::create(0.5f, {0, -40})})));
        }
    }
    engine->runWithScene(scene);
    engine->mainLoop();
}

void frame(benchmark::State& state, bool draw, bool onlyChanges = false, int moving = kMoving) {
    fw::HeadlessBackend* backend = startHeadless();
    runBubbleScene(moving);
    backend->setDrawEveryFrame(draw);
    backend->setDrawOnlyChanges(onlyChanges);
    for (auto _ : state) fw::Engine::getInstance()->mainLoop();
    // The backend outlives this benchmark, so both switches go back off for the next one.
    backend->setDrawOnlyChanges(false);
    backend->setDrawEveryFrame(false);
    fw::Engine::getInstance()->reset();
    fw::releaseResourceCaches();
}

void BM_FrameUpdateAndVisit(benchmark::State& state) {
    frame(state, false);
}
void BM_FrameDrawnOffScreen(benchmark::State& state) {
    frame(state, true);
}
void BM_FrameDrawnWhereItChanged(benchmark::State& state) {
    frame(state, true, true, static_cast<int>(state.range(0)));
}

BENCHMARK(BM_FrameUpdateAndVisit)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameDrawnOffScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameDrawnWhereItChanged)
    ->ArgName("moving")
    ->Arg(1)
    ->Arg(kMoving)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The final 0 keeps a video driver already chosen in the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
