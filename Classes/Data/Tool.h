// Small text helpers shared by the table reader, the board and the save record. Tool has no
// instances: it only groups the static helpers.
#pragma once

#include <string>
#include <vector>

class Tool {
public:
    Tool() = delete;

    // Cuts `str` at every occurrence of `pattern` and keeps empty pieces: "a,,b" gives three
    // pieces, "a," ends with an empty one, and "" gives one empty piece.
    static std::vector<std::string> split(std::string str, std::string pattern);
};
