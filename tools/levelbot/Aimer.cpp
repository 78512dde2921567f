/*
 * Simulates whole games on a simplified board to measure how many shots a level takes. playAimer
 * reads a level from the tables, which must be loaded beforehand, and plays each run on a fresh
 * Game with its own seed. For every shot playOnce tries the aims on copies of the Game, ranks the
 * results with valueOf and fires the winner on the real one, which moves the board, shooter pair,
 * scroll and lucky meter on together. The shot counts become summaries, and aimerTable turns those
 * into text.
 */
#include "Aimer.h"

#include "Data/GameManager.h"
#include "Data/LocalConfig.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <sstream>

namespace {

// The board as the player sees it: 50 rows of 10 cells, row 0 at the bottom, odd rows half a
// cell to the right with 9 cells; bubbles 60 px across, rows 30·√3 px apart.
constexpr int kRows = 50;
constexpr int kCols = 10;
constexpr int kFirstRow = 8;
const double kPitch = 30 * std::sqrt(3.0);
constexpr double kShooterX = 320, kShooterY = 155;
constexpr double kStep = 25;
constexpr double kTouch = 64;  // a flying bubble stops this close to one on the board
constexpr double kTopStop = 1136 - 80;
constexpr double kLoseY = 340;  // a bubble resting lower loses the level
constexpr int kLuckyKind = 11;
constexpr int kMostShots = 300;

int atoiOf(const CsvRow& row, const std::string& column) {
    const auto it = row.find(column);
    return it == row.end() ? 0 : std::atoi(it->second.c_str());
}

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, separator);) parts.push_back(part);
    return parts;
}

bool isCell(int r, int c) {
    return r >= 0 && r < kRows && c >= 0 && c < (r % 2 ? kCols - 1 : kCols);
}

// Odd rows sit half a cell to the right: (9, 4) touches (10, 4) and (10, 5) above it, while (8, 4)
// touches (9, 3) and (9, 4). Cells off the board are included, so the caller has to check them.
std::array<std::pair<int, int>, 6> around(int r, int c) {
    const int shifted = c + r % 2;
    return {{{r + 1, shifted - 1},
             {r + 1, shifted},
             {r, c + 1},
             {r - 1, shifted},
             {r - 1, shifted - 1},
             {r, c - 1}}};
}

// A cell holds a bubble kind, 0 for none. `rows` is one past the highest row in use, so row `rows
// - 1` is the one the board hangs from.
struct Level {
    std::array<std::array<int, kCols>, kRows> cells{};
    int rows = kFirstRow;
    std::vector<int> colours;
    int shots = 0;
};

Level readLevel(int level) {
    const GameManager* config = GameManager::getInstance();
    const CsvRow& row = config->modeSetSingleTable.at(static_cast<size_t>(level));
    Level out;
    for (const std::string& id : split(row.at("IndexGroupID"), '#')) {
        const CsvTable lines =
            LocalConfig::getInstance()->getDataByFile("csv/Templet" + id + ".csv");
        const int n = static_cast<int>(lines.size());
        for (int i = 0; i < n && out.rows + n - 1 - i < kRows; ++i)
            for (int c = 0; c < kCols; ++c)
                out.cells[out.rows + n - 1 - i][c] =
                    atoiOf(lines[i], "Col" + std::to_string(c + 1));
        out.rows = std::min(kRows, out.rows + n);
    }
    // Only the last four digits count, starting from 1: 20003 picks entry 2.
    const auto list = static_cast<size_t>(atoiOf(row, "BallList") % 10000 - 1);
    for (const std::string& colour : split(config->ballListTable.at(list).at("ColorList"), '#'))
        out.colours.push_back(std::atoi(colour.c_str()));
    out.shots = atoiOf(row, "Balls");
    return out;
}

// One game on the model: the board, where it stands, the shooter pair and the meters.
class Game {
public:
    // The palette holds each colour once, so random draws are even between colours. It must be
    // filled before the first draw(), which falls back on it when the list runs out.
    Game(const Level& level, uint32_t seed) : level_(level), cells_(level.cells), random_(seed) {
        for (int colour : level.colours)
            if (std::find(palette_.begin(), palette_.end(), colour) == palette_.end())
                palette_.push_back(colour);
        loaded_ = draw();
        waiting_ = draw();
        barY_ = centreY(level.rows - 1) + 20;
    }

    struct Result {
        bool lost = false, cleared = false;
        int removed = 0, group = 0;
        double restY = 0;
    };

    // Where a shot at `angle` ends and what it does, on a copy of this game.
    Result tryShot(double angle, bool swapped) const {
        // The copy carries the random engine too, so trying a shot uses up none of the real game's
        // draws.
        Game copy = *this;
        return copy.shoot(angle, swapped);
    }

    // countBubbles() must have run before the first shot, since `removed` is worked out from
    // before_.
    Result shoot(double angle, bool swapped) {
        if (swapped) std::swap(loaded_, waiting_);
        const int kind = loaded_;
        loaded_ = waiting_;
        waiting_ = draw();
        double x = kShooterX, y = kShooterY;
        double dx = std::cos(angle * M_PI / 180), dy = std::sin(angle * M_PI / 180);
        Result result;
        // At 18°, the flattest aim tried, a step climbs 25 · sin 18° ≈ 7.7 px, so the 901 px to
        // the top stop take about 117 frames, well within the 400.
        for (int frame = 0; frame < 400; ++frame) {
            if (x + 60 > 620 || x < 80) dx = -dx;
            x += kStep * dx;
            y += kStep * dy;
            if (y + 30 >= barY_ || y >= kTopStop || nearBubble(x, y)) break;
        }
        result.restY = y;
        const std::optional<std::pair<int, int>> cell = restingCell(x, y);
        if (y < kLoseY || !cell || cell->first <= 0) {
            result.lost = true;
            return result;
        }
        const auto [r, c] = *cell;
        cells_[r][c] = kind;
        std::array<std::array<bool, kCols>, kRows> same{};
        const int group = fill(r, c, kind, same);
        if (group >= 3) {
            int held = 0;
            for (int rr = 0; rr < kRows; ++rr)
                for (int cc = 0; cc < kCols; ++cc)
                    if (same[rr][cc]) cells_[rr][cc] = 0;
            const auto hanging = heldCells();
            for (int rr = 0; rr < kRows; ++rr) {
                for (int cc = 0; cc < kCols; ++cc) {
                    if (!cells_[rr][cc]) continue;
                    if (hanging[rr][cc])
                        ++held;
                    else
                        cells_[rr][cc] = 0;
                }
            }
            // The 1 is the bubble just fired: with 40 before, a group of 3 and 2 more falling, 36
            // are held and 40 + 1 - 36 = 5 are removed.
            result.removed = before_ + 1 - held;
            before_ = held;
            result.cleared = held <= 5;
            ++combo_;
            // Clears in a row earn 5, 10, 15 points and so on; a miss earns 1 and starts the count
            // again.
            lucky_ += 5 * combo_;
            luckyReward();
            // The board comes down only while the bar is at 800 or higher. A clear that finds it
            // lower locks the move until a miss finds the bar at 800 or more again.
            if (canMoveDown_) {
                if (barY_ < 800) {
                    canMoveDown_ = false;
                } else if (const int empty = emptyRowsAbove(); empty > 0) {
                    scroll(-(empty + 2));
                }
            }
        } else {
            result.group = group;
            ++before_;
            combo_ = 0;
            ++lucky_;
            luckyReward();
            if (barY_ >= 800) canMoveDown_ = true;
            // Row scrollRows_ + 6 stays at about y 469 however far the board has scrolled. A
            // bubble there after a miss lifts the whole board by one row.
            if (rowHolds(scrollRows_ + 6)) scroll(1);
        }
        return result;
    }

    bool canSwap() const { return loaded_ != waiting_; }
    void countBubbles() {
        before_ = 0;
        for (const auto& row : cells_)
            for (int kind : row) before_ += kind ? 1 : 0;
    }

private:
    double centreX(int r, int c) const { return 60.0 * c + (r % 2 ? 80 : 50); }
    double centreY(int r) const { return base_ + 30 + r * kPitch; }

    int draw() {
        if (next_ < level_.colours.size()) return level_.colours[next_++];
        return palette_[std::uniform_int_distribution<size_t>(0, palette_.size() - 1)(random_)];
    }

    bool nearBubble(double x, double y) const {
        // Inverts centreY and rounds to the nearest row. A row three away is at least 2.5 · 52 =
        // 130 px off, beyond kTouch, so two either side are enough.
        const int row = static_cast<int>(std::floor((y - base_ - 30) / kPitch + 0.5));
        for (int r = std::max(0, row - 2); r <= std::min(kRows - 1, row + 2); ++r) {
            const double ddy = centreY(r) - y;
            for (int c = 0; c < kCols; ++c) {
                if (!cells_[r][c]) continue;
                const double ddx = centreX(r, c) - x;
                if (ddx * ddx + ddy * ddy < kTouch * kTouch) return true;
            }
        }
        return false;
    }

    // The nearest free cell to the resting point.
    std::optional<std::pair<int, int>> restingCell(double x, double y) const {
        std::optional<std::pair<int, int>> best;
        double bestDistance = 1e18;
        const int row = static_cast<int>(std::floor((y - base_ - 30) / kPitch + 0.5));
        for (int r = row - 1; r <= row + 1; ++r) {
            for (int c = 0; c < kCols; ++c) {
                if (!isCell(r, c) || cells_[r][c]) continue;
                const double d = std::hypot(centreX(r, c) - x, centreY(r) - y);
                if (d < bestDistance) {
                    bestDistance = d;
                    best = {r, c};
                }
            }
        }
        if (row < 0 || row >= kRows) return std::nullopt;
        return best;
    }

    // Flood fill: `seen` ends up marking the group and also stops the recursion from revisiting
    // cells. A lucky bubble joins no group, so it leaves the board only by losing its hold.
    int fill(int r, int c, int kind, std::array<std::array<bool, kCols>, kRows>& seen) const {
        if (!isCell(r, c) || seen[r][c] || cells_[r][c] != kind || kind == kLuckyKind) return 0;
        seen[r][c] = true;
        int count = 1;
        for (const auto& [nr, nc] : around(r, c)) count += fill(nr, nc, kind, seen);
        return count;
    }

    // Held from the top row, spreading only sideways and down.
    std::array<std::array<bool, kCols>, kRows> heldCells() const {
        std::array<std::array<bool, kCols>, kRows> held{};
        const int top = level_.rows - 1;
        for (int c = 0; c < kCols; ++c) held[top][c] = cells_[top][c] != 0;
        auto hold = [&](int r, int c) {
            if (r >= 0 && c >= 0 && c < kCols && cells_[r][c]) held[r][c] = true;
        };
        // Going from the top down, each row has all its marks from above before it spreads them.
        // Two passes are needed to reach both sides: a bubble held at column 5 passes its hold to
        // 6 and 7 in the first, to 4 and 3 in the second.
        for (int r = top; r >= 1; --r) {
            auto below = [&](int c) {
                if (r % 2) {
                    hold(r - 1, c);
                    hold(r - 1, c + 1);
                } else {
                    hold(r - 1, c - 1);
                    hold(r - 1, c);
                }
            };
            for (int c = 0; c < kCols; ++c) {
                if (!held[r][c]) continue;
                hold(r, c + 1);
                below(c);
            }
            for (int c = kCols - 1; c >= 0; --c) {
                if (!held[r][c]) continue;
                hold(r, c - 1);
                below(c);
            }
        }
        return held;
    }

    bool rowHolds(int r) const {
        if (r < 0 || r >= kRows) return false;
        return std::any_of(cells_[r].begin(), cells_[r].end(), [](int kind) { return kind; });
    }

    int emptyRowsAbove() const {
        int empty = 0;
        for (int r = scrollRows_ + 10; r < kRows && !rowHolds(r); ++r) ++empty;
        return empty;
    }

    // Positive `rows` lift the board, negative ones lower it. The three values must change
    // together: base_ stays 127 - kPitch · scrollRows_, which keeps a row counted from scrollRows_
    // at a fixed height on the screen.
    void scroll(int rows) {
        base_ += kPitch * rows;
        barY_ += kPitch * rows;
        scrollRows_ -= rows;
    }

    // Every 100 points of the lucky meter: a lucky bubble (one of the first sixteen below the
    // top row) or a lucky gift; once a gift waits untaken, always the bubble.
    void luckyReward() {
        if (lucky_ < 100) return;
        lucky_ = 0;
        // giftWaiting_ is never set back, so a game gives at most one gift.
        if (!giftWaiting_ && random_() % 2 == 0) {
            giftWaiting_ = true;
            return;
        }
        std::vector<std::pair<int, int>> candidates;
        for (int r = 0; r < level_.rows - 1; ++r)
            for (int c = 0; c < kCols; ++c)
                if (cells_[r][c] && candidates.size() < 16) candidates.emplace_back(r, c);
        if (candidates.empty()) return;
        const auto [r, c] =
            candidates[std::uniform_int_distribution<size_t>(0, candidates.size() - 1)(random_)];
        cells_[r][c] = kLuckyKind;
    }

    // A reference, so the level must outlive the game and its copies.
    const Level& level_;
    std::array<std::array<int, kCols>, kRows> cells_;
    std::mt19937 random_;
    std::vector<int> palette_;
    size_t next_ = 0;
    int loaded_ = 0, waiting_ = 0;
    double base_ = 127, barY_ = 0;
    int scrollRows_ = 0, combo_ = 0, lucky_ = 0, before_ = 0;
    bool canMoveDown_ = true, giftWaiting_ = false;
};

// The best immediate result: the level cleared, then the most bubbles off the board; for a shot
// that clears nothing, the largest group of its colour joined, kept away from the losing line.
double valueOf(const Game::Result& r) {
    if (r.lost) return -1e9;
    if (r.cleared) return 1e6;
    // The constants keep the classes apart: removing 5 is worth 1500, while a miss has a group of
    // 2 at most and gets 20 or less. Resting at y 448, one row under 500, turns that 20 into -20.
    if (r.removed > 0) return 1000 + 100.0 * r.removed;
    return 10.0 * r.group - 40.0 * std::max(0.0, (500 - r.restY) / 52);
}

// Shots to clear the board, or nothing if the run never does.
std::optional<int> playOnce(const Level& level, uint32_t seed) {
    Game game(level, seed);
    game.countBubbles();
    for (int shot = 1; shot <= kMostShots; ++shot) {
        double bestAngle = 90, bestValue = -1e18;
        bool bestSwap = false;
        for (const bool swap : {false, true}) {
            if (swap && !game.canSwap()) continue;
            for (double angle = 18; angle <= 162; angle += 1) {
                // A swap costs 1, so it must do better to be taken. Among equal values the first
                // aim tried wins, as the comparison is strict.
                const double value = valueOf(game.tryShot(angle, swap)) - (swap ? 1 : 0);
                if (value > bestValue) {
                    bestValue = value;
                    bestAngle = angle;
                    bestSwap = swap;
                }
            }
        }
        const Game::Result result = game.shoot(bestAngle, bestSwap);
        if (result.lost) return std::nullopt;
        if (result.cleared) return shot;
    }
    return std::nullopt;
}

}  // namespace

std::vector<AimerSummary> playAimer(int first, int last, int runs) {
    std::vector<AimerSummary> summaries;
    for (int shown = first; shown <= last; ++shown) {
        const Level level = readLevel(shown - 1);
        AimerSummary s;
        s.level = shown;
        s.runs = runs;
        s.shotsGiven = level.shots;
        std::vector<int> shots;
        for (int run = 0; run < runs; ++run) {
            const std::optional<int> used =
                playOnce(level, static_cast<uint32_t>(shown * 1000003 + run * 7919));
            // A run that never clears counts as 301 shots, so it sorts last and pushes up the
            // median and the percentile.
            shots.push_back(used.value_or(kMostShots + 1));
            if (used && *used <= level.shots) ++s.wins;
        }
        std::sort(shots.begin(), shots.end());
        // With an even number of runs this is the upper of the two middle values. `runs` must be
        // at least 1.
        s.shotsMedian = shots[shots.size() / 2];
        // Nearest rank: 30 runs give ceil(28.5) - 1 = 28, the 29th of the sorted values.
        s.shotsHigh = shots[std::min(shots.size() - 1,
                                     static_cast<size_t>(std::ceil(0.95 * shots.size())) - 1)];
        s.shotsMax = shots.back();
        summaries.push_back(s);
    }
    return summaries;
}

std::string aimerTable(const std::vector<AimerSummary>& summaries) {
    std::string text =
        "Levels played by an independent greedy aimer on its own model of the board rules "
        "(tools/levelbot/Aimer.cpp)\r\nLevel,Runs,WinPct,Balls,ShotsMedian,ShotsP95,ShotsMax";
    for (const AimerSummary& s : summaries) {
        char line[128];
        // Adding 0.5 before the cast rounds to the nearest percent: 2 wins of 3 give 67.
        std::snprintf(line, sizeof line, "\r\n%d,%d,%d,%d,%d,%d,%d", s.level, s.runs,
                      static_cast<int>(100.0 * s.wins / s.runs + 0.5), s.shotsGiven, s.shotsMedian,
                      s.shotsHigh, s.shotsMax);
        text += line;
    }
    return text;
}
