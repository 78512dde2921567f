/*
 * Turns the per-level win rates into one tall picture: a title, a legend and three stacked panels
 * whose marks are placed by level and rate. Everything is built from filled rectangles and text
 * labels added to a fresh scene, so whatever is added later is meant to lie over what came before,
 * paper first and marks last. The finished scene then goes through the engine's main loop, and
 * success is read from the file system.
 */
#include "Plot.h"

#include "scene/Backend.h"
#include "scene/Engine.h"
#include "scene/Scene.h"
#include "ui/Text.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iterator>

namespace {

const fw::Color4B kPaper{250, 247, 240, 255};
const fw::Color4B kInk{40, 40, 52, 255};
const fw::Color4B kGrid{214, 210, 200, 255};
const fw::Color4B kTuning{150, 150, 160, 255};
// Held-out marks, one colour per player.
const fw::Color4B kHeldOut[] = {{52, 96, 178, 255}, {40, 140, 80, 255}, {222, 120, 30, 255}};
// Pairs by index with `kHeldOut`, so both need the same order and length. Strong is absent, so its
// summaries match no panel and are not drawn.
const Player kPlayers[] = {Player::Expert, Player::Regular, Player::Casual};

constexpr float kLeft = 76;
constexpr float kWidth = 540;  // levels 1 … 39 across
constexpr float kPanelTop = 1000;
constexpr float kPanelHeight = 266;  // 0 … 100 %
constexpr float kPanelGap = 56;
// Divides the width into slots of 540 / 39, about 13.8 units; a summary of a higher level would
// land right of the grid.
constexpr int kLevels = 39;

void box(fw::Node* parent, const fw::Color4B& colour, float x, float y, float w, float h) {
    fw::ColorLayer* layer = fw::ColorLayer::create(colour, w, h);
    layer->setPosition(x, y);
    parent->addChild(layer);
}

void text(fw::Node* parent, const std::string& words, float size, float x, float y, fw::Vec2 anchor,
          const fw::Color4B& colour = kInk) {
    fw::ui::Text* label = fw::ui::Text::create(words, "", size);
    label->setTextColor(colour);
    label->setAnchorPoint(anchor);
    label->setPosition(x, y);
    parent->addChild(label);
}

// Centre of a level's slot, counted from 1: the half step puts level 1 at about 82.9 and level 39
// at about 609.1.
float levelX(int level) {
    return kLeft + kWidth * (static_cast<float>(level) - 0.5f) / kLevels;
}

// A rate as a mark with its interval as a line, `dx` beside the level's centre.
void mark(fw::Node* parent, const Rate& rate, float x, float bottom, const fw::Color4B& colour) {
    // Shares run from 0 to 1 here, not in percent. The line is kept at least 1 high so that a very
    // narrow interval still shows.
    auto y = [bottom](double share) { return bottom + kPanelHeight * static_cast<float>(share); };
    box(parent, colour, x - 1, y(rate.low), 2, std::max(1.0f, y(rate.high) - y(rate.low)));
    box(parent, colour, x - 3, y(rate.share) - 3, 6, 6);
}

}  // namespace

bool writePlot(const std::string& path, const std::vector<LevelSummary>& summaries) {
    fw::Scene* scene = fw::Scene::create();
    box(scene, kPaper, 0, 0, 640, 1136);
    text(scene, "Levels won, in % of the bot's runs", 30, 320, 1100, {0.5f, 0.5f});
    const float legendY = 1058;
    box(scene, kTuning, 60, legendY - 3, 6, 6);
    text(scene, "tuning runs", 18, 72, legendY, {0, 0.5f});
    box(scene, kHeldOut[0], 210, legendY - 3, 6, 6);
    box(scene, kHeldOut[1], 218, legendY - 3, 6, 6);
    box(scene, kHeldOut[2], 226, legendY - 3, 6, 6);
    text(scene, "held-out runs", 18, 238, legendY, {0, 0.5f});
    box(scene, kInk, 400, legendY - 8, 2, 16);
    text(scene, "95 % interval", 18, 408, legendY, {0, 0.5f});

    for (size_t p = 0; p < std::size(kPlayers); ++p) {
        // Panels go downwards: the tops are 1000, 678 and 356, the bottoms 734, 412 and 90.
        const float top = kPanelTop - static_cast<float>(p) * (kPanelHeight + kPanelGap);
        const float bottom = top - kPanelHeight;
        for (int pct = 0; pct <= 100; pct += 25) {
            const float y = bottom + kPanelHeight * static_cast<float>(pct) / 100;
            box(scene, kGrid, kLeft, y, kWidth, 1);
            text(scene, std::to_string(pct) + "%", 15, kLeft - 6, y, {1, 0.5f});
        }
        for (int level = 1; level <= kLevels; ++level) {
            if (level == 1 || level % 5 == 0)
                text(scene, std::to_string(level), 15, levelX(level), bottom - 12, {0.5f, 0.5f});
        }
        text(scene, std::string(playerName(kPlayers[p])) + " player", 20, kLeft, top + 22,
             {0, 0.5f}, kHeldOut[p]);
        for (const LevelSummary& s : summaries) {
            if (s.player != kPlayers[p]) continue;
            // Tuning marks sit 3 left and held-out marks 3 right of the centre; being 6 wide, the
            // two squares meet without overlapping.
            const float x = levelX(s.level) + (s.heldOut ? 3.0f : -3.0f);
            mark(scene, s.winRate(), x, bottom, s.heldOut ? kHeldOut[p] : kTuning);
        }
    }
    text(scene, "level", 16, kLeft + kWidth / 2,
         kPanelTop - 3 * (kPanelHeight + kPanelGap) + kPanelGap - 34, {0.5f, 0.5f});

    fw::Engine* engine = fw::Engine::getInstance();
    engine->replaceScene(scene);
    // One pass runs with the new scene before the picture is requested, and a second follows the
    // request before the file is looked for.
    engine->mainLoop();
    engine->getBackend()->requestScreenshot(path);
    engine->mainLoop();
    return std::filesystem::exists(path);
}
