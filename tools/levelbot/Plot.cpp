#include "Plot.h"

#include "scene/Backend.h"
#include "scene/Engine.h"
#include "scene/Scene.h"
#include "ui/Text.h"

#include <cstdio>
#include <filesystem>
#include <map>

namespace {

const fw::Color4B kPaper{250, 247, 240, 255};
const fw::Color4B kInk{40, 40, 52, 255};
const fw::Color4B kGrid{214, 210, 200, 255};
const fw::Color4B kStrong{52, 96, 178, 255};
const fw::Color4B kCasual{238, 140, 48, 255};
const fw::Color4B kCasualThreeStars{150, 64, 16, 255};

constexpr float kLeft = 84;
constexpr float kWidth = 520;  // 100 %
constexpr float kTop = 1010;
constexpr float kRowHeight = 24.5f;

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

}  // namespace

bool writePlot(const std::string& path, const std::vector<LevelSummary>& summaries) {
    std::map<int, const LevelSummary*> strong, casual;
    for (const LevelSummary& s : summaries)
        (s.player == Player::Strong ? strong : casual)[s.level] = &s;

    fw::Scene* scene = fw::Scene::create();
    box(scene, kPaper, 0, 0, 640, 1136);
    text(scene, "Levels won, in % of the bot's runs", 30, 320, 1100, {0.5f, 0.5f});
    const float legendY = 1062;
    box(scene, kStrong, 70, legendY - 4, 24, 8);
    text(scene, "strong player", 18, 100, legendY, {0, 0.5f});
    box(scene, kCasual, 250, legendY - 6, 24, 12);
    text(scene, "casual player", 18, 280, legendY, {0, 0.5f});
    box(scene, kCasualThreeStars, 430, legendY - 6, 4, 12);
    text(scene, "casual, 3 stars", 18, 440, legendY, {0, 0.5f});

    const int levels = static_cast<int>(std::max(strong.size(), casual.size()));
    const float bottom = kTop - kRowHeight * static_cast<float>(levels);
    for (int pct = 0; pct <= 100; pct += 25) {
        const float x = kLeft + kWidth * static_cast<float>(pct) / 100;
        box(scene, kGrid, x, bottom, 1, kTop - bottom);
        text(scene, std::to_string(pct) + "%", 16, x, kTop + 14, {0.5f, 0.5f});
    }
    int row = 0;
    for (const auto& [level, s] : casual.empty() ? strong : casual) {
        const float y = kTop - kRowHeight * static_cast<float>(row + 1) + kRowHeight / 2;
        text(scene, std::to_string(level), 17, kLeft - 12, y, {1, 0.5f});
        if (auto it = casual.find(level); it != casual.end()) {
            box(scene, kCasual, kLeft, y - 9, kWidth * static_cast<float>(it->second->winRate()),
                10);
            box(scene, kCasualThreeStars,
                kLeft + kWidth * static_cast<float>(it->second->threeStarRate()) - 2, y - 9, 4, 10);
        }
        if (auto it = strong.find(level); it != strong.end())
            box(scene, kStrong, kLeft, y + 2, kWidth * static_cast<float>(it->second->winRate()),
                6);
        ++row;
    }
    text(scene, "level", 16, kLeft - 24, kTop + 14, {1, 0.5f});

    fw::Engine* engine = fw::Engine::getInstance();
    engine->replaceScene(scene);
    engine->mainLoop();
    engine->getBackend()->requestScreenshot(path);
    engine->mainLoop();
    return std::filesystem::exists(path);
}
