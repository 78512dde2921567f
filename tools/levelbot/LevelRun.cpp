#include "LevelRun.h"

#include "BoardState.h"
#include "Data/GameManager.h"
#include "Data/LocalData.h"
#include "Data/RandomStream.h"
#include "Data/SaveRecord.h"
#include "GameScene/GameLayer.h"
#include "GameScene/GameOverLayer.h"
#include "GameScene/GameScene.h"
#include "GameScene/GameWinLayer.h"
#include "GameScene/ItemLayer.h"
#include "GameScene/StageRules.h"
#include "Popups/GiftLayer.h"
#include "Popups/LayoutTags.h"
#include "ShotProbe.h"

#include "base/Ref.h"
#include "input/EventDispatcher.h"
#include "platform/Script.h"
#include "scene/Engine.h"
#include "storage/KeyValueStore.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <numeric>
#include <random>
#include <tuple>

namespace {

using Phase = fw::EventDispatcher::Phase;

constexpr int kGuideTipLevels = 6;
constexpr int kGuideTipZ = 10000;
// Aims from 18° to 162° above the horizon: the flattest a finger on the screen can give.
constexpr double kFirstAngle = 18;
constexpr double kLastAngle = 162;
const fw::Vec2 kShooter(320, 155);
// A point below this line swaps the loaded and the waiting bubble.
const fw::Vec2 kSwapPoint(320, 150);
// The strong player's runs after the first choose their first shots among this many of the best.
constexpr int kOpeningShots = 2;
constexpr int kOpeningChoices = 4;
constexpr int kMaxShots = 300;
// The most draws of the game's stream a run's level starts after.
constexpr int kEarlierDraws = 10000;
constexpr int kMaxWaitFrames = 60 * 60;
constexpr int kMaxEndFrames = 60 * 90;

// How a person plays: which of the few best targets they take, how far they miss it, and how
// long they look before they shoot.
struct Persona {
    double aimError;  // degrees, the spread of the miss (a normal distribution)
    int choices;      // targets weighed: the best few different results
    // How much worse a target may look and still be taken: one that looks this much worse than
    // the best (in the points of `valueOf`: 100 a bubble taken off) is taken e times less often.
    double tolerance;
    bool careful;     // weighs where a shot that clears nothing leaves the board
    int thinkFrames;  // the least time spent aiming a shot; up to half as much again
    // Degrees between the aims weighed: a player who misses by degrees tells no finer.
    double angleStep;
};

Persona personaOf(Player player) {
    switch (player) {
        case Player::Strong:
            return {0, 1, 1, true, 0, 1};
        case Player::Expert:
            return {0.5, 2, 30, true, 90, 1};
        case Player::Regular:
            return {2, 3, 100, true, 100, 2};
        case Player::Casual:
            return {4, 3, 250, false, 110, 2};
    }
    return {};
}

struct Choice {
    double angle = 0;
    fw::Vec2 point;
    bool swap = false;
    double value = 0;
    ShotOutcome outcome;
};

// The touch point of an aim: on the edge of the field, far enough from the shooter to aim with,
// in whole pixels as a finger on the screen gives it.
fw::Vec2 aimPoint(double angle) {
    const double radians = angle * M_PI / 180;
    const double dx = std::cos(radians), dy = std::sin(radians);
    const double reach = std::min(std::abs(dx) > 1e-9 ? 300 / std::abs(dx) : 1e9, 850 / dy);
    return {static_cast<float>(std::round(kShooter.x + reach * dx)),
            static_cast<float>(std::round(kShooter.y + reach * dy))};
}

// Below this a landing brings the board near the line that loses the level.
constexpr double kSafeY = 500;
constexpr double kRowPitch = 52;

// How much a player wants this landing: finishing the level, then bubbles taken off the board
// and points; for a shot that clears nothing, a group of its colour to clear next, and (for a
// careful player) a landing low on the board, where a later clear above it takes it down too
// (measured: this needs fewer shots than keeping the board short), but not near the line that
// loses the level.
double valueOf(const ShotOutcome& outcome, bool careful) {
    if (!outcome.landed || outcome.lost) return -1e9;
    if (outcome.levelCleared) return 1e6 + outcome.points;
    if (outcome.removed > 0) return 1000 + 100.0 * outcome.removed + 0.2 * outcome.points;
    const double rowsBelowSafe = std::max(0.0, (kSafeY - outcome.restY) / kRowPitch);
    return 10.0 * outcome.group - (careful ? 3.0 * outcome.cell.row : 0) - 40.0 * rowsBelowSafe;
}

// What a person makes of a landing, on a scale where an aim is weighed with its neighbours:
// losing is the worst, finishing the level the best, but neither outweighs everything else.
double personValue(const ShotOutcome& outcome, bool careful) {
    if (!outcome.landed || outcome.lost) return -3000;
    if (outcome.levelCleared) return 5000;
    return valueOf(outcome, careful);
}

// The bot's own stream: a uniform number in [0, 1) and a normal one, written out so that every
// C++ library draws the same from the same seed.
double uniform(std::mt19937& random) {
    return (static_cast<double>(random()) + 0.5) / 4294967296.0;
}

double normal(std::mt19937& random) {
    const double u = uniform(random), v = uniform(random);
    return std::sqrt(-2 * std::log(u)) * std::cos(2 * M_PI * v);
}

class Run {
public:
    explicit Run(const RunSettings& settings)
        : settings_(settings),
          persona_(personaOf(settings.player)),
          random_(static_cast<uint32_t>(settings.level * 7919 + settings.run * 104729 +
                                        static_cast<int>(settings.player) * 15485863)) {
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
    // The target this player aims at, and the aim it actually fires.
    Choice choose(const std::vector<Choice>& all);
    Choice aimLikeAPerson(const std::vector<Choice>& all);
    void fire(const Choice& choice);
    void finish();

    RunSettings settings_;
    Persona persona_;
    RunResult result_;
    std::mt19937 random_;
    GameScene* scene_ = nullptr;
    GameLayer* layer_ = nullptr;
    int pendingFrames_ = 0;
    int goFrame_ = -1;  // the frame the start mask went
    int frame_ = 0;
    int thinkFrames_ = 0;
    bool ended_ = false;
};

void Run::advance(int frames) {
    for (int i = 0; i < frames; ++i) {
        // The logic of a frame without its drawing: nobody looks, and drawing changes nothing.
        fw::Engine::getInstance()->runLogicStep();
        fw::AutoreleasePool::current().clear();
        ++frame_;
        if (goFrame_ < 0 && !scene_->maskLayer) goFrame_ = frame_;
    }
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
    if (layer_->getTouchState() != 0 || layer_->getIsShooting() || scene_->maskLayer ||
        scene_->bubbleMaskLayer || scene_->itemMaskLayer)
        return false;
    if (layer_->getBaffle()->getNumberOfRunningActions() > 0) return false;
    for (const fw::Node* child : scene_->getChildren())
        if (dynamic_cast<const GiftLayer*>(child)) return false;
    for (const fw::Node* child : layer_->getChildren())
        if (child->getLocalZOrder() == kGuideTipZ) return false;
    for (const auto& row : layer_->getBubbles())
        for (const Bubble* bubble : row)
            if (bubble && bubble->getNumberOfRunningActions() > 0) return false;
    return true;
}

std::vector<Choice> Run::candidates(ShotProbe& probe) {
    const int loaded = layer_->getShootBubble()->getType();
    const int waiting = layer_->getNextBubble()->getType();
    std::vector<Choice> all;
    // Aims that land in the same cell do the same; the swap is tried once per cell.
    std::map<std::tuple<int, int, bool>, std::vector<double>> byCell;
    for (double angle = kFirstAngle; angle <= kLastAngle + 1e-9; angle += persona_.angleStep) {
        const fw::Vec2 point = aimPoint(angle);
        Choice choice{angle, point, false, 0, probe.tryShot(*layer_, false, point)};
        choice.value = valueOf(choice.outcome, true);
        byCell[{choice.outcome.cell.row, choice.outcome.cell.col, choice.outcome.lost}].push_back(
            angle);
        all.push_back(choice);
    }
    if (waiting != loaded && !board::isItemBubble(waiting)) {
        for (const auto& [cell, angles] : byCell) {
            const double angle = angles[angles.size() / 2];
            const fw::Vec2 point = aimPoint(angle);
            Choice choice{angle, point, true, 0, probe.tryShot(*layer_, true, point)};
            // A swap costs a touch: only taken when it is better.
            choice.value = valueOf(choice.outcome, true) - 1;
            all.push_back(choice);
        }
    }
    return all;
}

Choice Run::choose(const std::vector<Choice>& all) {
    if (settings_.player != Player::Strong) return aimLikeAPerson(all);
    std::vector<const Choice*> order;
    for (const Choice& choice : all) order.push_back(&choice);
    std::stable_sort(order.begin(), order.end(),
                     [](const Choice* a, const Choice* b) { return a->value > b->value; });
    // The best few different results that do not lose.
    std::vector<const Choice*> targets;
    for (const Choice* choice : order) {
        if (choice->value < -1e8) break;
        const bool seen = std::any_of(targets.begin(), targets.end(), [&](const Choice* target) {
            return target->outcome.board == choice->outcome.board;
        });
        if (!seen) targets.push_back(choice);
    }
    if (targets.empty()) return *order.front();
    // The runs after the first part ways at once: among the best results at the start.
    const bool opening = settings_.run > 0 && result_.shotsUsed < kOpeningShots;
    const size_t count = std::min<size_t>(targets.size(), opening ? kOpeningChoices : 1);
    return *targets[std::uniform_int_distribution<size_t>(0, count - 1)(random_)];
}

// A person weighs each aim by what its neighbours do too, as far as they expect to miss (a
// careless player expects to miss by less than they do), takes one of the best few, and misses.
Choice Run::aimLikeAPerson(const std::vector<Choice>& all) {
    // The plain aims come first, one per angle; then one swapped aim per landing cell, and the
    // swapped bubble lands where the loaded one would at the same angle.
    std::vector<const Choice*> plain, swapped;
    std::map<std::tuple<int, int, bool>, const Choice*> swapByCell;
    for (const Choice& choice : all) {
        const auto cell =
            std::tuple(choice.outcome.cell.row, choice.outcome.cell.col, choice.outcome.lost);
        if (choice.swap)
            swapByCell[cell] = &choice;
        else
            plain.push_back(&choice);
    }
    for (const Choice* aim : plain) {
        const auto found = swapByCell.find(
            std::tuple(aim->outcome.cell.row, aim->outcome.cell.col, aim->outcome.lost));
        swapped.push_back(found == swapByCell.end() ? nullptr : found->second);
    }
    // The share of shots aimed at one aim that land nearest the aim `d` steps away (a shot past
    // the last aim counts as the last aim's).
    const double spread = persona_.aimError / persona_.angleStep;
    const int reach = static_cast<int>(std::ceil(4 * spread));
    std::vector<double> kernel;
    for (int d = -reach; d <= reach; ++d)
        kernel.push_back(0.5 * (std::erfc(-(d + 0.5) / (spread * M_SQRT2)) -
                                std::erfc(-(d - 0.5) / (spread * M_SQRT2))));
    auto expectedAt = [&](const std::vector<const Choice*>& grid, size_t i) {
        double expected = 0;
        const int last = static_cast<int>(grid.size()) - 1;
        for (int d = -reach; d <= reach; ++d) {
            const Choice* aim =
                grid[static_cast<size_t>(std::clamp(static_cast<int>(i) + d, 0, last))];
            expected += kernel[static_cast<size_t>(d + reach)] *
                        (aim ? personValue(aim->outcome, persona_.careful) : -3000);
        }
        return expected;
    };
    struct Target {
        const Choice* aim;
        double expected;
    };
    std::vector<Target> targets;
    for (const bool swap : {false, true}) {
        const std::vector<const Choice*>& grid = swap ? swapped : plain;
        if (swap && swapByCell.empty()) continue;
        for (size_t i = 0; i < grid.size(); ++i)
            if (grid[i]) targets.push_back({grid[i], expectedAt(grid, i) - (swap ? 1 : 0)});
    }
    std::stable_sort(targets.begin(), targets.end(),
                     [](const Target& a, const Target& b) { return a.expected > b.expected; });
    // The best few that leave different boards.
    std::vector<const Target*> few;
    for (const Target& target : targets) {
        const bool seen = std::any_of(few.begin(), few.end(), [&](const Target* t) {
            return t->aim->swap == target.aim->swap &&
                   t->aim->outcome.board == target.aim->outcome.board;
        });
        if (!seen) few.push_back(&target);
        if (static_cast<int>(few.size()) == persona_.choices) break;
    }
    // Near-equal targets are taken about as often; one that plainly does less, seldom.
    std::vector<double> weights;
    for (const Target* target : few)
        weights.push_back(
            std::exp((target->expected - few.front()->expected) / persona_.tolerance));
    double draw = uniform(random_) * std::accumulate(weights.begin(), weights.end(), 0.0);
    size_t pick = 0;
    while (pick + 1 < few.size() && draw >= weights[pick]) draw -= weights[pick++];
    Choice fired = *few[pick]->aim;
    fired.angle =
        std::clamp(fired.angle + persona_.aimError * normal(random_), kFirstAngle, kLastAngle);
    fired.point = aimPoint(fired.angle);
    return fired;
}

void Run::fire(const Choice& choice) {
    if (choice.swap) {
        ++result_.swaps;
        touch(Phase::Began, kSwapPoint, "down");
        touch(Phase::Ended, kSwapPoint, "up");
        for (int i = 0; i < kMaxWaitFrames && layer_->getTouchState() != 0; ++i) advance();
    }
    touch(Phase::Began, choice.point, "down");
    touch(Phase::Moved, choice.point, "move");
    touch(Phase::Ended, choice.point, "up");
    ++result_.shotsUsed;
}

RunResult Run::play() {
    // The game draws its colours, lucky bubbles and gift packs from one stream, which a player
    // reaches a level with wherever the title, the menu and earlier levels left it. From one
    // start every run would draw the same colours (and a fresh game's draws 2-18 hold no first
    // colour): each run but the first moves it on by a number of draws of its own.
    restartRandomStream();
    if (settings_.run > 0 && !settings_.freshStream)
        for (int draws = static_cast<int>(uniform(random_) * kEarlierDraws); draws > 0; --draws)
            lrand48();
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
    result_.shotsGiven = layer_->getShotsLeft();
    ShotProbe probe(settings_.level);

    while (!ended_) {
        int waited = 0;
        while (!ended_ && !layer_->getIsAllFalling()) {
            ended_ = handlePopups();
            if (ended_ || isReady()) break;
            advance();
            if (++waited > kMaxWaitFrames) {
                result_.end = "stuck";
                ended_ = true;
            }
        }
        if (ended_ || layer_->getIsAllFalling()) break;
        if (layer_->getShotsLeft() <= 0 || result_.shotsUsed >= kMaxShots) {
            result_.end = "lost-shots";
            ended_ = true;
            break;
        }
        const std::vector<Choice> all = candidates(probe);
        const Choice chosen = choose(all);
        // A person looks at the board before shooting; the level waits for them, so the bot
        // counts that time without playing it.
        thinkFrames_ +=
            persona_.thinkFrames + static_cast<int>(uniform(random_) * persona_.thinkFrames / 2);
        const ShotOutcome landing = probe.tryShot(*layer_, chosen.swap, chosen.point);
        if (landing.board != chosen.outcome.board) ++result_.missedShots;
        const std::vector<int> foreseen = probe.board();
        fire(chosen);
        for (int i = 0;
             i < kMaxWaitFrames && (layer_->getIsShooting() || layer_->getTouchState() != 0); ++i) {
            if (handlePopups()) break;
            advance();
        }
        if (!layer_->getIsAllFalling() && boardOf(*layer_) != foreseen) ++result_.mispredicted;
    }
    finish();
    if (goFrame_ >= 0) result_.frames = frame_ - goFrame_ + thinkFrames_;
    if (pendingFrames_ > 0) result_.script.push_back("wait " + std::to_string(pendingFrames_));
    row["Balls"] = tableShots;
    return result_;
}

void Run::finish() {
    ItemLayer* hud = scene_->itemLayer;
    if (layer_->getIsAllFalling()) {
        result_.cleared = true;
        result_.boardScore = hud->score;
        result_.shotsUsed = result_.shotsGiven - layer_->getShotsLeft();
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
        result_.end = layer_->getIsAllFalling() ? "lost-score" : "lost-too-low";
    }
}

constexpr const char* kPlayerNames[] = {"strong", "expert", "regular", "casual"};

}  // namespace

const char* playerName(Player player) {
    return kPlayerNames[static_cast<int>(player)];
}

bool playerNamed(const std::string& name, Player& player) {
    for (size_t i = 0; i < std::size(kPlayerNames); ++i) {
        if (name != kPlayerNames[i]) continue;
        player = static_cast<Player>(i);
        return true;
    }
    return false;
}

RunResult playLevel(const RunSettings& settings) {
    Run run(settings);
    return run.play();
}
