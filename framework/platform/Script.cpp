/*
 * Turns script text into checked command lines and plays them frame by frame. load reads a file
 * and hands its text to parse, which checks the words against a table before anything runs, so run
 * can convert arguments without checking them again. step first counts down a pending wait, then
 * runs lines until one asks for frames, ends the script or fails. Touches, keys, stick moves and
 * focus changes go out through fw::input, as a window's do, while clock and data lines are set
 * aside for the host.
 */
#include "platform/Script.h"

#include "base/Numbers.h"
#include "input/Keys.h"
#include "platform/Dump.h"
#include "platform/Input.h"
#include "scene/Backend.h"
#include "scene/Engine.h"
#include "scene/Node.h"
#include "scene/Scene.h"
#include "storage/KeyValueStore.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

namespace fw {

namespace {

enum class Arg { Count, X, Y, Tag, File, Word, Time, Data, Press, Key, Pad, Axis };

// Touches may leave the 640 × 1136 screen while a finger drags, but not by more than a screen.
constexpr float kScreenWidth = 640, kScreenHeight = 1136;

// What each command takes; a line is checked against this when the script is read.
const std::map<std::string, std::vector<Arg>>& commandTable() {
    // run indexes its arguments by these lists without looking at their length, so a change here
    // needs the matching change there.
    static const std::map<std::string, std::vector<Arg>> table{
        {"wait", {Arg::Count}},
        {"down", {Arg::X, Arg::Y}},
        {"move", {Arg::X, Arg::Y}},
        {"up", {Arg::X, Arg::Y}},
        {"tap", {Arg::X, Arg::Y}},
        {"click", {Arg::Tag}},
        {"screenshot", {Arg::File}},
        {"dump", {Arg::File}},
        {"background", {}},
        {"foreground", {}},
        {"mark", {Arg::Word}},
        {"quit", {}},
        {"clock", {Arg::Time}},
        {"data", {Arg::Data}},
        {"key", {Arg::Press, Arg::Key}},
        {"pad", {Arg::Press, Arg::Pad}},
        {"stick", {Arg::Axis, Arg::Axis}},
    };
    return table;
}

// Commands that set up the run before the game launches (a recorded session's start).
bool isSetUp(const std::string& command) {
    return command == "clock" || command == "data";
}

// strtol and its kin leave end at the first character they did not read: "12x" stops at the x and
// an empty text stops where it began, and both are refused.
bool isWhole(const char* text, const char* end) {
    return end != text && *end == '\0';
}

// The text that hexadecimal digits, two a byte, spell; nothing when they are not that.
std::optional<std::string> unhex(const std::string& hex) {
    // Checked before decoding, because std::stoi throws on a pair it cannot read. "7b7d" gives
    // "{}", while "7b7" has an odd length and gives nothing.
    if (hex.size() % 2 != 0 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        return std::nullopt;
    std::string text;
    for (size_t i = 0; i < hex.size(); i += 2)
        text += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return text;
}

bool fits(Arg kind, const std::string& text) {
    char* end = nullptr;
    switch (kind) {
        case Arg::Count: {
            // No errno check is needed: on overflow strtol returns the largest or smallest long,
            // and the range test refuses both.
            long value = std::strtol(text.c_str(), &end, 10);
            return isWhole(text.c_str(), end) && value >= 0 && value <= 1000000;
        }
        case Arg::Tag: {
            // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE
            // would refuse a good number. The comparison with clampToInt limits tags to what
            // std::atoi can read later in run.
            errno = 0;
            long long value = std::strtoll(text.c_str(), &end, 10);
            return isWhole(text.c_str(), end) && errno != ERANGE && value == clampToInt(value);
        }
        case Arg::X:
        case Arg::Y: {
            // Also refuses nan and inf: no comparison holds for nan.
            float value = std::strtof(text.c_str(), &end);
            // One screen of room on either side: x may go from -640 to 2 * 640 = 1280, y from
            // -1136 to 2272.
            float side = kind == Arg::X ? kScreenWidth : kScreenHeight;
            return isWhole(text.c_str(), end) && value >= -side && value <= 2 * side;
        }
        case Arg::Time: {
            errno = 0;
            long long value = std::strtoll(text.c_str(), &end, 10);
            return isWhole(text.c_str(), end) && errno != ERANGE && value >= 0;
        }
        case Arg::Data: {
            // Decodes and parses the data only to check it; parse decodes it again to keep it.
            std::optional<std::string> data = unhex(text);
            return data && KeyValueStore::parseFile(*data).has_value();
        }
        case Arg::Press:
            return text == "DOWN" || text == "UP";
        case Arg::Key:
        case Arg::Pad:
            return keyNamed(text, kind == Arg::Pad).has_value();
        case Arg::Axis: {
            float value = std::strtof(text.c_str(), &end);
            return isWhole(text.c_str(), end) && value >= -1 && value <= 1;
        }
        case Arg::File:
        case Arg::Word:
            return true;
    }
    return false;
}

// Ends the message '"…" is not …' in parse. The ranges are written out by hand, so they must
// follow the limits in fits.
const char* describe(Arg kind) {
    switch (kind) {
        case Arg::Count:
            return "a frame count";
        case Arg::Tag:
            return "an integer tag";
        case Arg::X:
            return "an x from -640 to 1280";
        case Arg::Y:
            return "a y from -1136 to 2272";
        case Arg::File:
            return "a file name";
        case Arg::Word:
            return "a word";
        case Arg::Time:
            return "a time in seconds since 1970";
        case Arg::Data:
            return "player data (JSON in hexadecimal digits)";
        case Arg::Press:
            return "DOWN or UP";
        case Arg::Key:
            return "a key's name (LEFT, SPACE, ENTER, …)";
        case Arg::Pad:
            return "a pad button's name (A, B, X, Y, BACK, START, UP, DOWN, LEFT, RIGHT, LB, RB)";
        case Arg::Axis:
            return "a stick position from -1 to 1";
    }
    return "";
}

// Needs two arguments that fits has accepted; it checks neither their number nor their text.
Vec2 pointOf(const std::vector<std::string>& args) {
    return {std::strtof(args[0].c_str(), nullptr), std::strtof(args[1].c_str(), nullptr)};
}

void touch(EventDispatcher::Phase phase, Vec2 point) {
    // Finger 0 is also the mouse's id in the SDL window, and the recorder writes it as a plain
    // command that can be replayed.
    input::touch(phase, 0, point);
}

}  // namespace

bool Script::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error_ = path + ": cannot read the script";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    auto slash = path.rfind('/');
    // The folder keeps its slash so that pathOf can simply join: "a/b.txt" gives "a/", and a bare
    // file name gives an empty folder.
    return parse(text.str(), slash == std::string::npos ? "" : path.substr(0, slash + 1), path);
}

bool Script::parse(const std::string& text, const std::string& folder, const std::string& name) {
    // Clears everything an earlier script left, so one object can read several in turn.
    lines_.clear();
    next_ = 0;
    waitFrames_ = 0;
    folder_ = folder;
    name_ = name;
    error_.clear();
    mark_.clear();
    startClock_.reset();
    startData_.reset();
    std::istringstream input(text);
    std::string raw;
    for (int number = 1; std::getline(input, raw); ++number) {
        Line line{number, "", {}};
        // Without a '#', find returns npos and substr keeps the whole line. Blank and comment
        // lines are skipped below but still counted, so messages give the line number an editor
        // shows.
        std::istringstream words(raw.substr(0, raw.find('#')));
        if (!(words >> line.command)) continue;
        for (std::string word; words >> word;) line.args.push_back(word);
        auto found = commandTable().find(line.command);
        if (found == commandTable().end()) {
            fail(line, "unknown command \"" + line.command + "\"");
            return false;
        }
        const auto& kinds = found->second;
        if (line.args.size() != kinds.size()) {
            fail(line, line.command + " takes " + std::to_string(kinds.size()) + " argument(s)");
            return false;
        }
        for (size_t i = 0; i < kinds.size(); ++i) {
            if (!fits(kinds[i], line.args[i])) {
                fail(line,
                     line.command + ": \"" + line.args[i] + "\" is not " + describe(kinds[i]));
                return false;
            }
        }
        if (isSetUp(line.command)) {
            // Set-up lines are not stored in lines_, so it stays empty until the first other
            // command. clock and data may thus come in either order, and a repeated one overrides
            // the earlier.
            if (!lines_.empty()) {
                fail(line, line.command + " must come before every other command");
                return false;
            }
            if (line.command == "clock")
                startClock_ = std::strtoll(line.args[0].c_str(), nullptr, 10);
            if (line.command == "data") startData_ = unhex(line.args[0]);
            continue;
        }
        lines_.push_back(std::move(line));
    }
    return true;
}

// Sets the message and returns a Failed outcome, which run passes on to step; parse ignores it and
// returns false itself.
Script::Outcome Script::fail(const Line& line, const std::string& message) {
    error_ = name_ + ":" + std::to_string(line.number) + ": " + message;
    return {Status::Failed, 0};
}

std::string Script::pathOf(const std::string& file) const {
    // front needs a non-empty name, which holds because parse takes its words with >>.
    return file.front() == '/' ? file : folder_ + file;
}

Script::Status Script::step() {
    // With "wait 3", the call that reads it leaves 2 here, the next two calls count down to 0, and
    // the fourth runs the following command. "wait 0" goes straight on within the same call.
    if (waitFrames_ > 0) {
        --waitFrames_;
        return Status::Running;
    }
    while (next_ < lines_.size()) {
        Outcome outcome = run(lines_[next_++]);
        if (outcome.status != Status::Running) return outcome.status;
        if (outcome.frames > 0) {
            waitFrames_ = outcome.frames - 1;  // this call lets the first one pass
            return Status::Running;
        }
    }
    return Status::Finished;
}

// Commands that do not return early reach the end with 0 frames, so a down and a move on
// neighbouring lines happen before the same frame.
Script::Outcome Script::run(const Line& line) {
    const auto& command = line.command;
    const auto& args = line.args;
    if (command == "wait") return {Status::Running, std::atoi(args[0].c_str())};
    if (command == "down") touch(EventDispatcher::Phase::Began, pointOf(args));
    if (command == "move") touch(EventDispatcher::Phase::Moved, pointOf(args));
    if (command == "up") touch(EventDispatcher::Phase::Ended, pointOf(args));
    // Dereferencing is fine because fits found this name with the same pad flag.
    if (command == "key" || command == "pad")
        input::key(*keyNamed(args[1], command == "pad"), args[0] == "DOWN");
    if (command == "stick") input::stick(pointOf(args));
    if (command == "tap" || command == "click") {
        Vec2 point;
        if (command == "tap") {
            point = pointOf(args);
        } else {
            // Looked up when the line runs, not when the script is read, so the node may appear
            // during play. The point is the node's centre: a size of 100 × 40 gives (50, 20)
            // before conversion to world space.
            Node* node = findVisibleByTag(Engine::getInstance()->getRunningScene(),
                                          std::atoi(args[0].c_str()));
            if (!node) return fail(line, "no visible node with tag " + args[0]);
            const Size& size = node->getContentSize();
            point = node->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
        }
        // Press and release come in the same call; the one frame asked for lets the game respond
        // before the next command.
        touch(EventDispatcher::Phase::Began, point);
        touch(EventDispatcher::Phase::Ended, point);
        return {Status::Running, 1};
    }
    if (command == "screenshot") {
        Backend* backend = Engine::getInstance()->getBackend();
        if (!backend) return fail(line, "no backend to take a screenshot with");
        backend->requestScreenshot(pathOf(args[0]));
        return {Status::Running, 1};  // the picture is drawn by the next frame
    }
    // Written at once and without a frame passing, so it shows the effect of the commands just
    // before it.
    if (command == "dump" && !Dump::writeFile(pathOf(args[0]))) {
        return fail(line, "cannot write " + pathOf(args[0]));
    }
    if (command == "background" || command == "foreground") {
        if (!input::focus(command == "background"))
            return fail(line, "no application to send " + command + " to");
    }
    if (command == "mark") mark_ = args[0];
    if (command == "quit") return {Status::Finished, 0};
    return {Status::Running, 0};
}

Node* Script::findVisibleByTag(Node* root, int tag) {
    // A hidden node ends the search for its whole subtree, even where a child has the tag.
    if (!root || !root->isShown()) return nullptr;
    const auto& children = root->getChildren();
    // Children with z ≥ 0 draw after their parent, those below 0 before it.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        // Walks backwards to meet what is drawn last first. With children of z -1, 0 and 2 in that
        // order, the search goes 2, 0, the node itself, then -1.
        if ((*it)->getLocalZOrder() < 0) continue;
        if (Node* found = findVisibleByTag(*it, tag)) return found;
    }
    if (root->getTag() == tag) return root;
    // Children below 0 lie behind their parent, so they get their turn only after its own tag has
    // been compared.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if ((*it)->getLocalZOrder() >= 0) continue;
        if (Node* found = findVisibleByTag(*it, tag)) return found;
    }
    return nullptr;
}

}  // namespace fw
