#include "LevelRun.h"

#include "BoardState.h"
#include "Data/GameManager.h"
#include "Data/LocalData.h"
#include "Data/SaveRecord.h"
#include "GameScene/GameLayer.h"
#include "GameScene/GameOverLayer.h"
#include "GameScene/GameScene.h"
#include "GameScene/GameWinLayer.h"
#include "GameScene/ItemLayer.h"
#include "GameScene/StageRules.h"
#include "Lobby/GiftLayer.h"
#include "Popups/LayoutTags.h"
#include "ShotProbe.h"

#include "input/EventDispatcher.h"
#include "platform/Script.h"
#include "scene/Engine.h"
#include "storage/KeyValueStore.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <tuple>

namespace {

using Phase = fw::EventDispatcher::Phase;

constexpr int kGuideTipLevels = 6;
constexpr int kGuideTipZ = 10000;
// Aims from 18° to 162° above the horizon: the flattest a finger on the screen can give.
constexpr double kFirstAngle = 18;
constexpr double kLastAngle = 162;
constexpr double kAngleStep = 1;
// A point below this line swaps the loaded and the waiting bubble.
const fw::Vec2 kSwapPoint(320, 150);
// About a third of the casual player's shots go anywhere safe.
constexpr double kCasualRandomShare = 1.0 / 3;
// Runs after the first choose their first shots among this many of the best.
constexpr int kOpeningShots = 2;
constexpr int kOpeningChoices = 4;
constexpr int kMaxShots = 300;
constexpr int kMaxWaitFrames = 60 * 60;
constexpr int kMaxEndFrames = 60 * 90;

// The state lrand48() is in when a game starts, since the game never seeds it: all zero.
void restartRandomStream() {
    unsigned short start[3] = {0, 0, 0};
    seed48(start);
}

struct Choice {
    fw::Vec2 point;
    bool swap = false;
    double value = 0;
    ShotOutcome outcome;
};

// Touch points on the screen, one per aim, each far enough from the shooter to aim with.
std::vector<fw::Vec2> aimPoints() {
    std::vector<fw::Vec2> points;
    const fw::Vec2 shooter(320, 155);
    for (double angle = kFirstAngle; angle <= kLastAngle + 1e-9; angle += kAngleStep) {
        const double radians = angle * M_PI / 180;
        const double dx = std::cos(radians), dy = std::sin(radians);
        const double reach = std::min(std::abs(dx) > 1e-9 ? 300 / std::abs(dx) : 1e9, 850 / dy);
        points.emplace_back(static_cast<float>(std::round(shooter.x + reach * dx)),
                            static_cast<float>(std::round(shooter.y + reach * dy)));
    }
    return points;
}

// Below this a landing brings the board near the line that loses the level.
constexpr double kSafeY = 500;
constexpr double kRowPitch = 52;

// How much a player wants this landing: finishing the level, then bubbles taken off the board
// and points; for a shot that clears nothing, a group of its colour to clear next, and a landing
// low on the board, where a later clear above it takes it down too (measured: this needs fewer
// shots than keeping the board short), but not near the line that loses the level.
double valueOf(const ShotOutcome& outcome) {
    if (!outcome.landed || outcome.lost) return -1e9;
    if (outcome.levelCleared) return 1e6 + outcome.points;
    if (outcome.removed > 0) return 1000 + 100.0 * outcome.removed + 0.2 * outcome.points;
    const double rowsBelowSafe = std::max(0.0, (kSafeY - outcome.restY) / kRowPitch);
    return 10.0 * outcome.group - 3.0 * outcome.cell.row - 40.0 * rowsBelowSafe;
}

class Run {
public:
    explicit Run(const RunSettings& settings)
        : settings_(settings),
          random_(static_cast<uint32_t>(settings.level * 7919 + settings.run * 104729 +
                                        (settings.player == Player::Casual ? 15485863 : 0))) {
        result_.settings = settings;
    }

    RunResult play();

private:
    void advance(int frames = 1);
    void touch(Phase phase, fw::Vec2 point, const char* command);
    void note(const std::string& line);
    // Closes a gift pack if one is open; true when the level has shown its result.
    bool handlePopups();
    bool isReady() const;
    std::vector<Choice> candidates(ShotProbe& probe);
    const Choice& choose(const std::vector<Choice>& all);
    void fire(const Choice& choice);
    void finish();

    RunSettings settings_;
    RunResult result_;
    std::mt19937 random_;
    GameScene* scene_ = nullptr;
    GameLayer* layer_ = nullptr;
    int pendingFrames_ = 0;
    bool ended_ = false;
};

void Run::advance(int frames) {
    for (int i = 0; i < frames; ++i) fw::Engine::getInstance()->mainLoop();
    pendingFrames_ += frames;
}

void Run::note(const std::string& line) {
    if (pendingFrames_ > 0) result_.script.push_back("wait " + std::to_string(pendingFrames_));
    pendingFrames_ = 0;
    result_.script.push_back(line);
}

void Run::touch(Phase phase, fw::Vec2 point, const char* command) {
    char line[64];
    std::snprintf(line, sizeof line, "%s %.0f %.0f", command, static_cast<double>(point.x),
                  static_cast<double>(point.y));
    note(line);
    fw::EventDispatcher::getInstance()->dispatchTouch(phase, 0, point);
}

bool Run::handlePopups() {
    for (fw::Node* child : scene_->getChildren()) {
        if (dynamic_cast<GameWinLayer*>(child) || dynamic_cast<GameOverLayer*>(child)) return true;
    }
    for (fw::Node* child : scene_->getChildren()) {
        if (!dynamic_cast<GiftLayer*>(child)) continue;
        fw::Node* close = fw::Script::findVisibleByTag(scene_, tags::gift::kClose);
        if (!close) continue;
        const fw::Size size = close->getContentSize();
        const fw::Vec2 centre = close->convertToWorldSpace({size.width / 2, size.height / 2});
        note("click " + std::to_string(tags::gift::kClose));
        auto* dispatcher = fw::EventDispatcher::getInstance();
        dispatcher->dispatchTouch(Phase::Began, 0, centre);
        dispatcher->dispatchTouch(Phase::Ended, 0, centre);
        advance();
        return false;
    }
    return false;
}

// The next bubble is in the shooter, no mask, pack or tip covers the board and nothing on it
// still moves.
bool Run::isReady() const {
    if (layer_->touchState != 0 || layer_->isShooting || scene_->maskLayer ||
        scene_->bubbleMaskLayer || scene_->itemMaskLayer)
        return false;
    if (layer_->baffle->getNumberOfRunningActions() > 0) return false;
    for (const fw::Node* child : scene_->getChildren())
        if (dynamic_cast<const GiftLayer*>(child)) return false;
    for (const fw::Node* child : layer_->getChildren())
        if (child->getLocalZOrder() == kGuideTipZ) return false;
    for (const auto& row : layer_->bubbles)
        for (const Bubble* bubble : row)
            if (bubble && bubble->getNumberOfRunningActions() > 0) return false;
    return true;
}

std::vector<Choice> Run::candidates(ShotProbe& probe) {
    const int loaded = layer_->shootBubble->getType();
    const int waiting = layer_->nextBubble->getType();
    std::vector<Choice> all;
    // Aims that land in the same cell do the same; the swap is tried once per cell.
    std::map<std::tuple<int, int, bool>, std::vector<fw::Vec2>> byCell;
    for (const fw::Vec2& point : aimPoints()) {
        Choice choice{point, false, 0, probe.tryShot(*layer_, loaded, waiting, point)};
        choice.value = valueOf(choice.outcome);
        byCell[{choice.outcome.cell.row, choice.outcome.cell.col, choice.outcome.lost}].push_back(
            point);
        all.push_back(choice);
    }
    if (waiting != loaded && !board::isItemBubble(waiting)) {
        for (const auto& [cell, points] : byCell) {
            const fw::Vec2 point = points[points.size() / 2];
            Choice choice{point, true, 0, probe.tryShot(*layer_, waiting, loaded, point)};
            // A swap costs a touch: only taken when it is better.
            choice.value = valueOf(choice.outcome) - 1;
            all.push_back(choice);
        }
    }
    return all;
}

const Choice& Run::choose(const std::vector<Choice>& all) {
    std::vector<const Choice*> order;
    for (const Choice& choice : all) order.push_back(&choice);
    std::stable_sort(order.begin(), order.end(),
                     [](const Choice* a, const Choice* b) { return a->value > b->value; });
    const bool opening = settings_.run > 0 && result_.shotsUsed < kOpeningShots;
    const bool casualMiss =
        settings_.player == Player::Casual &&
        std::uniform_real_distribution<double>(0, 1)(random_) < kCasualRandomShare;
    if (casualMiss) {
        std::vector<const Choice*> safe;
        for (const Choice* choice : order)
            if (!choice->swap && choice->value > -1e8) safe.push_back(choice);
        if (!safe.empty()) {
            ++result_.randomShots;
            std::sort(safe.begin(), safe.end(), [](const Choice* a, const Choice* b) {
                return std::tie(a->point.x, a->point.y) < std::tie(b->point.x, b->point.y);
            });
            return *safe[std::uniform_int_distribution<size_t>(0, safe.size() - 1)(random_)];
        }
    }
    if (opening) {
        // The best of the shots that leave different boards, so the runs part ways at once.
        std::vector<const Choice*> distinct;
        for (const Choice* choice : order) {
            if (choice->value < -1e8) break;
            bool seen = false;
            for (const Choice* d : distinct)
                seen = seen || d->outcome.board == choice->outcome.board;
            if (!seen) distinct.push_back(choice);
            if (static_cast<int>(distinct.size()) == kOpeningChoices) break;
        }
        if (!distinct.empty())
            return *distinct[std::uniform_int_distribution<size_t>(0,
                                                                   distinct.size() - 1)(random_)];
    }
    return *order.front();
}

void Run::fire(const Choice& choice) {
    if (choice.swap) {
        ++result_.swaps;
        touch(Phase::Began, kSwapPoint, "down");
        touch(Phase::Ended, kSwapPoint, "up");
        for (int i = 0; i < kMaxWaitFrames && layer_->touchState != 0; ++i) advance();
    }
    touch(Phase::Began, choice.point, "down");
    touch(Phase::Moved, choice.point, "move");
    touch(Phase::Ended, choice.point, "up");
    ++result_.shotsUsed;
}

RunResult Run::play() {
    restartRandomStream();
    // A new player: the first levels show their guide tip, which the bot waits out.
    for (int level = 0; level < kGuideTipLevels; ++level)
        fw::KeyValueStore::getInstance()->setIntegerForKey("GuideKey" + std::to_string(level), 0);
    LocalData::getInstance()->progress().load(newPlayerState());
    GameManager* config = GameManager::getInstance();
    CsvRow& row = config->modeSetSingleTable.at(static_cast<size_t>(settings_.level));
    const std::string tableShots = row["Balls"];
    if (settings_.shots > 0) row["Balls"] = std::to_string(settings_.shots);

    scene_ = GameScene::createGameScene(settings_.level);
    if (!scene_) {
        result_.end = "cannot-start";
        row["Balls"] = tableShots;
        return result_;
    }
    fw::Engine::getInstance()->replaceScene(scene_);
    layer_ = scene_->gameLayer;
    advance();
    result_.shotsGiven = layer_->shotsLeft;
    ShotProbe probe(settings_.level);

    while (!ended_) {
        int waited = 0;
        while (!ended_ && !layer_->isAllFalling) {
            ended_ = handlePopups();
            if (ended_ || isReady()) break;
            advance();
            if (++waited > kMaxWaitFrames) {
                result_.end = "stuck";
                ended_ = true;
            }
        }
        if (ended_ || layer_->isAllFalling) break;
        if (layer_->shotsLeft <= 0 || result_.shotsUsed >= kMaxShots) {
            result_.end = "lost-shots";
            ended_ = true;
            break;
        }
        const std::vector<Choice> all = candidates(probe);
        const Choice& choice = choose(all);
        const Choice chosen = choice;
        const int colour =
            chosen.swap ? layer_->nextBubble->getType() : layer_->shootBubble->getType();
        const int other =
            chosen.swap ? layer_->shootBubble->getType() : layer_->nextBubble->getType();
        probe.tryShot(*layer_, colour, other, chosen.point);
        const std::vector<int> foreseen = probe.board();
        fire(chosen);
        for (int i = 0; i < kMaxWaitFrames && (layer_->isShooting || layer_->touchState != 0);
             ++i) {
            if (handlePopups()) break;
            advance();
        }
        if (!layer_->isAllFalling && boardOf(*layer_) != foreseen) ++result_.mispredicted;
    }
    finish();
    if (pendingFrames_ > 0) result_.script.push_back("wait " + std::to_string(pendingFrames_));
    row["Balls"] = tableShots;
    return result_;
}

void Run::finish() {
    ItemLayer* hud = scene_->itemLayer;
    if (layer_->isAllFalling) {
        result_.cleared = true;
        result_.boardScore = hud->score;
        result_.shotsUsed = result_.shotsGiven - layer_->shotsLeft;
        if (settings_.untilCleared) {
            result_.score = hud->score;
            result_.won = true;
            result_.end = "cleared";
            return;
        }
        bool shown = false;
        for (int i = 0; i < kMaxEndFrames && !shown; ++i) {
            shown = handlePopups();
            if (!shown) advance();
        }
        if (!shown) result_.end = "stuck";
    }
    result_.score = hud->score;
    const CsvRow& row =
        GameManager::getInstance()->modeSetSingleTable.at(static_cast<size_t>(settings_.level));
    bool lost = false;
    for (fw::Node* child : scene_->getChildren()) {
        result_.won = result_.won || dynamic_cast<GameWinLayer*>(child) != nullptr;
        lost = lost || dynamic_cast<GameOverLayer*>(child) != nullptr;
    }
    if (result_.won) {
        result_.stars = stage::thresholdsPassed(row, result_.score);
        result_.end = "won";
    } else if (lost && result_.end.empty()) {
        result_.end = layer_->isAllFalling ? "lost-score" : "lost-too-low";
    }
}

}  // namespace

const char* playerName(Player player) {
    return player == Player::Strong ? "strong" : "casual";
}

RunResult playLevel(const RunSettings& settings) {
    Run run(settings);
    return run.play();
}
