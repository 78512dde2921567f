// A recorded session's keys, pad buttons and stick moves: written as the script commands that
// play them again, and a stick that did not move writes nothing.
#include "HeadlessTest.h"

#include "platform/Input.h"
#include "platform/Recorder.h"
#include "platform/Script.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

class RecorderTest : public fwtest::HeadlessTest {};

// Drives the input functions as a live session would, then reads the file back twice: as lines
// compared with the expected commands, and as a whole through the script parser.
TEST_F(RecorderTest, KeysButtonsAndTheStickAreWrittenAsTheirCommands) {
    const std::string path = dataDir() + "/session.txt";
    fw::Recorder* recorder = fw::Recorder::getInstance();
    ASSERT_TRUE(recorder->start(path, nlohmann::json::object(), 0));
    fw::input::key(fw::Key::Space, true);
    fw::input::key(fw::Key::Space, false);
    fw::input::key(fw::Key::PadRightShoulder, true);
    fw::input::stick({0.25f, -1});
    fw::input::stick({0.25f, -1});
    fw::input::stick({0, 0});
    recorder->finish();

    std::ifstream file(path);
    std::vector<std::string> commands;
    // Only key, pad and stick lines are kept; rfind with position 0 matches nothing but a prefix.
    // The two equal stick moves leave one line, so six inputs give five commands.
    for (std::string line; std::getline(file, line);)
        if (line.rfind("key", 0) == 0 || line.rfind("pad", 0) == 0 || line.rfind("stick", 0) == 0)
            commands.push_back(line);
    EXPECT_EQ(commands, (std::vector<std::string>{"key DOWN SPACE", "key UP SPACE", "pad DOWN RB",
                                                  "stick 0.25 -1", "stick 0 0"}));
    // The parser gets the unfiltered text, so other lines a recording holds have to be valid
    // script too.
    std::stringstream text;
    text << std::ifstream(path).rdbuf();
    fw::Script script;
    EXPECT_TRUE(script.parse(text.str(), "")) << script.error();
}

}  // namespace
