/*
 * Turns the command line into a GameOptions and that into the options the host loop runs with.
 * parseOptions() walks the arguments once from left to right, writing into the caller's struct as
 * it goes, and stops at the first bad one, so on an error the struct may be half filled.
 * hostOptionsFor() comes after a successful parse: the level and the physics view are only
 * recorded while parsing and take effect there.
 */
#include "Options.h"

#include "Popups/Navigator.h"

#include "base/Log.h"
#include "scene/Engine.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr const char* kUsage =
    "usage: dorvanteel [options]\n"
    "  --headless        no window and no sound card; frames run as fast as they compute\n"
    "  --data-dir DIR    where the player's data is kept\n"
    "                    (default $XDG_DATA_HOME/dorvanteel or ~/.local/share/dorvanteel)\n"
    "  --res-dir DIR     resources found here first, before the shipped ones\n"
    "  --level N         start straight in level N\n"
    "  --fullscreen      start on the whole screen (F11 switches back and forth)\n"
    "  --mute            no sound\n"
    "  --script FILE     play the commands of FILE, then quit (see the README)\n"
    "  --record FILE     write what you play to FILE: a bug report that --script replays\n"
    "  --physics-debug   draw the physics bodies over the level\n"
    "  --frame-stats FILE  each second: logic steps, frames, CPU time and memory (benchmarks)\n"
    "  --help            this text\n"
    "Headless without a script runs until the game itself ends.\n";

// Returns the exit code 2, so that a caller can report and leave in one statement.
int usageError(const std::string& message) {
    std::fprintf(stderr, "dorvanteel: %s\n%s", message.c_str(), kUsage);
    return 2;
}

// The whole text must be a number: "12a" leaves `end` at the "a", and an empty text leaves it at
// the start. The upper bound also catches strtol's clamped result on overflow and keeps the cast
// to int exact. On failure `level` is left alone.
bool parseLevel(const char* text, int& level) {
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < 0 || value > 10000) return false;
    level = static_cast<int>(value);
    return true;
}

}  // namespace

std::optional<int> parseOptions(int argc, char** argv, GameOptions& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        // Moves `i` onto the value, so the loop does not read it again as an option. Whatever
        // comes next is taken, even a word starting with dashes; at the end of the line it returns
        // false.
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) return false;
            into = argv[++i];
            return true;
        };
        std::string text;
        // Leaves at once, so later arguments are not looked at, but a bad option before it is
        // still reported first.
        if (option == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (option == "--headless") {
            options.host.headless = true;
        } else if (option == "--mute") {
            options.host.mute = true;
        } else if (option == "--fullscreen") {
            options.host.fullscreen = true;
        } else if (option == "--physics-debug") {
            options.physicsDebug = true;
        } else if (option == "--data-dir" || option == "--res-dir" || option == "--script" ||
                   option == "--frame-stats" || option == "--record") {
            if (!value(text) || text.empty()) return usageError(option + " needs a value");
            // Relative folders mean the working directory, not the resource root.
            std::error_code error;
            // Works on the text of the path alone, so the file need not exist yet, as with a new
            // --record file; "a/../b" ends in "b".
            std::string absolute =
                std::filesystem::absolute(text, error).lexically_normal().string();
            if (error) return usageError(option + " " + text + ": " + error.message());
            // Only the resource folder has to exist at this point. A failed lookup also yields
            // false and gets the same message.
            if (option == "--res-dir" && !std::filesystem::is_directory(absolute, error))
                return usageError("--res-dir " + text + ": no such folder");
            if (option == "--data-dir") options.host.dataDir = absolute;
            if (option == "--res-dir") options.host.resDir = absolute;
            if (option == "--script") options.host.scriptFile = absolute;
            if (option == "--frame-stats") options.host.frameStatsFile = absolute;
            if (option == "--record") options.host.recordFile = absolute;
        } else if (option == "--level") {
            int level = 0;
            if (!value(text) || !parseLevel(text.c_str(), level)) {
                return usageError("--level needs a level number");
            }
            options.level = level;
        } else {
            return usageError("unknown option " + option);
        }
    }
    return std::nullopt;
}

fw::HostOptions hostOptionsFor(const GameOptions& options) {
    fw::HostOptions host = options.host;
    if (options.physicsDebug) fw::Engine::getInstance()->setDebugDraw(true);
    if (options.level) {
        // Copied out and captured by value, because the call-back runs after launch and must not
        // depend on `options` still being there.
        int level = *options.level;
        host.afterLaunch = [level] {
            if (!Navigator::goTo(Destination::Level, level))
                fw::log("level %d cannot start: staying on the title", level);
        };
    }
    return host;
}
