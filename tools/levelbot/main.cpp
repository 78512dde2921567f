// levelbot: plays the levels of the normal mode on the game's own code, headless, as a strong
// player (the best of its candidate aims, never missing) and as three people who aim at one of
// their best few targets and miss it a little (an expert, a regular and a casual player), and
// reports per level how often each wins, with how many stars, shots, seconds and points.
//
//   levelbot [--levels 1-39] [--runs N] [--first-run K] [--held-out]
//            [--players strong,expert,regular,casual]
//            [--jobs N] [--shots N] [--until-cleared] [--tables DIR] [--from-runs FILE]
//            [--report FILE.csv] [--plot FILE.png] [--runs-out FILE] [--script FILE] [--check]
//            [--aimer-report FILE.csv]
//
// Runs are shared among at most --jobs worker processes (the engine is one per process); every
// run is deterministic, so the same options give the same report. --held-out plays the runs the
// tables are never tuned on. --from-runs reports on runs written earlier by --runs-out (several
// files joined by commas), counting their stars against the tables as they are now.
#include "Aimer.h"
#include "Data/GameManager.h"
#include "HeadlessGame.h"
#include "LevelRun.h"
#include "Plot.h"
#include "Report.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kMaxJobs = 8;
// --check with --aimer-report: the share of runs, in percent, the aimer clears on every level.
constexpr int kAimerClears = 95;

struct Options {
    int firstLevel = 1;
    int lastLevel = 39;
    int runs = 10;
    int firstRun = 0;
    bool heldOut = false;
    std::vector<Player> players = {Player::Strong, Player::Expert, Player::Regular, Player::Casual};
    int jobs = 4;
    int shots = 0;
    bool untilCleared = false;
    std::string tables;
    std::string report;
    std::string plot;
    std::string runsOut;
    std::string fromRuns;
    std::string script;
    std::string aimerReport;
    bool check = false;
};

int usage(const std::string& problem) {
    std::cerr << "levelbot: " << problem << "\n"
              << "usage: levelbot [--levels A-B] [--runs N] [--first-run K] [--held-out]\n"
                 "                [--players strong,expert,regular,casual] [--jobs N] [--shots N]\n"
                 "                [--until-cleared] [--tables DIR] [--from-runs FILE[,FILE]]\n"
                 "                [--report FILE] [--plot FILE] [--runs-out FILE] [--script FILE]\n"
                 "                [--check] [--aimer-report FILE]\n";
    return 2;
}

bool parseInt(const std::string& text, int& value, int low, int high) {
    char* end = nullptr;
    const long parsed = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || parsed < low || parsed > high) return false;
    value = static_cast<int>(parsed);
    return true;
}

// Returns an exit code when the options are wrong.
std::optional<int> parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string text;
        if (option == "--until-cleared") {
            o.untilCleared = true;
        } else if (option == "--held-out") {
            o.heldOut = true;
        } else if (option == "--check") {
            o.check = true;
        } else if (!value(text)) {
            return usage(option + " needs a value");
        } else if (option == "--levels") {
            const size_t dash = text.find('-');
            const std::string first = text.substr(0, dash);
            const std::string last = dash == std::string::npos ? first : text.substr(dash + 1);
            if (!parseInt(first, o.firstLevel, 1, 999) || !parseInt(last, o.lastLevel, 1, 999) ||
                o.firstLevel > o.lastLevel)
                return usage("--levels takes A or A-B");
        } else if (option == "--runs") {
            if (!parseInt(text, o.runs, 1, 1000)) return usage("--runs takes 1 … 1000");
        } else if (option == "--first-run") {
            if (!parseInt(text, o.firstRun, 0, 1000)) return usage("--first-run takes 0 … 1000");
        } else if (option == "--jobs") {
            if (!parseInt(text, o.jobs, 1, kMaxJobs)) return usage("--jobs takes 1 … 8");
        } else if (option == "--shots") {
            if (!parseInt(text, o.shots, 1, 999)) return usage("--shots takes 1 … 999");
        } else if (option == "--players") {
            o.players.clear();
            std::stringstream list(text);
            for (std::string name; std::getline(list, name, ',');) {
                Player player{};
                if (!playerNamed(name, player)) return usage("unknown player " + name);
                o.players.push_back(player);
            }
        } else if (option == "--tables") {
            o.tables = text;
        } else if (option == "--report") {
            o.report = text;
        } else if (option == "--plot") {
            o.plot = text;
        } else if (option == "--from-runs") {
            o.fromRuns = text;
        } else if (option == "--runs-out") {
            o.runsOut = text;
        } else if (option == "--script") {
            o.script = text;
        } else if (option == "--aimer-report") {
            o.aimerReport = text;
        } else {
            return usage("unknown option " + option);
        }
    }
    return std::nullopt;
}

// A run and its script as lines of text, to pass from a worker to the parent.
void writeRun(std::ostream& out, const RunResult& r) {
    out << "run " << r.settings.level << ' ' << static_cast<int>(r.settings.player) << ' '
        << r.settings.run << ' ' << r.cleared << ' ' << r.won << ' ' << r.end << ' ' << r.stars
        << ' ' << r.score << ' ' << r.boardScore << ' ' << r.shotsGiven << ' ' << r.shotsUsed << ' '
        << r.swaps << ' ' << r.missedShots << ' ' << r.mispredicted << ' ' << r.frames << '\n';
    for (const std::string& line : r.script) out << "line " << line << '\n';
}

std::vector<RunResult> readRuns(std::istream& in) {
    std::vector<RunResult> runs;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("line ", 0) == 0 && !runs.empty()) {
            runs.back().script.push_back(line.substr(5));
            continue;
        }
        std::istringstream fields(line.substr(4));
        RunResult r;
        int player = 0;
        fields >> r.settings.level >> player >> r.settings.run >> r.cleared >> r.won >> r.end >>
            r.stars >> r.score >> r.boardScore >> r.shotsGiven >> r.shotsUsed >> r.swaps >>
            r.missedShots >> r.mispredicted >> r.frames;
        r.settings.player = static_cast<Player>(player);
        runs.push_back(r);
    }
    return runs;
}

std::vector<RunSettings> jobsOf(const Options& o) {
    std::vector<RunSettings> jobs;
    for (int level = o.firstLevel; level <= o.lastLevel; ++level)
        for (Player player : o.players)
            for (int run = 0; run < o.runs; ++run)
                jobs.push_back({level - 1, player,
                                o.firstRun + run + (o.heldOut ? kHeldOutFirstRun : 0), o.shots,
                                o.untilCleared, false});
    // The host replays a script from a fresh game's stream.
    if (!o.script.empty() && !jobs.empty()) jobs.front().freshStream = true;
    return jobs;
}

// Plays every job in `jobs` workers; the results come back in job order.
std::vector<RunResult> playAll(const Options& o, const std::vector<RunSettings>& jobs) {
    const int workers = std::min<int>(o.jobs, static_cast<int>(jobs.size()));
    std::string folder = (std::filesystem::temp_directory_path() / "levelbot-XXXXXX").string();
    if (!mkdtemp(folder.data())) {
        std::perror("levelbot: temporary folder");
        std::exit(1);
    }
    std::vector<pid_t> children;
    for (int w = 0; w < workers; ++w) {
        const pid_t pid = fork();
        if (pid == 0) {
            startHeadlessGame(folder + "/store" + std::to_string(w));
            std::ofstream out(folder + "/runs" + std::to_string(w));
            for (size_t j = static_cast<size_t>(w); j < jobs.size(); j += workers)
                writeRun(out, playLevel(jobs[j]));
            out.close();
            _exit(out ? 0 : 1);
        }
        children.push_back(pid);
    }
    bool failed = false;
    for (pid_t pid : children) {
        int status = 0;
        waitpid(pid, &status, 0);
        failed = failed || !WIFEXITED(status) || WEXITSTATUS(status) != 0;
    }
    std::vector<RunResult> runs;
    for (int w = 0; w < workers; ++w) {
        std::ifstream in(folder + "/runs" + std::to_string(w));
        for (RunResult& r : readRuns(in)) runs.push_back(std::move(r));
    }
    std::filesystem::remove_all(folder);
    if (failed || runs.size() != jobs.size()) {
        std::cerr << "levelbot: a worker failed (" << runs.size() << " of " << jobs.size()
                  << " runs came back)\n";
        std::exit(1);
    }
    auto key = [](const RunResult& r) {
        return std::tuple(r.settings.level, static_cast<int>(r.settings.player), r.settings.run);
    };
    std::sort(runs.begin(), runs.end(),
              [&key](const RunResult& a, const RunResult& b) { return key(a) < key(b); });
    return runs;
}

bool writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out) std::cerr << "levelbot: cannot write " << path << "\n";
    return static_cast<bool>(out);
}

// Runs written by --runs-out, from one file or several joined by commas.
std::vector<RunResult> readRunFiles(const std::string& names) {
    std::vector<RunResult> runs;
    std::stringstream list(names);
    for (std::string name; std::getline(list, name, ',');) {
        std::ifstream in(name);
        for (RunResult& r : readRunsTable(in)) runs.push_back(std::move(r));
    }
    return runs;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (auto code = parse(argc, argv, o)) return *code;
    // The parent reads the tables first: the levels asked for must be there, the workers start
    // from them, and the report counts against their thresholds.
    loadTables(o.tables);
    const int levels = static_cast<int>(GameManager::getInstance()->modeSetSingleTable.size());
    if (o.lastLevel > levels)
        return usage("--levels goes from 1 to " + std::to_string(levels) +
                     ", the levels there are");

    if (!o.aimerReport.empty()) {
        const std::vector<AimerSummary> aimer = playAimer(o.firstLevel, o.lastLevel, o.runs);
        bool cleared = true;
        for (const AimerSummary& s : aimer) {
            std::printf(
                "level %2d aimer clears %3d of %3d within %2d shots (median %2d, "
                "95th percentile %2d)\n",
                s.level, s.wins, s.runs, s.shotsGiven, s.shotsMedian, s.shotsHigh);
            // A greedy aim without a plan loses a run now and then; a level it seldom clears
            // within its shots asks too much.
            cleared = cleared && s.wins * 100 >= kAimerClears * s.runs;
        }
        if (!writeFile(o.aimerReport, aimerTable(aimer))) return 1;
        return o.check && !cleared ? 1 : 0;
    }

    std::vector<RunResult> runs;
    if (o.fromRuns.empty()) {
        runs = playAll(o, jobsOf(o));
    } else {
        runs = readRunFiles(o.fromRuns);
        if (runs.empty()) {
            std::cerr << "levelbot: no runs in " << o.fromRuns << "\n";
            return 1;
        }
        // Stars are counted against the tables as they are now.
        recountStars(runs);
    }
    const std::vector<LevelSummary> summaries = summarise(runs);

    for (const LevelSummary& s : summaries) {
        std::printf(
            "level %2d %-7s %-8s win %3.0f%% (%3.0f-%3.0f)  3 stars %3.0f%%  shots %2d (95%% %2d, "
            "max %2d) of %2d  %3d s  score %5d\n",
            s.level, playerName(s.player), s.heldOut ? "held-out" : "tuning",
            100 * s.winRate().share, 100 * s.winRate().low, 100 * s.winRate().high,
            100 * s.starRate(3).share, s.shotsMedian, s.shotsHigh, s.shotsMax, s.shotsGiven,
            s.secondsMedian, s.scoreMedian);
    }
    bool ok = true;
    if (!o.report.empty()) ok = writeFile(o.report, reportTable(summaries)) && ok;
    if (!o.runsOut.empty()) ok = writeFile(o.runsOut, runsTable(runs)) && ok;
    if (!o.plot.empty()) {
        // The plot is drawn by the game's renderer, which wants a game of its own.
        std::string store =
            (std::filesystem::temp_directory_path() / "levelbot-plot-XXXXXX").string();
        if (mkdtemp(store.data())) {
            startHeadlessGame(store);
            ok = writePlot(o.plot, summaries) && ok;
            std::filesystem::remove_all(store);
        } else {
            std::perror("levelbot: temporary folder");
            ok = false;
        }
    }
    if (!o.script.empty()) {
        std::string text =
            "# Level " + std::to_string(o.firstLevel) + " as the bot's " +
            playerName(runs.front().settings.player) + " player played it (" + runs.front().end +
            ", " + std::to_string(runs.front().score) +
            " points), written by tools/levelbot; it ends with the state in end.json.\n";
        for (const std::string& line : runs.front().script) text += line + "\n";
        text += "wait 5\ndump end.json\n";
        ok = writeFile(o.script, text) && ok;
    }
    if (o.check) {
        // The strong player clears every level within its shots in every run; the expert, who
        // misses now and then, in all its runs but one in three at most.
        std::map<std::pair<int, Player>, std::pair<int, int>> lostOf;  // (lost, runs)
        for (const RunResult& r : runs) {
            if (r.settings.player != Player::Strong && r.settings.player != Player::Expert)
                continue;
            auto& [lost, played] = lostOf[{r.settings.level, r.settings.player}];
            ++played;
            if (r.won) continue;
            ++lost;
            std::printf("level %d: the %s player's run %d ends %s after %d shots\n",
                        r.settings.level + 1, playerName(r.settings.player), r.settings.run,
                        r.end.c_str(), r.shotsUsed);
        }
        for (const auto& [key, count] : lostOf) {
            const auto [lost, played] = count;
            if (key.second == Player::Strong ? lost > 0 : 3 * lost > played) ok = false;
        }
    }
    return ok ? 0 : 1;
}
