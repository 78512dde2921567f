// levelbot: plays the levels of the normal mode on the game's own code, headless, as a strong
// player (the best of its candidate aims) and a casual one (a third of its shots anywhere safe),
// and reports per level how often each wins, with how many stars, shots and points.
//
//   levelbot [--levels 1-39] [--runs N] [--players strong,casual] [--jobs N]
//            [--shots N] [--until-cleared] [--tables DIR] [--from-runs FILE]
//            [--report FILE.csv] [--plot FILE.png] [--runs-out FILE] [--script FILE] [--check]
//
// Runs are shared among at most --jobs worker processes (the engine is one per process); every
// run is deterministic, so the same options give the same report. --from-runs reports on runs
// written earlier by --runs-out, counting their stars against the tables as they are now.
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
#include <optional>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kMaxJobs = 4;

struct Options {
    int firstLevel = 1;
    int lastLevel = 39;
    int runs = 10;
    std::vector<Player> players = {Player::Strong, Player::Casual};
    int jobs = kMaxJobs;
    int shots = 0;
    bool untilCleared = false;
    std::string tables;
    std::string report;
    std::string plot;
    std::string runsOut;
    std::string fromRuns;
    std::string script;
    bool check = false;
};

int usage(const std::string& problem) {
    std::cerr << "levelbot: " << problem << "\n"
              << "usage: levelbot [--levels A-B] [--runs N] [--players strong,casual] [--jobs N]\n"
                 "                [--shots N] [--until-cleared] [--tables DIR] [--from-runs FILE]\n"
                 "                [--report FILE]\n"
                 "                [--plot FILE] [--runs-out FILE] [--script FILE] [--check]\n";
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
        } else if (option == "--jobs") {
            if (!parseInt(text, o.jobs, 1, kMaxJobs)) return usage("--jobs takes 1 … 4");
        } else if (option == "--shots") {
            if (!parseInt(text, o.shots, 1, 999)) return usage("--shots takes 1 … 999");
        } else if (option == "--players") {
            o.players.clear();
            std::stringstream list(text);
            for (std::string name; std::getline(list, name, ',');) {
                if (name == "strong")
                    o.players.push_back(Player::Strong);
                else if (name == "casual")
                    o.players.push_back(Player::Casual);
                else
                    return usage("unknown player " + name);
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
        << r.swaps << ' ' << r.randomShots << ' ' << r.mispredicted << '\n';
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
            r.randomShots >> r.mispredicted;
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
                jobs.push_back({level - 1, player, run, o.shots, o.untilCleared});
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
            startHeadlessGame(o.tables, folder + "/store" + std::to_string(w));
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

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (auto code = parse(argc, argv, o)) return *code;
    std::vector<RunResult> runs;
    if (o.fromRuns.empty()) {
        runs = playAll(o, jobsOf(o));
    } else {
        std::ifstream in(o.fromRuns);
        runs = readRunsTable(in);
        if (runs.empty()) {
            std::cerr << "levelbot: no runs in " << o.fromRuns << "\n";
            return 1;
        }
    }
    // The parent reads the tables too, for the thresholds it reports against, and draws the
    // plot with the game's renderer.
    std::string store;
    if (!o.plot.empty()) {
        store = (std::filesystem::temp_directory_path() / "levelbot-plot-XXXXXX").string();
        if (!mkdtemp(store.data())) store.clear();
    }
    startHeadlessGame(o.tables, store);
    // Stars are counted against the tables as they are now.
    if (!o.fromRuns.empty()) recountStars(runs);
    const std::vector<LevelSummary> summaries = summarise(runs);

    for (const LevelSummary& s : summaries) {
        std::printf(
            "level %2d %-6s win %3.0f%%  stars %3.0f/%3.0f/%3.0f%%  shots %2d (max %2d) of "
            "%2d  score %5d  bonus %2.0f%%\n",
            s.level, playerName(s.player), 100 * s.winRate(),
            100.0 * (s.runs - s.stars[0]) / s.runs, 100.0 * (s.stars[2] + s.stars[3]) / s.runs,
            100 * s.threeStarRate(), s.shotsMedian, s.shotsMax, s.shotsGiven, s.scoreMedian,
            100 * s.bonusShare);
    }
    bool ok = true;
    if (!o.report.empty()) ok = writeFile(o.report, reportTable(summaries)) && ok;
    if (!o.runsOut.empty()) ok = writeFile(o.runsOut, runsTable(runs)) && ok;
    if (!o.plot.empty()) ok = writePlot(o.plot, summaries) && ok;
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
        for (const RunResult& r : runs) {
            if (r.settings.player != Player::Strong || r.won) continue;
            std::printf("level %d: the strong player's run %d ends %s after %d shots\n",
                        r.settings.level + 1, r.settings.run, r.end.c_str(), r.shotsUsed);
            ok = false;
        }
    }
    if (!store.empty()) std::filesystem::remove_all(store);
    return ok ? 0 : 1;
}
